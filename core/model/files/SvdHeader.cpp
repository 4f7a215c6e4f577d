/*
 * Moves the header between bytes and its struct, and derives the hoop margins kept in it. Reading
 * and writing follow the same field order without gaps, which makes up the 116 bytes.
 * ReadSvdHeader judges no value and reports no failure itself, so its caller has to ask the
 * reader.
 */
#include "model/files/SvdHeader.h"

#include "model/hoop/HoopGeometry.h"
#include "system/Rounding.h"

#include <algorithm>

namespace {

// The hoops whose margins the header records; the last is recorded twice.
constexpr int MARGIN_HOOPS[4] = {0, 1, 2, 2};
constexpr tagSvdQuad NO_MARGIN = {-1, -1, -1, -1};

} // namespace

tagSvdHeader ReadSvdHeader(platform::ByteReader& in)
{
    tagSvdHeader h;
    h.stitchOffset = in.readU32();
    h.flags = in.readI32();
    const auto stamp = in.readBytes(DATE_STAMP_SIZE);
    // When the bytes run out, the stamp keeps its zeros instead of being copied from a short span.
    if (stamp.size() == DATE_STAMP_SIZE)
        std::copy(stamp.begin(), stamp.end(), h.dateStamp.begin());
    h.colorCount = in.readI32();
    h.wordCount = in.readI32();
    h.hoopCode = in.readI32();
    for (std::int32_t& v : h.extents)
        v = in.readI32();
    for (tagSvdQuad& quad : h.margins) {
        for (std::int32_t& v : quad)
            v = in.readI32();
    }
    return h;
}

void WriteSvdHeader(platform::ByteWriter& out, const tagSvdHeader& h)
{
    out.writeU32(h.stitchOffset);
    out.writeI32(h.flags);
    out.writeBytes(h.dateStamp);
    out.writeI32(h.colorCount);
    out.writeI32(h.wordCount);
    out.writeI32(h.hoopCode);
    for (const std::int32_t v : h.extents)
        out.writeI32(v);
    for (const tagSvdQuad& quad : h.margins) {
        for (const std::int32_t v : quad)
            out.writeI32(v);
    }
}

tagSvdMargins MakeSvdMargins(const tagSvdQuad& extents)
{
    tagSvdMargins margins;
    margins.fill(NO_MARGIN);
    // Without this exit, extents of all zeros would give the hoop's own edges as margins.
    if (extents == tagSvdQuad {})
        return margins;
    for (std::size_t i = 0; i < margins.size(); ++i) {
        const tagHoopGeometry& hoop = HOOP_GEOMETRY[MARGIN_HOOPS[i]];
        const std::int32_t edges[4] = {hoop.left, hoop.top, hoop.right, hoop.bottom};
        tagSvdQuad quad;
        bool negative = false;
        for (std::size_t side = 0; side < 4; ++side) {
            // Extents of stitch images are not clamped, so the difference is taken in 64 bits.
            const std::int64_t margin = std::int64_t(edges[side]) - extents[side];
            // The sign is taken before clamping. An edge of 500 and an extent of 300 give 200; an
            // extent of 600 gives -100, which marks the whole quadruple.
            negative = negative || margin < 0;
            quad[side] = ClampToInt(margin);
        }
        // One negative side is enough to leave all four at -1, even if the other three fit.
        if (!negative)
            margins[i] = quad;
    }
    return margins;
}
