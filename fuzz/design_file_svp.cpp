// Feeds arbitrary bytes to the svp reader (and the preview's oml, read the same way). A design
// that reads must write and read back with its mark, picture and one edit entry per node.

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

void ReadAndRoundTrip(std::span<const std::uint8_t> bytes, int type, const tagReaderProfile& profile)
{
    CEmbFile file(type, profile);
    CEmbData design;
    if (!file.ReadMemory(bytes, design))
        return;
    std::vector<std::unique_ptr<CEmbNode>> nodes;
    std::vector<const CEmbNode*> list;
    // An entry may give no node and is then skipped, so the list can be shorter than the edit
    // count: three entries with one refused leave two nodes, and two is the count expected after
    // reading back.
    for (int i = 0; i < file.GetEditCount(); ++i) {
        if (auto node = file.CreateNode(i)) {
            // The raw pointer is taken before the move empties the local; the node itself stays
            // where it is, owned by the vector, which must outlive the list.
            list.push_back(node.get());
            nodes.push_back(std::move(node));
        }
    }
    // The output is svp even when the input was read as oml, so the picture and its parameters
    // have to be carried over by hand.
    CEmbFile writer(EMB_FILE_SVP, profile);
    std::vector<std::uint8_t> picture;
    std::int32_t a = 0, b = 0;
    if (file.GetPicture(picture, a, b) != 0)
        writer.SetPicture(picture, a, b);
    writer.SetPictureParameters(file.GetPictureParameters());
    std::vector<std::uint8_t> written;
    // The list may be empty here, and the write must succeed even then.
    if (!writer.WriteDesign(written, design, list))
        __builtin_trap();
    CEmbFile again(EMB_FILE_SVP, profile);
    CEmbData back;
    std::vector<std::uint8_t> pictureBack;
    std::int32_t a2 = 0, b2 = 0;
    // The order matters: GetPicture fills the buffer and both numbers that the later operands
    // compare.
    if (!again.ReadMemory(written, back) || again.GetEditCount() != int(list.size())
        || back.GetDesignMark() != design.GetDesignMark() || again.GetPicture(pictureBack, a2, b2) != picture.size()
        || pictureBack != picture || a2 != a || b2 != b
        || !std::equal(design.Words().begin(), design.Words().end(), back.Words().begin(), back.Words().end()))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    ReadAndRoundTrip(bytes, EMB_FILE_SVP, g_EditorReaderProfile);
    ReadAndRoundTrip(bytes, EMB_FILE_OML, g_PreviewReaderProfile);
    return 0;
}
