/*
 * Checks an addition against the document's limits before it is made, and names the first one
 * broken. CopyLimitMessage adds up the selected designs and leaves the decision to
 * AddLimitMessage.
 */
#include "frame/AddLimits.h"

#include "document/HemlarkDoc.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <limits>

namespace {

int Clamped(std::int64_t count)
{
    // A count beyond int becomes the largest int instead of wrapping round to a small or negative
    // one.
    return int(std::min<std::int64_t>(count, std::numeric_limits<int>::max()));
}

} // namespace

UINT AddLimitMessage(const CHemlarkDoc& document, std::int64_t nodes, std::int64_t stitches, std::int64_t layers)
{
    // Reaching the limit is allowed: with a limit of 50, 48 designs take 2 more but not 3.
    if (document.GetNodeList().GetCount() + nodes > DOC_PATTERN_LIMIT)
        return IDS_TOO_MANY_PATTERNS;
    if (!document.CanAddStitches(Clamped(stitches)))
        return IDS_TOO_MANY_STITCHES;
    if (!document.CanAddLayers(Clamped(layers)))
        return IDS_TOO_MANY_LAYERS;
    return 0;
}

UINT CopyLimitMessage(const CHemlarkDoc& document, int copies)
{
    std::int64_t nodes = 0;
    std::int64_t stitches = 0;
    std::int64_t layers = 0;
    for (const auto& node : document.GetNodeList().GetNodes()) {
        if (!node->IsSelected())
            continue;
        ++nodes;
        stitches += node->GetStitchCount();
        layers += node->GetLayerCount();
    }
    // The products are 64-bit: 3 copies of 2 designs with 5,000 stitches together ask for 6
    // designs and 15,000 stitches.
    return AddLimitMessage(document, copies * nodes, copies * stitches, copies * layers);
}
