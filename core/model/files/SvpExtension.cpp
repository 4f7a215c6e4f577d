/*
 * Carries the picture parameters through an extension block. The writer makes a directory with one
 * entry, while the reader walks a directory of any length and steps over other kinds by their
 * size. WriteParameters and ReadParameters list the fields in the same order, so a change to one
 * needs the same change in the other.
 */
#include "model/files/SvpExtension.h"

#include "model/files/EnhanceBlock.h"

#include <vector>

namespace {

void WriteParameters(platform::ByteWriter& out, const tagPictureParameters& p)
{
    out.writeI32(p.first);
    out.writeI32(p.second);
    out.writeI32(p.nx);
    out.writeI32(p.ny);
    out.writeI32(p.unitFlag);
    out.writeF64(p.editWidth);
    out.writeF64(p.editHeight);
    out.writeF64(p.singleWidth);
    out.writeF64(p.singleHeight);
}

bool ReadParameters(platform::ByteReader& in, tagPictureParameters& parameters)
{
    tagPictureParameters p;
    p.first = in.readI32();
    p.second = in.readI32();
    p.nx = in.readI32();
    p.ny = in.readI32();
    p.unitFlag = in.readI32();
    p.editWidth = in.readF64();
    p.editHeight = in.readF64();
    p.singleWidth = in.readF64();
    p.singleHeight = in.readF64();
    // One test after the nine reads is enough, and the local copy keeps the caller's parameters
    // unchanged when the block is short.
    if (!in.ok())
        return false;
    parameters = p;
    return true;
}

} // namespace

void WriteSvpExtension(platform::ByteWriter& out, const tagPictureParameters& parameters)
{
    const tagEnhanceEntry entry {ENH_BLOCK_PICTURE, PICTURE_PARAMETERS_SIZE};
    WriteEnhanceDirectory(out, {&entry, 1});
    WriteParameters(out, parameters);
}

bool ReadSvpExtension(platform::ByteReader& in, std::int32_t designMark, const tagReaderProfile& profile,
    tagPictureParameters& parameters)
{
    std::vector<tagEnhanceEntry> directory;
    if (!ReadEnhanceDirectory(in, directory))
        return false;
    bool read = false;
    for (const tagEnhanceEntry& entry : directory) {
        const std::uint64_t end = std::uint64_t(in.position()) + entry.size;
        if (entry.kind == ENH_BLOCK_PICTURE && profile.ReadsPictureParameters(designMark)) {
            if (!ReadParameters(in, parameters))
                break;
            // With several such blocks the last one read wins, and a later fault does not undo it.
            read = true;
        }
        if (!in.seek(end))
            break;
    }
    return read;
}
