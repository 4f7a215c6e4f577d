#pragma once
// Bitmap file images for fixtures, field by field from the BMP layout: any field may take any
// value.

#include <cstdint>
#include <optional>
#include <vector>

namespace testing_support {

struct BitmapFixture {
    std::uint16_t type = 0x4D42; // "BM"
    std::optional<std::uint32_t> fileSize; // the bytes written
    std::optional<std::uint32_t> pixelOffset; // 54 + masks + the colour table
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t imageSize = 0;
    std::uint32_t colorsUsed = 0;
    // Written after the 40 header bytes: masks, then the colour table (blue, green, red, 0).
    std::vector<std::uint32_t> masks;
    std::vector<std::uint32_t> colors; // 0x00RRGGBB each
    // Written at the pixel offset (zeros fill any gap before it).
    std::vector<std::uint8_t> pixels;
};

std::vector<std::uint8_t> BuildBitmap(const BitmapFixture& fixture);

} // namespace testing_support
