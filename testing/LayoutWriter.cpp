/*
 * Serialises a layout fixture in one pass: eight 4-byte header words, then the picture and the
 * edit data.
 */
#include "testing/LayoutWriter.h"

#include "system/ByteWriter.h"

namespace testing_support {

std::vector<std::uint8_t> BuildEld(const EldFixture& f)
{
    platform::ByteWriter out;
    // The default leaves the edit data out: a 100-byte picture gives 132 here and 100 as block
    // length.
    out.writeU32(f.totalSize.value_or(std::uint32_t(32 + f.picture.size())));
    out.writeI32(f.designCount);
    out.writeI32(f.mode);
    out.writeI32(f.sheetWidth);
    out.writeI32(f.sheetHeight);
    out.writeI32(f.keptWord);
    out.writeI32(f.blockLength.value_or(std::int32_t(f.picture.size())));
    out.writeU32(0);
    out.writeBytes(f.picture);
    out.writeBytes(f.editData);
    return out.take();
}

} // namespace testing_support
