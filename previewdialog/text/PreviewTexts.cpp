/*
 * Composes the panel's texts from looked-up words and formatted numbers. Each public function
 * takes its figures from plain values or from a file object, converts units where needed, and
 * streams the pieces into a local CTextBuilder. It then returns the finished text with the id of
 * its caption. CountParagraph and SizeLine hold the layouts that several texts share. Nothing is
 * kept between calls, and every word comes from the caller's lookup, so the language is the
 * caller's choice.
 */
#include "text/PreviewTexts.h"

#include "layout/LayoutFile.h"
#include "stx/StxFile.h"
#include "system/NumberFormat.h"
#include "system/Utf16.h"

#include <cmath>

namespace {

// The unitFlag value under which MultipleDesignText converts sizes for an inch display.
constexpr std::int32_t UNIT_MILLIMETRES = 1;

std::u16string Number(std::int64_t value) { return platform::utf8ToUtf16(std::to_string(value)); }

// The width is a minimum: shorter numbers are filled with spaces on the left, longer ones are kept
// whole.
std::u16string Fixed(double value, int precision, int width)
{
    return platform::utf8ToUtf16(platform::formatFixed(value, precision, width));
}

// Builds a text piece by piece.
class CTextBuilder {
public:
    CTextBuilder& operator<<(std::u16string_view piece)
    {
        m_text.append(piece);
        return *this;
    }
    // Moves the text out, so it must be the last use of the builder.
    std::u16string Take() { return std::move(m_text); }

private:
    std::u16string m_text;
};

// "%s\n%d %s\n\n"
void CountParagraph(CTextBuilder& out, const std::u16string& title, std::int64_t count, const std::u16string& unit)
{
    out << title << u"\n" << Number(count) << u" " << unit << u"\n\n";
}

// "%s\n<w> x <h> %s" in the given field width and precision, without the closing line ends.
void SizeLine(CTextBuilder& out, const std::u16string& title, double width, double height, int precision,
    int fieldWidth, const std::u16string& unit)
{
    out << title << u"\n" << Fixed(width, precision, fieldWidth) << u" x " << Fixed(height, precision, fieldWidth)
        << u" " << unit;
}

} // namespace

// Halves round up: 84.6 mm is 333.07 hundredths of an inch, plus 0.5 and floored is 333, giving
// 3.33.
double MillimetresToInches(double mm) { return std::floor(mm / 25.4 * 100 + 0.5) / 100; }

tagPreviewText StitchInformationText(std::int64_t stitches, std::int64_t colors, const RECT& rect, bool metric,
    const PreviewTextLookup& text)
{
    // Widened to 64 bits before subtracting, since the distance between two 32-bit edges can
    // exceed 32 bits. Dividing by 10 turns 0.1 mm into millimetres.
    double width = double(std::int64_t(rect.right) - rect.left) / 10;
    // Top minus bottom, because the design's y axis points up: 3 and -3 give 0.6 mm.
    double height = double(std::int64_t(rect.top) - rect.bottom) / 10;
    if (!metric) {
        width = MillimetresToInches(width);
        height = MillimetresToInches(height);
    }
    CTextBuilder out;
    // The singular covers 0 as well as 1; the plural starts at 2.
    CountParagraph(out, text(PEEKWELL_TEXT_TOTAL_STITCHES), stitches,
        text(stitches <= 1 ? PEEKWELL_TEXT_STITCH : PEEKWELL_TEXT_STITCHES));
    CountParagraph(out, text(PEEKWELL_TEXT_TOTAL_COLORS), colors,
        text(colors <= 1 ? PEEKWELL_TEXT_COLOR : PEEKWELL_TEXT_COLORS));
    SizeLine(out, text(PEEKWELL_TEXT_SIZE_OF_DESIGN), width, height, 1, 2,
        text(metric ? PEEKWELL_TEXT_MM : PEEKWELL_TEXT_INCH));
    out << u"\n\n";
    return {PEEKWELL_TEXT_STITCH_INFORMATION, out.Take()};
}

tagPreviewText MultipleDesignText(const tagPictureParameters& p, bool metric, const PreviewTextLookup& text)
{
    double editWidth = p.editWidth;
    double editHeight = p.editHeight;
    double singleWidth = p.singleWidth;
    double singleHeight = p.singleHeight;
    // Converted before the multiplication below, so the actual size in inches is a multiple of the
    // rounded single size. With another unitFlag the sizes are printed as they are held.
    if (p.unitFlag == UNIT_MILLIMETRES && !metric) {
        editWidth = MillimetresToInches(editWidth);
        editHeight = MillimetresToInches(editHeight);
        singleWidth = MillimetresToInches(singleWidth);
        singleHeight = MillimetresToInches(singleHeight);
    }
    // "%4.0f" in millimetres, "%3.2f" in inches.
    const int precision = metric ? 0 : 2;
    // With two decimals a number has at least four characters, so the 3 never pads; the 4 does in
    // millimetres, where 85 becomes two spaces and 85.
    const int fieldWidth = metric ? 4 : 3;
    const std::u16string unit = text(metric ? PEEKWELL_TEXT_MM : PEEKWELL_TEXT_INCH);
    CTextBuilder out;
    SizeLine(out, text(PEEKWELL_TEXT_EDITING_SIZE), editWidth, editHeight, precision, fieldWidth, unit);
    out << u"\n\n";
    // The actual size is not stored but worked out as count times single size, so it can differ
    // from the editing size printed above it.
    SizeLine(out, text(PEEKWELL_TEXT_ACTUAL_SIZE), p.nx * singleWidth, p.ny * singleHeight, precision, fieldWidth,
        unit);
    out << u" : " << Number(p.nx) << u" x " << Number(p.ny) << u"\n\n";
    SizeLine(out, text(PEEKWELL_TEXT_SINGLE_EDITING_SIZE), singleWidth, singleHeight, precision, fieldWidth, unit);
    out << u"\n\n";
    return {PEEKWELL_TEXT_MULTIPLE_DESIGN, out.Take()};
}

tagPreviewText LayoutInformationText(const CLayoutFile& layout, const PreviewTextLookup& text)
{
    const std::int64_t designs = layout.GetDesignCount();
    CTextBuilder out;
    // This text alone opens with an empty line.
    out << u"\n" << text(PEEKWELL_TEXT_LAYOUT_MODE) << u"\n\n";
    out << text(PEEKWELL_TEXT_SHEET_SIZE) << u" " << Number(layout.GetSheetWidth()) << u" x "
        << Number(layout.GetSheetHeight()) << u"\n\n";
    out << Number(designs) << u" " << text(designs > 1 ? PEEKWELL_TEXT_DESIGNS : PEEKWELL_TEXT_DESIGN) << u"\n\n";
    return {PEEKWELL_TEXT_LAYOUT_INFORMATION, out.Take()};
}

tagPreviewText StxInformationText(const CStxFile& stx, const PreviewTextLookup& text)
{
    const std::int64_t stitches = stx.GetStitchCount();
    const std::u16string mm = text(PEEKWELL_TEXT_MM);
    CTextBuilder out;
    CountParagraph(out, text(PEEKWELL_TEXT_TOTAL_STITCHES), stitches,
        text(stitches > 1 ? PEEKWELL_TEXT_STITCHES : PEEKWELL_TEXT_STITCH));
    // "%s\n%1.1f %s\n\n"
    out << text(PEEKWELL_TEXT_STITCH_WIDTH_AUTO) << u"\n" << Fixed(stx.GetAutoStitchWidth() / 100.0, 1, 1) << u" "
        << mm << u"\n\n";
    out << text(PEEKWELL_TEXT_STITCH_LENGTH_AUTO) << u"\n" << Fixed(stx.GetAutoStitchLength() / 100.0, 1, 1)
        << u" " << mm << u"\n\n";
    return {PEEKWELL_TEXT_INFORMATION, out.Take()};
}
