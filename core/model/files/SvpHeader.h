#pragma once
// The 60-byte header of svp files.

#include "model/files/DateStamp.h"
#include "model/files/SvdHeader.h"
#include "system/ByteReader.h"
#include "system/ByteWriter.h"

#include <array>
#include <cstdint>

constexpr std::uint32_t SVP_HEADER_SIZE = 60;
constexpr std::uint32_t SVP_EXTENSION_OFFSET_AT = 8;
constexpr std::uint32_t SVP_PICTURE_OFFSET_AT = 12;
// In the date stamp: the at sign, then the design mark.
constexpr std::uint32_t SVP_MARK_SIGN_AT = 14;
constexpr std::uint32_t SVP_MARK_AT = 15;
constexpr std::uint8_t SVP_MARK_SIGN = '@';
// The design mark of a svp whose extension block holds the picture parameters.
constexpr std::int32_t DESIGN_MARK_PICTURE_PARAMETERS = 3;

struct tagSvpHeader {
    std::uint32_t stitchOffset = 0;
    std::uint32_t one = 1;
    std::uint32_t extensionOffset = 0; // 0: none
    std::uint32_t pictureOffset = 0; // 0: none
    std::array<std::uint8_t, DATE_STAMP_SIZE> dateStamp {};
    std::int32_t colorCount = 0; // K
    std::int32_t wordCount = 0; // W
    std::int32_t hoopCode = 0;
    tagSvdQuad extents {}; // distances of the design from the hoop centre
};

// Reads the 60 bytes at the position; the reader fails when fewer remain.
tagSvpHeader ReadSvpHeader(platform::ByteReader& in);
void WriteSvpHeader(platform::ByteWriter& out, const tagSvpHeader& header);
