#pragma once
// The 116-byte header that starts svd and svd+ files and the stitch images of edit data.

#include "model/files/DateStamp.h"
#include "system/ByteReader.h"
#include "system/ByteWriter.h"

#include <array>
#include <cstdint>

constexpr std::uint32_t SVD_HEADER_SIZE = 116;
// Header flags at or above this announce an extension block after the stitch words.
constexpr std::int32_t SVD_FLAGS_EXTENSION = 20;

// left, top, right, bottom
using tagSvdQuad = std::array<std::int32_t, 4>;
// Margins to hoops 0, 1 and 2, and a second copy of those to hoop 2.
using tagSvdMargins = std::array<tagSvdQuad, 4>;

struct tagSvdHeader {
    std::uint32_t stitchOffset = 0;
    std::int32_t flags = 0;
    std::array<std::uint8_t, DATE_STAMP_SIZE> dateStamp {};
    std::int32_t colorCount = 0; // K
    std::int32_t wordCount = 0; // W
    std::int32_t hoopCode = 0;
    tagSvdQuad extents {}; // distances of the design from the hoop centre
    tagSvdMargins margins {};
};

// Reads the 116 bytes at the position; the reader fails when fewer remain.
tagSvdHeader ReadSvdHeader(platform::ByteReader& in);
void WriteSvdHeader(platform::ByteWriter& out, const tagSvdHeader& header);

// The margins from the extents to the edges of hoops 0, 1 and 2. A quadruple with a negative
// member is all -1, and so is everything for a design of no size.
tagSvdMargins MakeSvdMargins(const tagSvdQuad& extents);

// Only in files of this hoop code are the embedded designs of the extension block read.
constexpr std::int32_t SVD_HOOP_EMBEDDED_DESIGNS = 5;
