#pragma once
// Builds glyph records of the stitch fonts: the header with the glyph's metrics and flags,
// then stroke data of command words and points.

#include <iterator>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace stitchfont {

struct GlyphPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GlyphPoint&, const GlyphPoint&) = default;
};

class GlyphBuilder {
public:
    // Two-byte signed coordinates unless narrow() is called before any point.
    GlyphBuilder() = default;

    GlyphBuilder& advance(int value) { return field(34, value); }
    GlyphBuilder& left(int value) { return field(36, value); }
    GlyphBuilder& right(int value) { return field(38, value); }
    GlyphBuilder& height(int value) { return field(40, value); }
    GlyphBuilder& threshold(int value) { return field(42, value); }
    GlyphBuilder& lower(int value) { return field(44, value); }
    GlyphBuilder& kind(int value)
    {
        m_kind = value & 0x0F;
        return flags();
    }
    GlyphBuilder& blank() { return kind(14); }
    // One unsigned byte per coordinate.
    GlyphBuilder& narrow()
    {
        m_wide = false;
        return flags();
    }

    GlyphBuilder& word(std::uint16_t value)
    {
        m_strokes.push_back(std::uint8_t(value));
        m_strokes.push_back(std::uint8_t(value >> 8));
        return *this;
    }
    GlyphBuilder& coordinate(int value)
    {
        if (m_wide)
            return word(std::uint16_t(value));
        m_strokes.push_back(std::uint8_t(value));
        return *this;
    }
    GlyphBuilder& point(GlyphPoint p) { return coordinate(p.x).coordinate(p.y); }
    GlyphBuilder& point(int x, int y) { return point({ x, y }); }
    GlyphBuilder& points(std::initializer_list<GlyphPoint> list)
    {
        for (const GlyphPoint& p : list)
            point(p);
        return *this;
    }
    GlyphBuilder& command(std::uint16_t value, std::initializer_list<GlyphPoint> list = {})
    {
        return word(value).points(list);
    }

    // The first point of the stroke data.
    GlyphBuilder& reference(int x, int y) { return point(x, y); }
    GlyphBuilder& move(int x, int y) { return command(0xFF01, { { x, y } }); }
    GlyphBuilder& color() { return word(0xFF10); }
    GlyphBuilder& line(int x, int y) { return command(0xFF20, { { x, y } }); }
    GlyphBuilder& satin(GlyphPoint a, GlyphPoint b, GlyphPoint c, GlyphPoint d)
    {
        return command(0xFF21, { a, b, c, d });
    }
    GlyphBuilder& arcLine(GlyphPoint b, GlyphPoint c) { return command(0xFF30, { b, c }); }
    GlyphBuilder& arcSatin(GlyphPoint a, GlyphPoint b, GlyphPoint c, GlyphPoint d, GlyphPoint e, GlyphPoint f)
    {
        return command(0xFF31, { a, b, c, d, e, f });
    }
    GlyphBuilder& stitch(int x, int y) { return command(0xFF50, { { x, y } }); }
    GlyphBuilder& splitOn() { return word(0xFF80); }
    GlyphBuilder& splitOff() { return word(0xFF81); }
    GlyphBuilder& newReference(int x0, int y0, int x, int y)
    {
        word(0xFFF0).word(std::uint16_t(x0)).word(std::uint16_t(y0));
        return point(x, y);
    }
    GlyphBuilder& end() { return word(0xFFFF); }

    std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> record(std::begin(m_header), std::end(m_header));
        for (const std::uint8_t byte : m_strokes)
            record.push_back(byte);
        return record;
    }

private:
    static constexpr std::size_t HEADER_SIZE = 56;

    GlyphBuilder& field(std::size_t offset, int value)
    {
        m_header[offset] = std::uint8_t(value);
        m_header[offset + 1] = std::uint8_t(value >> 8);
        return *this;
    }
    GlyphBuilder& flags() { return field(48, m_kind | (m_wide ? 0x10 : 0)); }

    std::uint8_t m_header[HEADER_SIZE] = {
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x7F, // threshold: no glyph is above it
        0, 0, 0, 0, 0x10, 0, // two-byte coordinates
        0, 0, 0, 0, 0, 0,
    };
    std::vector<std::uint8_t> m_strokes;
    int m_kind = 0;
    bool m_wide = true;
};

// A letter of satin columns, like an "H" with a rounded top: two stems, a bar and an arc.
inline GlyphBuilder satinLetter()
{
    GlyphBuilder glyph;
    glyph.advance(100).height(120).lower(10).reference(0, 0);
    glyph.move(10, 0).satin({ 10, 0 }, { 30, 0 }, { 10, 100 }, { 30, 100 });
    // Each column continues the one before: its rails start where that one's ended.
    glyph.command(0xFF31, { { 50, 120 }, { 50, 110 }, { 90, 100 }, { 70, 100 } });
    glyph.command(0xFF21, { { 90, 0 }, { 70, 0 } });
    glyph.move(30, 45).splitOn().satin({ 30, 45 }, { 30, 55 }, { 70, 45 }, { 70, 55 }).splitOff();
    glyph.move(100, 0).end();
    return glyph;
}

} // namespace stitchfont
