#pragma once
// Design files for fixtures, built field by field from the documented layouts and independent
// of the production writers: every field can be given any value, so damaged files are as easy
// to make as sound ones.

#include "model/color/ColorData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace testing_support {

struct tagFixtureBlock {
    std::int32_t paletteIndex = 0;
    std::int32_t blockType = 13;
};

// One record of a thread-info block.
struct tagFixtureThread {
    std::int32_t blockIndex = 0;
    tagColorData color;
};

// A thread colour of the given maker, number and name.
tagColorData FixtureColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t maker,
    std::int32_t number, const char* name);

// A thread-info block: the count (the number of records unless given), then the records.
std::vector<std::uint8_t> BuildThreadInfoBlock(std::span<const tagFixtureThread> threads,
    std::optional<std::int32_t> count = std::nullopt);

// One block of an "ENHANCE" extension block; the directory states its size unless given.
struct tagFixtureEnhanceBlock {
    std::uint32_t kind = 0;
    std::vector<std::uint8_t> bytes;
    std::optional<std::uint32_t> statedSize;
};

// "ENHANCE", the count (the number of blocks unless given), the directory and the blocks.
std::vector<std::uint8_t> BuildEnhanceBlock(std::span<const tagFixtureEnhanceBlock> blocks,
    std::optional<std::uint8_t> count = std::nullopt);

using tagFixtureQuad = std::array<std::int32_t, 4>;
constexpr tagFixtureQuad NO_MARGIN = {-1, -1, -1, -1};

// A svd file. Fields left empty take the values a sound file has for the blocks and words.
struct SvdFixture {
    std::optional<std::uint32_t> stitchOffset; // 116 + 8K
    std::int32_t flags = 20;
    std::array<std::uint8_t, 16> dateStamp = {'2', '0', '2', '4', '0', '1', '0', '2', '0', '3', '0', '4', '0', '5', 0, 0};
    std::optional<std::int32_t> colorCount; // blocks.size()
    std::optional<std::int32_t> wordCount; // words.size()
    std::int32_t hoopCode = 39;
    tagFixtureQuad extents {};
    std::array<tagFixtureQuad, 4> margins = {NO_MARGIN, NO_MARGIN, NO_MARGIN, NO_MARGIN};
    std::vector<tagFixtureBlock> blocks = {tagFixtureBlock {}};
    std::vector<std::uint16_t> words = {0x1080};
    // Zero bytes after the words: 2 when their end is not a multiple of 4, unless given.
    std::optional<std::uint32_t> padding;
    // The extension block after the padding: nothing when empty.
    std::vector<std::uint8_t> extension;
    // Bytes after everything else.
    std::vector<std::uint8_t> trailing;
};

std::vector<std::uint8_t> BuildSvd(const SvdFixture& fixture);

} // namespace testing_support
