#pragma once
// Layout (".eld") files for fixtures: the 32-byte header, the sheet picture and the edit data.

#include <cstdint>
#include <optional>
#include <vector>

namespace testing_support {

struct EldFixture {
    std::optional<std::uint32_t> totalSize; // 32 + picture.size()
    std::int32_t designCount = 1;
    std::int32_t mode = 0;
    std::int32_t sheetWidth = 2100;
    std::int32_t sheetHeight = 2970;
    std::int32_t keptWord = 7;
    std::optional<std::int32_t> blockLength; // picture.size()
    std::vector<std::uint8_t> picture;
    std::vector<std::uint8_t> editData; // an edit-data block, written after the picture
};

std::vector<std::uint8_t> BuildEld(const EldFixture& fixture);

} // namespace testing_support
