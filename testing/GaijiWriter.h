#pragma once
// The extra-character files for fixtures: the table "gaiji.idx" (80-byte records: code at 0,
// readings of 16 bytes at 16 and 32) and the stroke file "minchou.exd" (code high byte first,
// 16-bit length, strokes), field by field.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct GaijiFixtureRecord {
    std::uint16_t code = 0;
    std::string reading; // bytes of the field: cut at 16, padded with NULs below 16
    std::string secondReading;
};

std::vector<std::uint8_t> BuildGaijiTable(const std::vector<GaijiFixtureRecord>& records);

// Text in Shift_JIS, for readings.
std::string ShiftJis(std::u16string_view text);

struct GaijiFixtureEntry {
    std::uint16_t code = 0;
    std::vector<std::uint8_t> strokes;
    std::optional<std::uint16_t> length; // strokes.size()
};

std::vector<std::uint8_t> BuildGaijiStrokes(const std::vector<GaijiFixtureEntry>& entries);

// Stroke pairs.
class GaijiStrokeBuilder {
public:
    GaijiStrokeBuilder& line(int dx, int dy);
    GaijiStrokeBuilder& jump(int dx, int dy);
    GaijiStrokeBuilder& command(std::uint8_t code);
    GaijiStrokeBuilder& end() { return command(0x10); }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace testing_support
