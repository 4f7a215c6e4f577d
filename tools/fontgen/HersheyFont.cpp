/*
 * Parses stroke font text into glyphs. ReadHersheyFont loads a file and passes it to
 * ParseHersheyFont, which takes the records one after another from a RecordReader that hides line
 * breaks. One bad record rejects the whole font, so callers do not get a partial list.
 */
#include "HersheyFont.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace fontgen {

namespace {

constexpr std::size_t NUMBER_WIDTH = 5;
constexpr std::size_t COUNT_WIDTH = 3;

// Reads the next n characters of the records, passing over line ends.
class RecordReader {
public:
    explicit RecordReader(std::string_view text) : m_text(text) {}

    bool AtEnd()
    {
        // Trailing line ends are skipped first, so a final newline is not taken for the start of a
        // record.
        SkipLineEnds();
        return m_at >= m_text.size();
    }
    // On failure out holds the characters read so far and must not be used.
    bool Take(std::size_t n, std::string& out)
    {
        out.clear();
        while (out.size() < n) {
            SkipLineEnds();
            if (m_at >= m_text.size())
                return false;
            out.push_back(m_text[m_at++]);
        }
        return true;
    }

private:
    void SkipLineEnds()
    {
        while (m_at < m_text.size() && (m_text[m_at] == '\n' || m_text[m_at] == '\r'))
            ++m_at;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

bool ParseCount(std::string_view field, int& count)
{
    // from_chars does not skip spaces, so the padding of a field such as " 12" is removed first.
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), count);
    // The number must fill the rest of the field, and a count of 0 fails because the pair with the
    // edges is required.
    return error == std::errc() && end == field.data() + field.size() && count >= 1;
}

SourceGlyph ParsePairs(std::string_view pairs)
{
    SourceGlyph glyph;
    // Needs at least one pair, which ParseCount ensures. The pair "JZ" gives left = -8 and right =
    // 8.
    glyph.left = pairs[0] - 'R';
    glyph.right = pairs[1] - 'R';
    Polyline stroke;
    for (std::size_t i = 2; i + 1 < pairs.size(); i += 2) {
        if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
            // Two pen lifts in a row, or one at the start, add no empty stroke.
            if (!stroke.empty())
                glyph.strokes.push_back(std::move(stroke));
            // A moved-from vector has no specified contents, so it is cleared before reuse.
            stroke.clear();
            continue;
        }
        stroke.push_back({ double(pairs[i] - 'R'), double(pairs[i + 1] - 'R') });
    }
    if (!stroke.empty())
        glyph.strokes.push_back(std::move(stroke));
    return glyph;
}

} // namespace

std::optional<std::vector<SourceGlyph>> ParseHersheyFont(std::string_view text)
{
    RecordReader reader(text);
    std::vector<SourceGlyph> glyphs;
    std::string field;
    while (!reader.AtEnd()) {
        int count = 0;
        // The glyph number is read only to step over it, as the next Take overwrites the field.
        if (!reader.Take(NUMBER_WIDTH, field) || !reader.Take(COUNT_WIDTH, field) || !ParseCount(field, count))
            return std::nullopt;
        if (!reader.Take(std::size_t(count) * 2, field))
            return std::nullopt;
        glyphs.push_back(ParsePairs(field));
    }
    return glyphs;
}

std::optional<std::vector<SourceGlyph>> ReadHersheyFont(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return ParseHersheyFont(text.str());
}

} // namespace fontgen
