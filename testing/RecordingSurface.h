#pragma once
// Drawing surfaces that record what is drawn on them. Tests assert on these recordings, not on
// pixels.

#include "system/Surface.h"
#include "system/types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Records every call in logical and in device units, with the pen or colours in effect.
class RecordingSurface final : public platform::Surface {
public:
    enum class Kind { Polyline, Rectangle, Ellipse, Fill, Text, Copy, TransparentCopy };

    struct Entry {
        Kind kind = Kind::Polyline;
        platform::Pen pen; // in effect for lines and outlines
        int devicePenWidth = 0;
        platform::Brush brush; // in effect for rectangles and ellipses
        std::vector<POINT> logical; // polyline points, two corners, or a text's top-left
        std::vector<POINT> device;
        COLORREF color = 0; // fill, text or transparent colour
        std::u16string text;
        RECT from; // a copy's source rectangle, in the source's logical units
    };

    // Tests use 254 dpi, so that under the metric mapping one pixel is one logical unit.
    explicit RecordingSurface(int width = 1000, int height = 1000, platform::Resolution resolution = {254, 254});

    void drawPolyline(std::span<const POINT> points) override;
    void drawRectangle(const RECT& rect) override;
    void drawEllipse(const RECT& rect) override;
    void fillRect(const RECT& rect, COLORREF color) override;
    void drawText(POINT topLeft, std::u16string_view text) override;
    // Half the font height per character: a stand-in measure.
    int textWidth(std::u16string_view text) const override;
    bool copyFrom(const platform::Surface& source, const RECT& from, const RECT& to) override;
    bool copyTransparentFrom(const platform::Surface& source, const RECT& from, const RECT& to,
        COLORREF transparent) override;

    const std::vector<Entry>& entries() const { return m_entries; }
    // The polylines only, in order.
    std::vector<Entry> polylines() const;
    void clear() { m_entries.clear(); }

private:
    Entry& add(Kind kind, std::span<const POINT> logical);

    std::vector<Entry> m_entries;
};

// Counts lines and their points and converts each point to the device as a backend would,
// storing nothing: for tests that count allocations and for benchmarks (header-only, so benchmarks
// need not link the test helpers).
class CountingSurface final : public platform::Surface {
public:
    explicit CountingSurface(int width = 1000, int height = 1000, platform::Resolution resolution = {254, 254})
        : platform::Surface(width, height, resolution)
    {
    }

    void drawPolyline(std::span<const POINT> points) override
    {
        ++m_polylines;
        m_points += points.size();
        const platform::SurfaceMapping& m = mapping();
        for (const POINT& p : points) {
            const POINT d = m.toDevice(p);
            m_deviceSum += std::int64_t(d.x) + d.y;
        }
    }
    // Shapes, text and copies are not counted.
    void drawRectangle(const RECT&) override {}
    void drawEllipse(const RECT&) override {}
    void fillRect(const RECT&, COLORREF) override {}
    void drawText(POINT, std::u16string_view) override {}
    int textWidth(std::u16string_view) const override { return 0; }
    bool copyFrom(const platform::Surface&, const RECT&, const RECT&) override { return true; }
    bool copyTransparentFrom(const platform::Surface&, const RECT&, const RECT&, COLORREF) override { return true; }

    std::size_t polylines() const { return m_polylines; }
    std::size_t points() const { return m_points; }
    std::int64_t deviceSum() const { return m_deviceSum; }

private:
    std::size_t m_polylines = 0;
    std::size_t m_points = 0;
    std::int64_t m_deviceSum = 0;
};

} // namespace testing_support
