// Feeds arbitrary bytes to the svd reader under both reader profiles. A design that reads must
// write and read back to the same words and blocks.

#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

// The four-iterator std::equal also fails when the layer counts differ. The custom thread counts
// only when both layers are marked custom, so differing threads on palette layers are no mismatch.
bool SameBlocks(const CEmbData& a, const CEmbData& b)
{
    return std::equal(a.Layers().begin(), a.Layers().end(), b.Layers().begin(), b.Layers().end(),
        [](const CLayerInfo& x, const CLayerInfo& y) {
            return x.m_paletteIndex == y.m_paletteIndex && x.m_blockType == y.m_blockType && x.m_custom == y.m_custom
                && (!x.m_custom || x.m_customThread == y.m_customThread);
        });
}

void ReadAndRoundTrip(std::span<const std::uint8_t> bytes, const tagReaderProfile& profile)
{
    CEmbFile file(EMB_FILE_SVD, profile);
    CEmbData design;
    if (!file.ReadMemory(bytes, design)) {
        // A failed read must not leave a half-filled design behind.
        if (design.GetStitchCount() != 0 || design.GetLayerCount() != 0)
            __builtin_trap();
        return;
    }
    for (const CEmbEditData& entry : file.EditData()) {
        // The size is stored apart from the bytes, so the two have to agree for each entry.
        if (entry.m_raw.size() != entry.m_rawSize)
            __builtin_trap();
    }
    std::vector<std::uint8_t> written;
    if (!file.Write(written, design))
        __builtin_trap();
    // A second file object does the reading, so nothing kept in the first can stand in for data
    // that the written bytes lack.
    CEmbFile again(EMB_FILE_SVD, profile);
    CEmbData back;
    if (!again.ReadMemory(written, back))
        __builtin_trap();
    // The hoop code is compared as well, because it lives in the file object and not in the
    // design.
    if (!std::equal(design.Words().begin(), design.Words().end(), back.Words().begin(), back.Words().end())
        || !SameBlocks(design, back) || again.GetHoopCode() != file.GetHoopCode())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    ReadAndRoundTrip(bytes, g_EditorReaderProfile);
    ReadAndRoundTrip(bytes, g_PreviewReaderProfile);
    return 0;
}
