/*
 * Stores a picture and its two values behind a signature and size, and reads them back into a
 * container. The container has the last word, as SetPicture can still refuse a picture that was
 * read in full.
 */
#include "model/files/PictureBlock.h"

#include "model/files/EmbFile.h"
#include "model/files/FilePadding.h"

#include <algorithm>

namespace {

constexpr std::uint8_t SIGNATURE[4] = {'S', 'V', 'P', 0};

} // namespace

void WritePictureBlock(platform::ByteWriter& out, std::span<const std::uint8_t> picture, std::int32_t valueA,
    std::int32_t valueB)
{
    out.writeBytes(SIGNATURE);
    out.writeU32(std::uint32_t(picture.size()));
    out.writeI32(valueA);
    out.writeI32(valueB);
    out.writeBytes(picture);
    // The padding follows the writer's total size, not the block's own: at size 1030, 2 zero bytes
    // are added.
    out.writeZeros(PaddingTo4(out.size()));
}

bool ReadPictureBlock(platform::ByteReader& in, CEmbFile& file)
{
    const auto signature = in.readBytes(sizeof SIGNATURE);
    const std::uint32_t size = in.readU32();
    const std::int32_t valueA = in.readI32();
    const std::int32_t valueB = in.readI32();
    if (!in.ok() || !std::equal(signature.begin(), signature.end(), SIGNATURE))
        return false;
    // The size is checked against the bytes before the picture is copied out of them.
    const auto picture = in.readBytes(size);
    // The padding is not consumed, so the reader stays right behind the picture's last byte.
    return in.ok() && file.SetPicture(picture, valueA, valueB);
}
