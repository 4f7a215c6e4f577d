// The texts of a page: the header text, the design size and the page number.

#include "desktop/print/EmbPrint.h"

#include "desktop/Strings.h"
#include "system/Rounding.h"
#include "system/Utf16.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

const platform::Font TEXT_FONT {u"Arial", 36, 200, platform::FontFamily::Swiss};
constexpr int TEXT_LEFT = 70;
constexpr int SIZE_LINE_DROP = 20; // below the footer's top
constexpr int PAGE_NUMBER_DROP = 60;

} // namespace

void CEmbPrint::DrawCaption(platform::Surface& dc, int x, int y) const
{
    if (!HasDesign() || m_headerText.empty())
        return;
    const platform::SurfaceState saved = dc.saveState();
    dc.setFont(TEXT_FONT);
    dc.drawText({x, y}, m_headerText);
    dc.restoreState(saved);
}

void CEmbPrint::DrawHeader(platform::Surface& dc, int page, const RECT& pageRect) const
{
    const int w = ClampToInt(std::int64_t(m_designRect.right) - m_designRect.left);
    const int h = ClampToInt(std::int64_t(m_designRect.top) - m_designRect.bottom);
    char size[96];
    // Lengths are in 0.1 mm, so the last digit is the decimal: 1234 prints as 123.4.
    std::snprintf(size, sizeof size, " (w, h): %d.%d x %d.%d mm", w / 10, w % 10, h / 10, h % 10);
    char number[32];
    std::snprintf(number, sizeof number, "- %d -", page);
    const std::u16string sizeLine = platform::loadString(IDS_DESIGN_SIZE) + platform::utf8ToUtf16(size);
    const std::u16string pageLine = platform::utf8ToUtf16(number);

    const platform::SurfaceState saved = dc.saveState();
    // The font must be set before textWidth is asked below, or the page number would be centred by
    // the width of another font.
    dc.setFont(TEXT_FONT);
    // With y up, the footer's top is above the page bottom. For a bottom at -2970 and a footer of
    // 100 it is -2870, which puts the size line at -2890 and the page number at -2930.
    const std::int64_t footerTop = std::int64_t(pageRect.bottom) + m_footerHeight;
    dc.drawText({pageRect.left + TEXT_LEFT, ClampToInt(footerTop - SIZE_LINE_DROP)}, sizeLine);
    // Half the text width is taken off the middle of the full page, not of the area left after the
    // margin.
    const std::int64_t middle = (std::int64_t(pageRect.left) + pageRect.right) / 2;
    dc.drawText({ClampToInt(middle - dc.textWidth(pageLine) / 2), ClampToInt(footerTop - PAGE_NUMBER_DROP)}, pageLine);
    dc.restoreState(saved);
}
