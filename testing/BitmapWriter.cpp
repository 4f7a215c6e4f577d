/*
 * Writes a 14-byte file header, a 40-byte info header, the masks, the colours and the pixels in
 * that order. The file size is patched in last, when the length is known.
 */
#include "testing/BitmapWriter.h"

#include "system/ByteWriter.h"

namespace testing_support {

std::vector<std::uint8_t> BuildBitmap(const BitmapFixture& f)
{
    // 54 is both headers; masks and colours take 4 bytes each, so two colours end at 62.
    const std::uint32_t tableEnd = 54 + 4 * std::uint32_t(f.masks.size() + f.colors.size());
    const std::uint32_t pixelOffset = f.pixelOffset.value_or(tableEnd);
    platform::ByteWriter out;
    out.writeU16(f.type);
    out.writeU32(0);
    out.writeU32(0);
    out.writeU32(pixelOffset);
    out.writeU32(f.headerSize);
    out.writeI32(f.width);
    out.writeI32(f.height);
    out.writeU16(f.planes);
    out.writeU16(f.bitCount);
    out.writeU32(f.compression);
    out.writeU32(f.imageSize);
    out.writeI32(2835);
    out.writeI32(2835);
    out.writeU32(f.colorsUsed);
    out.writeU32(0);
    for (const std::uint32_t mask : f.masks)
        out.writeU32(mask);
    for (const std::uint32_t color : f.colors)
        out.writeU32(color);
    // An offset inside the headers or tables adds no gap: only the field changes.
    if (pixelOffset > out.size())
        out.writeZeros(pixelOffset - out.size());
    out.writeBytes(f.pixels);
    out.patchU32(2, f.fileSize.value_or(std::uint32_t(out.size())));
    return out.take();
}

} // namespace testing_support
