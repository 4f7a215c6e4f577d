#pragma once
// The picture block of svp files: "SVP" and a zero byte, the picture's size and two values,
// the picture (JPEG bytes), then zero bytes up to a multiple of 4.

#include "system/ByteReader.h"
#include "system/ByteWriter.h"

#include <cstdint>
#include <span>

class CEmbFile;

constexpr std::uint32_t PICTURE_HEAD_SIZE = 16;

// The block at the writer's end, padded to a multiple of 4 of the writer's size.
void WritePictureBlock(platform::ByteWriter& out, std::span<const std::uint8_t> picture, std::int32_t valueA,
    std::int32_t valueB);

// Reads the block at the reader's position into the container's picture; false (no picture)
// for a short head, another signature, or a picture that does not lie inside the bytes.
bool ReadPictureBlock(platform::ByteReader& in, CEmbFile& file);
