/*
 * Indexes a stroke file by character code and turns one character's byte pairs into drawn
 * polylines. Parse takes over the bytes and notes where each entry lies; Find returns a view into
 * them, which is valid only until the next Open or Parse. GaijiStrokeLines decodes such a view
 * without the index, and DrawGaijiStrokes scales the result on to a surface.
 */
#include "model/lettering/GaijiStrokes.h"

#include "system/ByteReader.h"
#include "system/FileRead.h"
#include "system/Rounding.h"
#include "system/Surface.h"

namespace {

constexpr std::size_t ENTRY_HEADER_SIZE = 4;
constexpr std::uint8_t COMMAND = 0x80;
constexpr std::uint8_t COMMAND_END = 0x10;
constexpr std::uint8_t COMMAND_JUMP = 2;
constexpr std::uint8_t COMMAND_JUMP_LONG = 4;
constexpr COLORREF STROKE_COLOR = RGB(0, 0, 255);
constexpr int STROKE_LEFT = 2;
constexpr int STROKE_BASELINE_ABOVE_BOTTOM = 4;

} // namespace

bool CGaijiStrokes::Open(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    if (platform::readWholeFile(path, GAIJI_STROKES_MAX, bytes) != platform::FileError::None) {
        // Also drops whatever an earlier file had indexed.
        Parse({});
        return false;
    }
    Parse(std::move(bytes));
    return true;
}

void CGaijiStrokes::Parse(std::vector<std::uint8_t> bytes)
{
    m_bytes = std::move(bytes);
    m_entries.clear();
    if (m_bytes.size() > GAIJI_STROKES_MAX)
        m_bytes.resize(GAIJI_STROKES_MAX);
    platform::ByteReader in(m_bytes);
    while (in.remaining() >= ENTRY_HEADER_SIZE) {
        // Read in a statement of its own, since C++ does not fix the order of two reads within one
        // expression.
        const WORD high = in.readU8();
        const WORD code = WORD(high << 8 | in.readU8());
        const std::size_t length = in.readU16();
        const std::size_t offset = in.position();
        if (!in.skip(length))
            break;
        m_entries.try_emplace(code, Entry {offset, length});
    }
}

std::optional<std::span<const std::uint8_t>> CGaijiStrokes::Find(WORD code) const
{
    const auto it = m_entries.find(code);
    if (it == m_entries.end())
        return std::nullopt;
    return std::span(m_bytes).subspan(it->second.offset, it->second.length);
}

std::vector<std::vector<POINT>> GaijiStrokeLines(std::span<const std::uint8_t> strokes)
{
    std::vector<std::vector<POINT>> lines;
    POINT at {0, 0};
    bool drawing = false; // the last polyline ends at the current point
    // An odd byte at the end is ignored.
    for (std::size_t i = 0; i + 1 < strokes.size(); i += 2) {
        const std::uint8_t first = strokes[i];
        const std::uint8_t second = strokes[i + 1];
        if (first == COMMAND) {
            if (second == COMMAND_END)
                break;
            // The pair after a jump is consumed as its move, even if it begins with 0x80. A jump
            // cut off by the end of the bytes moves nothing.
            if ((second == COMMAND_JUMP || second == COMMAND_JUMP_LONG) && i + 3 < strokes.size()) {
                i += 2;
                at.x += std::int8_t(strokes[i]);
                at.y += std::int8_t(strokes[i + 1]);
                drawing = false;
            }
            continue;
        }
        // A polyline opens only at the first line after a jump, so jumps in a row leave no empty
        // ones. Line (10, 0), jump (5, 5), line (0, 10) give (0, 0)-(10, 0) and (15, 5)-(15, 15).
        if (!drawing) {
            lines.push_back({at});
            drawing = true;
        }
        at.x += std::int8_t(first);
        at.y += std::int8_t(second);
        lines.back().push_back(at);
    }
    return lines;
}

void DrawGaijiStrokes(platform::Surface& surface, std::span<const std::uint8_t> strokes, int side)
{
    if (side <= 0)
        return;
    // For side 104 the scale is 0.5 and the baseline 100, so the point (40, 20) lands on pixel
    // (22, 90).
    const double scale = double(side) / GAIJI_DESIGN_SIZE;
    const int baseline = side - STROKE_BASELINE_ABOVE_BOTTOM;
    surface.setMappingMode(platform::MappingMode::Pixel);
    surface.setPen({platform::PenStyle::Solid, 1, STROKE_COLOR});
    std::vector<POINT> shown;
    for (const std::vector<POINT>& line : GaijiStrokeLines(strokes)) {
        shown.clear();
        for (const POINT& p : line)
            shown.push_back({STROKE_LEFT + RoundToInt(p.x * scale), baseline - RoundToInt(p.y * scale)});
        surface.drawPolyline(shown);
    }
}
