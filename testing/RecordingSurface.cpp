/*
 * Turns each drawing call into an entry that a test can inspect later. The drawing overrides
 * reduce their shape to points and pass them to one shared helper, which stores the drawing state
 * and both coordinate forms; the caller then fills in what is particular to its kind. Entries stay
 * in call order until they are cleared.
 */
#include "testing/RecordingSurface.h"

namespace testing_support {

RecordingSurface::RecordingSurface(int width, int height, platform::Resolution resolution)
    : platform::Surface(width, height, resolution)
{
}

// Copies the pen and brush as they are now, so later changes to the surface do not alter earlier
// entries. The returned reference holds only until the next add, since growing the vector may move
// the entries.
RecordingSurface::Entry& RecordingSurface::add(Kind kind, std::span<const POINT> logical)
{
    Entry& entry = m_entries.emplace_back();
    entry.kind = kind;
    entry.pen = pen();
    entry.devicePenWidth = mapping().penWidth(pen().width);
    entry.brush = brush();
    entry.logical.assign(logical.begin(), logical.end());
    entry.device.reserve(logical.size());
    for (const POINT& p : logical)
        entry.device.push_back(toDevice(p));
    return entry;
}

void RecordingSurface::drawPolyline(std::span<const POINT> points) { add(Kind::Polyline, points); }

void RecordingSurface::drawRectangle(const RECT& rect)
{
    // The corners are kept as given, left-top first, without sorting them.
    const POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    add(Kind::Rectangle, corners);
}

void RecordingSurface::drawEllipse(const RECT& rect)
{
    const POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    add(Kind::Ellipse, corners);
}

void RecordingSurface::fillRect(const RECT& rect, COLORREF color)
{
    const POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    add(Kind::Fill, corners).color = color;
}

void RecordingSurface::drawText(POINT topLeft, std::u16string_view text)
{
    Entry& entry = add(Kind::Text, std::span<const POINT>(&topLeft, 1));
    entry.color = textColor();
    entry.text = text;
}

// Counts UTF-16 units, and the halving drops a remainder: three units at font height 15 give 3 * 7
// = 21.
int RecordingSurface::textWidth(std::u16string_view text) const { return int(text.size()) * (font().height / 2); }

bool RecordingSurface::copyFrom(const platform::Surface&, const RECT& from, const RECT& to)
{
    // The points are the target corners on this surface; the source rectangle is stored apart,
    // unconverted, because it is in the other surface's units.
    const POINT corners[2] = {{to.left, to.top}, {to.right, to.bottom}};
    add(Kind::Copy, corners).from = from;
    return true;
}

bool RecordingSurface::copyTransparentFrom(const platform::Surface&, const RECT& from, const RECT& to,
    COLORREF transparent)
{
    const POINT corners[2] = {{to.left, to.top}, {to.right, to.bottom}};
    Entry& entry = add(Kind::TransparentCopy, corners);
    entry.from = from;
    entry.color = transparent;
    return true;
}

std::vector<RecordingSurface::Entry> RecordingSurface::polylines() const
{
    std::vector<Entry> found;
    for (const Entry& entry : m_entries) {
        if (entry.kind == Kind::Polyline)
            found.push_back(entry);
    }
    return found;
}

} // namespace testing_support
