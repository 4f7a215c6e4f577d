#pragma once
// User stitch-pattern (".stx") files for fixtures, field by field: any field may take any value.

#include <cstdint>
#include <optional>
#include <vector>

namespace testing_support {

struct tagFixtureStxRecord {
    std::uint8_t first = 0; // swing value, or 0x80 for a control record
    std::uint8_t second = 0; // feed value, or the control code
};

constexpr tagFixtureStxRecord StxStitch(std::int8_t swing, std::int8_t feed)
{
    return {std::uint8_t(swing), std::uint8_t(feed)};
}
constexpr tagFixtureStxRecord StxControl(std::uint8_t code) { return {0x80, code}; }

struct StxFixture {
    std::uint16_t headerSize = 68;
    std::optional<std::uint16_t> recordCount; // records.size()
    std::uint16_t swingNumerator = 0;
    std::uint16_t swingDenominator = 0;
    std::uint16_t feedNumerator = 1;
    std::uint16_t feedDenominator = 1;
    std::vector<tagFixtureStxRecord> records;
};

// The 68-byte header, then 4 bytes per record (the last two zero).
std::vector<std::uint8_t> BuildStx(const StxFixture& fixture);

} // namespace testing_support
