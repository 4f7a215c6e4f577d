// Feeds arbitrary bytes to the svd+ reader under both reader profiles. A design that reads must
// give nodes that write and read back: the same design and one edit entry per node.

#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbNode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace {

void ReadAndRoundTrip(std::span<const std::uint8_t> bytes, const tagReaderProfile& profile)
{
    CEmbFile file(EMB_FILE_SVD_PLUS, profile);
    CEmbData design;
    if (!file.ReadMemory(bytes, design))
        return;
    std::vector<std::unique_ptr<CEmbNode>> nodes;
    std::vector<const CEmbNode*> list;
    for (int i = 0; i < file.GetEditCount(); ++i) {
        if (file.EditData()[std::size_t(i)].m_raw.size() != file.EditData()[std::size_t(i)].m_rawSize)
            __builtin_trap();
        if (auto node = file.CreateNode(i)) {
            list.push_back(node.get());
            nodes.push_back(std::move(node));
        }
    }
    if (list.empty())
        return;
    std::vector<std::uint8_t> written;
    if (!file.WriteDesign(written, design, list))
        __builtin_trap();
    CEmbFile again(EMB_FILE_SVD_PLUS, profile);
    CEmbData back;
    if (!again.ReadMemory(written, back) || again.GetEditCount() != int(list.size())
        || !std::equal(design.Words().begin(), design.Words().end(), back.Words().begin(), back.Words().end()))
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
