/*
 * Turns the text of a thread chart into colour records. ReadThreadChart loads the bytes,
 * ParseThreadChart cuts them into lines, and ParseThreadChartLine splits each line at its commas
 * and converts the fields it needs. Lines and fields are views into the loaded bytes, which must
 * outlive the parsing. Text without a number raises no error but counts as 0, so only reading the
 * file can fail.
 */
#include "model/color/ThreadChart.h"

#include "model/color/ColorName.h"
#include "model/color/ThreadMakerTable.h"
#include "system/FileRead.h"

#include <array>
#include <limits>

namespace {

constexpr std::size_t CHART_FIELDS = 8;

enum ChartField { FIELD_NUMBER = 0, FIELD_NAME = 2, FIELD_RED = 4, FIELD_GREEN = 5, FIELD_BLUE = 6, FIELD_MAKER = 7 };

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsSb(std::string_view field)
{
    return field.size() == 2 && (field[0] == 'S' || field[0] == 's') && (field[1] == 'B' || field[1] == 'b');
}

std::array<std::string_view, CHART_FIELDS> SplitFields(std::string_view line)
{
    // Seven commas at most are split, so further commas stay in the last field. For "12,x" the
    // first two fields are "12" and "x" and the other six stay empty.
    std::array<std::string_view, CHART_FIELDS> fields;
    for (std::size_t i = 0; i + 1 < CHART_FIELDS; ++i) {
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) {
            fields[i] = line;
            return fields;
        }
        fields[i] = line.substr(0, comma);
        line.remove_prefix(comma + 1);
    }
    fields[CHART_FIELDS - 1] = line;
    return fields;
}

} // namespace

std::int32_t ParseChartNumber(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // The limit is 2^31, one above the largest positive result, so that -2147483648 stays
    // reachable. Clamping after every digit keeps the 64-bit value from overflowing however long
    // the digits run.
    constexpr std::int64_t LIMIT = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(value * 10 + (text[at] - '0'), LIMIT);
    if (negative)
        return std::int32_t(-value);
    return std::int32_t(std::min<std::int64_t>(value, LIMIT - 1));
}

tagColorData ParseThreadChartLine(std::string_view line)
{
    const auto fields = SplitFields(line);
    tagColorData thread;
    // The cast keeps the low eight bits: 300 becomes 44.
    thread.red = BYTE(ParseChartNumber(fields[FIELD_RED]));
    thread.green = BYTE(ParseChartNumber(fields[FIELD_GREEN]));
    thread.blue = BYTE(ParseChartNumber(fields[FIELD_BLUE]));
    SetColorName(thread, fields[FIELD_NAME]);
    // The maker is settled before the number, because "SB" is a number only under CHART_SB_MAKER;
    // elsewhere it parses as 0.
    const std::int32_t maker = ParseChartNumber(fields[FIELD_MAKER]);
    thread.makerId = BYTE(maker >= 0 && maker < THREAD_MAKER_COUNT ? maker : 0);
    thread.number = thread.makerId == CHART_SB_MAKER && IsSb(fields[FIELD_NUMBER])
        ? CHART_SB_NUMBER
        : ParseChartNumber(fields[FIELD_NUMBER]);
    return thread;
}

std::vector<tagColorData> ParseThreadChart(std::string_view bytes)
{
    std::vector<tagColorData> threads;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        threads.push_back(ParseThreadChartLine(line));
        // Without this break the last line, having no LF, would be parsed forever.
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return threads;
}

bool ReadThreadChart(const std::filesystem::path& path, std::vector<tagColorData>& threads)
{
    std::vector<std::uint8_t> bytes;
    if (platform::readWholeFile(path, THREAD_CHART_MAX_BYTES, bytes) != platform::FileError::None)
        return false;
    threads = ParseThreadChart({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return true;
}
