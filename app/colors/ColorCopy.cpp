/*
 * Carries thread colours between a design and its flattened copy, whose blocks match by position.
 * A node is first flattened into working; the colours of such a copy are then written back block
 * by block, and a lettering target also takes the first block's thread as its own. Stitches and
 * block starts of the target stay as they are.
 */
#include "colors/ColorCopy.h"

#include "model/color/EmbThread.h"
#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbData.h"

namespace {

// The block with the palette row of its thread number, when its maker has one.
CLayerInfo WithPaletteRow(const CLayerInfo& block)
{
    CLayerInfo out = block;
    int index = 0;
    // A failed lookup keeps the block's own palette index.
    if (CEmbThread::FindPaletteIndex(block.GetMakerId(), block.GetThreadNumber(), index))
        out.m_paletteIndex = index;
    return out;
}

// The thread of the block; where its stitches begin stays the target's.
void TakeThread(CLayerInfo& target, const CLayerInfo& source)
{
    target.m_paletteIndex = source.m_paletteIndex;
    target.m_blockType = source.m_blockType;
    target.m_custom = source.m_custom;
    target.m_customThread = source.m_customThread;
}

} // namespace

bool FlattenNodeColors(CEmbNode* node, CEmbData& working)
{
    // Cleared before the checks, so a refused node leaves no older design in working.
    working.Clear();
    if (!node || node->GetKind() == EMB_NODE_GROUP)
        return false;
    const CEmbNode* nodes[] = {node};
    if (!CEmbConvert().Convert(working, nodes)) {
        working.Clear();
        return false;
    }
    return working.Recenter();
}

bool ApplyColorsTo(CEmbData* target, const CEmbData* source)
{
    if (!target || !source || target->Layers().size() != source->Layers().size())
        return false;
    for (std::size_t i = 0; i < target->Layers().size(); ++i)
        TakeThread(target->Layers()[i], WithPaletteRow(source->Layers()[i]));
    CEmbCompData* lettering = target->AsCompData();
    if (!lettering || target->Layers().empty())
        return true;
    const CLayerInfo& block = target->Layers()[0];
    if (block.m_custom) {
        // The marker takes the place of a palette row; the colour itself sits in the custom record
        // set next.
        lettering->m_paletteIndex = LETTERING_PALETTE_CUSTOM;
        lettering->m_customThread = block.m_customThread;
    } else {
        lettering->m_paletteIndex = block.m_paletteIndex;
    }
    return true;
}
