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

// One 36-byte record of an edit-data block and its raw block.
struct tagFixtureEditRecord {
    std::int32_t kind = 0;
    std::optional<std::uint32_t> rawSize; // raw.size()
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t scale = 100;
    std::int32_t angle = 0;
    std::int32_t flipH = 0;
    std::int32_t flipV = 0;
    std::uint8_t positionFlag = 0;
    std::vector<std::uint8_t> raw;
};

// An edit-data block: the head, the records (each padded with zeros to the record size; a size
// beyond 4096 is stated, not padded) and the raw blocks. Fields left empty take the values a sound block has.
struct EditDataFixture {
    std::uint32_t flags = 0;
    std::optional<std::uint32_t> count; // records.size()
    std::uint32_t recordSize = 36;
    std::optional<std::uint32_t> byteSum; // of every raw byte
    std::vector<tagFixtureEditRecord> records;
};

std::vector<std::uint8_t> BuildEditDataBlock(const EditDataFixture& fixture);

// A stitch image of edit data. Fields left empty take the values a sound image has.
struct StitchImageFixture {
    std::optional<std::uint32_t> stitchOffset; // where the thread-info block ends
    std::optional<std::int32_t> colorCount; // blocks.size()
    std::optional<std::int32_t> wordCount; // words.size()
    std::int32_t hoopCode = 39; // svd style only
    tagFixtureQuad extents {};
    std::vector<tagFixtureBlock> blocks = {tagFixtureBlock {}};
    std::vector<tagFixtureThread> threads;
    std::vector<std::uint16_t> words = {0x1080};
};

// The svd-style image: a svd header of flags 21 (margins all -1), the tables, the thread-info
// block and the words, padded to a multiple of 4.
std::vector<std::uint8_t> BuildSvdStyleImage(const StitchImageFixture& fixture);
// The compact image of svp files: stitch offset, 0, K, W, extents, tables, thread-info block,
// words.
std::vector<std::uint8_t> BuildCompactImage(const StitchImageFixture& fixture);

// A lettering record. Fields left empty take the values a sound record has.
struct tagFixtureLetter {
    std::int32_t extraGap = 10;
    std::int32_t sizeFactor = 100;
    std::vector<std::uint8_t> glyph;
    std::optional<std::uint32_t> statedSize; // glyph.size()
};

struct LetteringFixture {
    std::optional<std::uint32_t> glyphOffset; // 132 + 12c
    std::optional<std::uint32_t> charCount; // chars.size()
    std::int32_t kind = 0;
    std::int32_t lineMode = 0;
    std::int32_t savedLayoutId = 1;
    std::int32_t arc = 0;
    std::int32_t layoutId = 1;
    double gapFactor = 1.0;
    double arcRadius = 0;
    double startAngle = 0;
    double xScale = 1.0;
    double yScale = 1.0;
    std::int32_t directionX = 1;
    std::int32_t directionY = 0;
    double satinSpacing = 4.0;
    std::int32_t spacing = 0;
    std::int32_t paletteIndex = 1;
    tagColorData customThread;
    std::vector<tagFixtureLetter> chars;
};

std::vector<std::uint8_t> BuildLetteringRecord(const LetteringFixture& fixture);

constexpr std::array<std::uint8_t, 8> SORVEL = {'S', 'O', 'R', 'V', 'E', 'L', 0, 0};

// A svd+ file. The edit-data offset points after the words unless given; the edit data
// follows the words and their padding.
struct SvdPlusFixture {
    std::optional<std::uint32_t> stitchOffset; // 140 + 8K + 44n + extension.size()
    std::int32_t flags = 1;
    std::array<std::uint8_t, 16> dateStamp = {'2', '0', '2', '4', '0', '1', '0', '2', '0', '3', '0', '4', '0', '5', 0, 0};
    std::optional<std::int32_t> colorCount;
    std::optional<std::int32_t> wordCount;
    std::int32_t hoopCode = 39;
    tagFixtureQuad extents {};
    std::array<tagFixtureQuad, 4> margins = {NO_MARGIN, NO_MARGIN, NO_MARGIN, NO_MARGIN};
    std::vector<tagFixtureBlock> blocks = {tagFixtureBlock {}};
    std::vector<tagFixtureThread> threads;
    std::optional<std::int32_t> threadCount; // threads.size()
    std::array<std::uint8_t, 8> signature = SORVEL;
    std::uint32_t version = 1;
    std::optional<std::uint32_t> editOffset;
    // Bytes between the edit-data offset and the words (an extension block of a later version).
    std::vector<std::uint8_t> extension;
    std::vector<std::uint16_t> words = {0x1080};
    std::vector<std::uint8_t> editData;
};

std::vector<std::uint8_t> BuildSvdPlus(const SvdPlusFixture& fixture);

// A svp file: the main part, then the extension, picture and edit-data blocks in that order,
// each at an offset the header records (when given, the header's values instead).
struct SvpFixture {
    std::optional<std::uint32_t> stitchOffset; // 80 + 8K + 44n
    std::array<std::uint8_t, 16> dateStamp = {'2', '0', '2', '4', '0', '1', '0', '2', '0', '3', '0', '4', '0', '5', 0, 0};
    std::optional<std::uint8_t> designMark; // written as '@' and the mark in bytes 30 and 31
    std::optional<std::int32_t> colorCount;
    std::optional<std::int32_t> wordCount;
    std::int32_t hoopCode = 39;
    tagFixtureQuad extents {};
    std::vector<tagFixtureBlock> blocks = {tagFixtureBlock {}};
    std::vector<tagFixtureThread> threads;
    std::optional<std::int32_t> threadCount; // threads.size()
    std::array<std::uint8_t, 8> signature = SORVEL;
    std::optional<std::uint32_t> version; // 1 with edit data, else 0
    std::optional<std::uint32_t> extensionOffset;
    std::optional<std::uint32_t> pictureOffset;
    std::optional<std::uint32_t> editOffset;
    std::vector<std::uint16_t> words = {0x1080};
    std::vector<std::uint8_t> extension;
    std::vector<std::uint8_t> picture; // a whole picture block
    std::vector<std::uint8_t> editData;
};

std::vector<std::uint8_t> BuildSvp(const SvpFixture& fixture);

// The five integers and four doubles of the svp picture parameters.
struct tagFixturePictureParameters {
    std::array<std::int32_t, 5> integers = {100, 100, 0, 0, -1};
    std::array<double, 4> sizes = {0, 0, 0, 0};
};

// "ENHANCE" with one block of kind 0 holding the 52 bytes of picture parameters.
std::vector<std::uint8_t> BuildPictureParameterBlock(const tagFixturePictureParameters& parameters);
// "SVP", a zero byte, the size (picture.size() unless given), the two values, the picture and
// zeros up to a multiple of 4 (the block starting on one).
std::vector<std::uint8_t> BuildPictureBlock(std::span<const std::uint8_t> picture, std::int32_t valueA,
    std::int32_t valueB, std::optional<std::uint32_t> statedSize = std::nullopt);

} // namespace testing_support
