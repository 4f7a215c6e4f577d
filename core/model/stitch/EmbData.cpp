/*
 * Allocates, copies and recolours a node made of stitch words and colour blocks. Replacing or
 * clearing the words drops the status to empty, so new data becomes usable only once blocks and
 * words are filled in and Validate has run; Copy makes that call itself. The lettering hooks
 * answer no for plain data, and the colour code asks them before it relies on the colours stored
 * in the blocks.
 */
#include "model/stitch/EmbData.h"

#include "model/color/BuiltinPalette.h"

#include <new>
#include <utility>

namespace {

// A colour counts as light when red, green and blue are all at least this.
constexpr int LIGHT_COMPONENT = 221;

// One weak component is enough to fail: (221, 221, 221) is light, (255, 255, 220) is not.
bool IsLight(COLORREF color)
{
    return GetRValue(color) >= LIGHT_COMPONENT && GetGValue(color) >= LIGHT_COMPONENT
        && GetBValue(color) >= LIGHT_COMPONENT;
}

} // namespace

CEmbData::CEmbData()
    : CEmbNode(EMB_NODE_DATA)
{
}

CEmbData::~CEmbData() = default;

CEmbData* CEmbData::AsData() { return this; }
// Counts words, so commands, colour changes and the end mark are included, not just sewn stitches.
int CEmbData::GetStitchCount() const { return int(m_words.size()); }
int CEmbData::GetLayerCount() const { return int(m_layers.size()); }
bool CEmbData::IsCompData() const { return false; }
CEmbCompData* CEmbData::AsCompData() { return nullptr; }
bool CEmbData::GetPaletteIndex(int*) const { return false; }
bool CEmbData::GetCustomThread(tagColorData*) const { return false; }

// Leaves the status and the words alone; a caller that changes the blocks must still run Validate
// to match them with the colour changes.
bool CEmbData::AllocLayers(int count)
{
    m_layers = {};
    if (count < 0)
        return false;
    try {
        m_layers.resize(std::size_t(count));
    } catch (const std::bad_alloc&) {
        m_layers = {};
        return false;
    }
    return true;
}

bool CEmbData::AllocStitches(int count)
{
    return ReplaceStitches(count, true);
}

bool CEmbData::AllocStitchesToFill(int count)
{
    return ReplaceStitches(count, false);
}

// The old words are gone and the status is empty before the count is checked, so a refused count
// or a failed allocation leaves an empty node, not the former design.
bool CEmbData::ReplaceStitches(int count, bool zeroed)
{
    m_words = {};
    m_status = EMB_STATUS_EMPTY;
    m_extentsDirty = true;
    if (count < 1)
        return false;
    try {
        if (zeroed)
            m_words.assign(std::size_t(count), 0);
        else
            m_words.resize(std::size_t(count));
    } catch (const std::bad_alloc&) {
        m_words = {};
        return false;
    }
    return true;
}

void CEmbData::Clear()
{
    m_layers = {};
    m_words = {};
    m_status = EMB_STATUS_EMPTY;
    m_designMark = 0;
    m_extentsDirty = true;
}

// Placement and design mark are copied even when src has no blocks or words and the result is
// false.
bool CEmbData::Copy(const CEmbData& src)
{
    if (&src == this)
        return Validate();
    Clear();
    CopyPlacement(src);
    // The mark decides what the svp writer stores, so a copy (an undo snapshot) keeps it.
    m_designMark = src.m_designMark;
    if (src.m_layers.empty() || src.m_words.empty())
        return false;
    try {
        m_layers = src.m_layers;
        m_words = src.m_words;
    } catch (const std::bad_alloc&) {
        // Blocks may have been copied before the words failed; both are dropped so that the node
        // stays consistently empty.
        m_layers = {};
        m_words = {};
        return false;
    }
    return Validate();
}

bool CEmbData::TakeLetteringThread(const CEmbData& lettering, CLayerInfo& block)
{
    int index = 0;
    if (lettering.GetPaletteIndex(&index)) {
        block.m_paletteIndex = index;
        block.m_custom = false;
        return true;
    }
    tagColorData thread;
    if (lettering.GetCustomThread(&thread)) {
        block.m_paletteIndex = 1;
        block.m_custom = true;
        block.m_customThread = thread;
        return true;
    }
    return false;
}

bool CEmbData::InheritPlacement(const CEmbData& old)
{
    if (old.GetLayerCount() != GetLayerCount())
        return false;
    // Lettering supplies one thread, for block 0 only, and that block keeps its own type; plain
    // data hands over colours and type block by block.
    if (old.IsCompData()) {
        if (!m_layers.empty() && !TakeLetteringThread(old, m_layers[0])) {
            const CLayerInfo& from = old.m_layers[0];
            m_layers[0].m_paletteIndex = from.m_paletteIndex;
            m_layers[0].m_custom = from.m_custom;
            m_layers[0].m_customThread = from.m_customThread;
        }
    } else {
        for (std::size_t i = 0; i < m_layers.size(); ++i) {
            const CLayerInfo& from = old.m_layers[i];
            m_layers[i].m_paletteIndex = from.m_paletteIndex;
            m_layers[i].m_blockType = from.m_blockType;
            m_layers[i].m_custom = from.m_custom;
            m_layers[i].m_customThread = from.m_customThread;
        }
    }
    SetPosExact(old.GetX(), old.GetY());
    // Each flip toggles a flag and mirrors the angle. The node must therefore start unflipped to
    // match old, and SetAngle follows both: set before a single flip, 30 would end as 330.
    if (old.IsFlipH())
        FlipH();
    if (old.IsFlipV())
        FlipV();
    // The old scale is not taken over; the converted words count as 100 per cent.
    SetScale(100);
    SetAngle(old.GetAngle());
    UpdateExtents();
    return true;
}

void CEmbData::ReplaceAnyColor(int paletteIndex)
{
    if (paletteIndex < 0 || paletteIndex >= PALETTE_ROW_COUNT)
        return;
    // Done before the loop, so a thread whose own row is PALETTE_ANY is replaced as well.
    if (IsCompData() && !m_layers.empty())
        TakeLetteringThread(*this, m_layers[0]);
    for (CLayerInfo& layer : m_layers) {
        if (layer.m_paletteIndex == PALETTE_ANY)
            layer.m_paletteIndex = paletteIndex;
    }
}

bool CEmbData::AreAllColorsLight() const
{
    if (m_layers.empty())
        return false;
    for (const CLayerInfo& layer : m_layers) {
        if (!IsLight(layer.GetColor(FALSE)))
            return false;
    }
    return true;
}
