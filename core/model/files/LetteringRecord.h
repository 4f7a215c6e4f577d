#pragma once
// The lettering record of edit data: a lettering object's parameters, its characters' extra
// gaps, size factors and glyph sizes, then their glyph data. Each value means what the
// lettering object's field of the same name means.

#include "model/color/ColorData.h"
#include "system/ByteWriter.h"

#include <cstdint>
#include <span>
#include <vector>

class CEmbCompData;

// The fixed part: glyph offset, character count and the parameters.
constexpr std::uint32_t LETTERING_RECORD_HEAD_SIZE = 132;
// Per character: extra gap, size factor and glyph size.
constexpr std::uint32_t LETTERING_RECORD_CHAR_SIZE = 12;

struct tagLetteringRecord {
    std::uint32_t charCount = 0;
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
};

// One stored character; the glyph data lies inside the record's bytes.
struct tagLetteringRecordChar {
    std::int32_t extraGap = 0;
    std::int32_t sizeFactor = 0;
    std::span<const std::uint8_t> glyph;
};

// The record of a lettering object's parameters and characters.
tagLetteringRecord MakeLetteringRecord(const CEmbCompData& lettering);
// 132 + 12c plus the glyph sizes.
std::uint64_t LetteringRecordSize(const CEmbCompData& lettering);
void WriteLetteringRecord(platform::ByteWriter& out, const CEmbCompData& lettering);

// Reads a record: false unless it holds at least one character, its tables and its glyph data
// lie inside the bytes, and its glyph offset is where the tables end.
bool ReadLetteringRecord(std::span<const std::uint8_t> raw, tagLetteringRecord& record,
    std::vector<tagLetteringRecordChar>& chars);
