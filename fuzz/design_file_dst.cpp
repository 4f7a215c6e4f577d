// Feeds arbitrary bytes to the DST reader under both reader profiles. A design that reads is
// valid and written as svd.

#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

void Read(std::span<const std::uint8_t> bytes, const tagReaderProfile& profile)
{
    CEmbFile file(EMB_FILE_DST, profile);
    CEmbData design;
    if (!file.ReadMemory(bytes, design)) {
        if (design.GetStitchCount() != 0 || design.GetLayerCount() != 0)
            __builtin_trap();
        return;
    }
    if (!design.IsUsable())
        __builtin_trap();
    file.SetFileType(EMB_FILE_SVD);
    std::vector<std::uint8_t> written;
    if (!file.Write(written, design))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    Read(bytes, g_EditorReaderProfile);
    Read(bytes, g_PreviewReaderProfile);
    return 0;
}
