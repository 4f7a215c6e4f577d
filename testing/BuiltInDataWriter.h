#pragma once
// Data files of built-in designs for fixtures, from the documented layout: a 4-byte header with
// the version at offset 1, then records of a 4-byte prefix (category at 1, trailer byte at 2),
// a svd header, the tables, the stitch words and 2 padding bytes after an odd word count.

#include "testing/DesignWriter.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace testing_support {

struct tagFixtureBuiltInRecord {
    std::uint8_t category = 0;
    std::uint8_t trailer = 0xA5;
    SvdFixture design; // its padding and extension are ignored
    std::optional<std::uint32_t> padding; // 2 after an odd word count, unless given
};

std::vector<std::uint8_t> BuildBuiltInRecord(const tagFixtureBuiltInRecord& record);
std::vector<std::uint8_t> BuildBuiltInData(std::uint8_t version, const std::vector<tagFixtureBuiltInRecord>& records);

// The svd bytes the import makes of a record: header, tables, words and the trailer byte.
std::vector<std::uint8_t> BuiltInDesignBytes(const tagFixtureBuiltInRecord& record);

} // namespace testing_support
