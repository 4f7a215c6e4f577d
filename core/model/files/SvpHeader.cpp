/*
 * Moves the svp header between bytes and struct, with both functions going through the fields in
 * the same file order. Values are not checked here, so a caller tests the reader and the ranges
 * before using them.
 */
#include "model/files/SvpHeader.h"

#include <algorithm>

tagSvpHeader ReadSvpHeader(platform::ByteReader& in)
{
    tagSvpHeader h;
    h.stitchOffset = in.readU32();
    h.one = in.readU32();
    h.extensionOffset = in.readU32();
    h.pictureOffset = in.readU32();
    const auto stamp = in.readBytes(DATE_STAMP_SIZE);
    // An incomplete stamp is not copied and stays all zero.
    if (stamp.size() == DATE_STAMP_SIZE)
        std::copy(stamp.begin(), stamp.end(), h.dateStamp.begin());
    h.colorCount = in.readI32();
    h.wordCount = in.readI32();
    h.hoopCode = in.readI32();
    for (std::int32_t& v : h.extents)
        v = in.readI32();
    return h;
}

void WriteSvpHeader(platform::ByteWriter& out, const tagSvpHeader& h)
{
    out.writeU32(h.stitchOffset);
    out.writeU32(h.one);
    out.writeU32(h.extensionOffset);
    out.writeU32(h.pictureOffset);
    out.writeBytes(h.dateStamp);
    out.writeI32(h.colorCount);
    out.writeI32(h.wordCount);
    out.writeI32(h.hoopCode);
    for (const std::int32_t v : h.extents)
        out.writeI32(v);
}
