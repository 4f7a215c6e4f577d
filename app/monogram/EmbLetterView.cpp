// What the monogram text control shows: the text from its first visible character, the caret
// under the character at the caret, and where a click puts the caret.

#include "monogram/EmbLetter.h"

#include "desktop/WindowSurface.h"

#include <QWidget>
#include "model/draw/Zoomed.h"
#include "model/lettering/EmbCompData.h"
#include "model/lettering/GlyphRecord.h"
#include "monogram/LetteringForDesign.h"

#include <algorithm>

namespace {

constexpr int MARGIN = 10; // pixels left of the text, and as much kept free on the right
constexpr int CLICK_SLACK = 10; // pixels a click may lie right of a character and still be before it
constexpr int CARET_END_WIDTH = 120; // the caret after the last character, design units
constexpr int CARET_THICKNESS = 2; // pixels
constexpr int CARET_BOTTOM_GAP = 4; // pixels between the caret and the client's bottom edge

// The base line lies at two thirds of the client's height; the caret line below the text.
int BaseLine(int clientHeight) { return clientHeight * 2 / 3; }

} // namespace

int CEmbLetter::DeviceLength(long long units) const
{
    return int(Zoomed(platform::mulDivRound(units, platform::SCREEN_DPI, platform::METRIC_UNITS_PER_INCH), m_zoom));
}

int CEmbLetter::CharWidth(const CEmbCompData& text, int index, int first) const
{
    const CEmbCompChar& c = text.m_chars[std::size_t(index)];
    tagGlyphHeader header;
    if (!ReadGlyphHeader(c.GlyphData(), header))
        return 0;
    const double scale = text.m_xScale * c.m_sizeFactor / 100.0;
    int width = int(header.advance * scale);
    if (index == first)
        width += int(header.leftExtent * scale);
    if (index + 1 == int(text.m_chars.size()))
        width += int(header.rightExtent * scale);
    return width;
}

int CEmbLetter::CharStep(const CEmbCompData& text, int index) const
{
    return text.m_chars[std::size_t(index)].m_extraGap + text.m_spacing;
}

int CEmbLetter::FirstVisibleChar(int clientWidth) const
{
    const int count = GetCount();
    const int room = clientWidth - 2 * MARGIN;
    const RECT extents = m_display->CalcExtents(0, FALSE, FALSE, 100);
    if (count == 0 || DeviceLength(std::int64_t(extents.left) + extents.right + CARET_END_WIDTH) < room)
        return 0;
    long long running = m_caret == count ? CARET_END_WIDTH : 0;
    int first = 0;
    for (int i = count - 1; i >= 0; --i) {
        running += CharWidth(*m_display, i, 0) + CharStep(*m_display, i);
        if (DeviceLength(running) > room) {
            first = i + 1;
            break;
        }
    }
    if (m_caret <= first)
        first = std::max(0, m_caret - 1);
    return first;
}

int CEmbLetter::CaretForClick(int x, int clientWidth) const
{
    const int count = GetCount();
    const int first = FirstVisibleChar(clientWidth);
    long long start = 0;
    for (int i = first; i < count; ++i) {
        const long long end = start + CharWidth(*m_display, i, first);
        if (MARGIN + DeviceLength(end) + CLICK_SLACK > x)
            return i;
        start = end + CharStep(*m_display, i);
    }
    return count;
}

void CEmbLetter::onMouse(const platform::MouseEvent& event)
{
    if (event.kind != platform::MouseEvent::Kind::Down || event.button != platform::MouseButton::Left)
        return;
    setFocus();
    const int caret = CaretForClick(event.point.x, widget().width());
    if (caret == m_caret)
        return;
    SetCaret(caret);
    invalidate();
}

void CEmbLetter::onPaint(platform::WindowSurface& dc)
{
    dc.setMappingMode(platform::MappingMode::Pixel);
    dc.fillRect({0, 0, dc.width(), dc.height()}, RGB(255, 255, 255));
    const int first = FirstVisibleChar(dc.width());
    const CEmbCompData* shown = m_display.get();
    // A text wider than the control is drawn from its first visible character: a copy without
    // the characters before it, laid out again.
    CEmbCompData tail;
    if (first > 0) {
        tail.Copy(*m_display);
        tail.m_chars.erase(tail.m_chars.begin(), tail.m_chars.begin() + std::min(first, GetCount()));
        if (ExpandPreview(tail) && m_caret - first >= 0 && std::size_t(m_caret - first) < tail.Layers().size())
            tail.Layers()[std::size_t(m_caret - first)].m_paletteIndex = LETTER_PALETTE_CARET;
        shown = &tail;
    }
    if (shown->IsUsable() && !shown->m_chars.empty()) {
        const platform::SurfaceState state = dc.saveState();
        dc.setMappingMode(platform::MappingMode::Metric);
        dc.setWindowOrigin({0, 0});
        tagGlyphHeader header;
        const bool known = ReadGlyphHeader(shown->m_chars.front().GlyphData(), header);
        const int leftReach = known ? DeviceLength(int(header.leftExtent * shown->m_chars.front().m_sizeFactor / 100.0)) : 0;
        dc.setViewportOrigin({MARGIN + leftReach, BaseLine(dc.height())});
        m_draw.DrawData(*shown, dc, m_zoom);
        dc.restoreState(state);
    }
    if (TakesInput())
        DrawCaret(dc, *shown, first);
}

void CEmbLetter::DrawCaret(platform::WindowSurface& dc, const CEmbCompData& shown, int first) const
{
    const int count = int(shown.m_chars.size());
    const int caret = m_caret - first;
    long long start = 0;
    for (int i = 0; i < caret && i < count; ++i)
        start += CharWidth(shown, i, 0) + CharStep(shown, i);
    const long long width = caret < count ? CharWidth(shown, caret, 0) : CARET_END_WIDTH;
    const int left = MARGIN + DeviceLength(start);
    const int bottom = dc.height() - CARET_BOTTOM_GAP;
    dc.fillRect({left, bottom - CARET_THICKNESS, left + DeviceLength(width), bottom}, RGB(0, 0, 0));
}
