#pragma once
// A design node that owns stitch words and the colour blocks that divide them.

#include "model/color/ColorData.h"
#include "model/stitch/EmbNode.h"
#include "model/stitch/LayerInfo.h"
#include "model/stitch/StitchWord.h"
#include "model/stitch/WordBuffer.h"

#include <cstdint>
#include <span>
#include <vector>

class CEmbCompData;

class CEmbData : public CEmbNode {
public:
    // Result of the last validation. Data is usable (drawn, measured, written, sent) only with
    // a status of 1 or more.
    enum status_code : std::int32_t {
        EMB_STATUS_JUMP_START = 1, // valid; the first word is a jump
        EMB_STATUS_VALID = 2,
        EMB_STATUS_EMPTY = 0, // no colour block or no word
        EMB_STATUS_LAYER_MISMATCH = -2, // colour changes do not match the blocks
        EMB_STATUS_DATA_AFTER_END = -3,
        EMB_STATUS_NO_END = -4, // the words run out before the end command
        EMB_STATUS_BAD_JUMP = -5, // a jump or colour change is followed by a command
    };

    CEmbData();
    ~CEmbData() override;

    CEmbData* AsData() override;
    int GetStitchCount() const override;
    int GetLayerCount() const override;
    RECT CalcRect(int angle, BOOL flipV, BOOL flipH, int scale) const override;
    RECT CalcExtents(int angle, BOOL flipV, BOOL flipH, int scale) const override;
    void UpdateExtents() override;

    virtual bool IsCompData() const;
    virtual CEmbCompData* AsCompData();
    // The lettering thread: a palette row, or a custom thread. Plain data has neither.
    virtual bool GetPaletteIndex(int* index) const;
    virtual bool GetCustomThread(tagColorData* thread) const;

    const CEmbCompData* AsCompData() const { return const_cast<CEmbData*>(this)->AsCompData(); }

    // Checks the words against the blocks, records each block's first word and start, stores
    // the status and, on success, recomputes the extents.
    bool Validate();
    // Makes the design's centre the origin of its words and moves the node by the shift.
    bool Recenter();
    // The jump words for a move of (dx, dy); returns their number. They are written only when
    // out has room for all of them (an empty span only counts).
    static int EncodeJump(std::span<WORD> out, int dx, int dy);

    // A copy of src's placement, blocks, words and design mark, validated.
    bool Copy(const CEmbData& src);
    // Takes over the colours and placement of the node that this converted design replaces.
    bool InheritPlacement(const CEmbData& old);
    // Gives every "Any" block the palette row; nothing for an index outside 0..78.
    void ReplaceAnyColor(int paletteIndex);
    bool AreAllColorsLight() const;

    // count default blocks in place of the old ones.
    bool AllocLayers(int count);
    // count zeroed words in place of the old ones; status 0, extents dirty. False below 1.
    bool AllocStitches(int count);
    // The same, with the words left unset for a caller that writes every one of them.
    bool AllocStitchesToFill(int count);
    void Clear();

    std::span<const CLayerInfo> Layers() const { return m_layers; }
    std::span<CLayerInfo> Layers() { return m_layers; }
    std::span<const WORD> Words() const { return m_words; }
    std::span<WORD> Words() { return m_words; }
    status_code GetStatus() const { return m_status; }
    bool IsUsable() const { return m_status >= EMB_STATUS_JUMP_START; }
    std::int32_t GetDesignMark() const { return m_designMark; }
    void SetDesignMark(std::int32_t mark) { m_designMark = mark; }

private:
    // A lettering node's own thread written into a block: its palette index with the custom
    // flag cleared, or its custom thread with palette index 1 and the flag set. False when it
    // has neither (the block is unchanged).
    static bool TakeLetteringThread(const CEmbData& lettering, CLayerInfo& block);

    // Allocates count words in place of the old ones, zeroed or left unset.
    bool ReplaceStitches(int count, bool zeroed);

    std::vector<CLayerInfo> m_layers;
    WordBuffer m_words;
    status_code m_status = EMB_STATUS_EMPTY;
    std::int32_t m_designMark = 0;
};
