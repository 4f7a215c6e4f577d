// Feeds one arbitrary edit entry to CEmbFile::CreateNode. The input is
//   byte 0: the container (0 svd of hoop code 5, 1 svd+, 2 svp), byte 1: the kind,
//   int32 x, y, scale, angle, then a byte for each mirror, then the raw block.
// A node that is made must be usable and pack into the container's own format again.

#include "model/files/EmbFile.h"
#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbNode.h"
#include "system/ByteReader.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

constexpr int TYPES[3] = {EMB_FILE_SVD, EMB_FILE_SVD_PLUS, EMB_FILE_SVP};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::ByteReader in(std::span<const std::uint8_t>(data, size));
    const int type = TYPES[in.readU8() % 3];
    CEmbFile file(type);
    file.SetHoopCode(type == EMB_FILE_SVD ? 5 : 39);
    if (!file.AllocEditData(1))
        return 0;
    CEmbEditData& entry = file.EditEntries()[0];
    entry.m_kind = in.readU8();
    entry.m_x = in.readI32();
    entry.m_y = in.readI32();
    entry.m_scale = in.readI32();
    entry.m_angle = in.readI32();
    entry.m_flipH = in.readU8();
    entry.m_flipV = in.readU8();
    if (!in.ok())
        return 0;
    const auto raw = in.readBytes(in.remaining());
    entry.m_raw.assign(raw.begin(), raw.end());
    entry.m_rawSize = std::uint32_t(raw.size());
    file.SetEditCount(1);

    const auto node = file.CreateNode(0);
    if (!node)
        return 0;
    const CEmbData* design = node->AsData();
    if (!design || !design->IsUsable())
        __builtin_trap();
    if (type == EMB_FILE_SVD)
        return 0;
    const CEmbNode* const nodes[] = {node.get()};
    CEmbData flattened;
    if (!CEmbConvert().Convert(flattened, nodes))
        return 0; // a placement far outside any hoop does not flatten
    std::vector<std::uint8_t> written;
    if (!file.WriteDesign(written, flattened, nodes))
        __builtin_trap();
    return 0;
}
