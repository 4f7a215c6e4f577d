#pragma once
// Flattening: the placed nodes of a document, in sewing order, become one stitch stream in
// hoop coordinates.

#include "model/stitch/LayerInfo.h"
#include "model/stitch/StitchWord.h"

#include <cstdint>
#include <span>
#include <vector>

class CEmbData;
class CEmbNode;

// The most words a flattened design may hold. Far beyond any design a document accepts; it
// only stops absurd placements or scales from allocating without bound.
constexpr std::int64_t CONVERT_WORD_LIMIT = std::int64_t(1) << 24;

class CEmbConvert {
public:
    virtual ~CEmbConvert() = default;

    // Flattens the nodes (groups contribute their children, recursively) into target, which
    // is reset to the origin, untransformed, and validated. Nodes that are not usable
    // contribute nothing. False when nothing was produced, the result is too large, an
    // allocation fails or the validation fails.
    bool Convert(CEmbData& target, std::span<const CEmbNode* const> nodes);

private:
    void ConvertNode(const CEmbNode& node);
    void ConvertData(const CEmbData& data);
    void AppendBlock(const CLayerInfo& block);

    // Emit the move from the last position to (x, y), which becomes the last position: as a
    // stitch (split when long), or as a jump run of the given number of pieces.
    void EmitStitch(std::int32_t x, std::int32_t y)
    {
        // Most stitches fit one word; this path is the bulk of the work.
        const std::int64_t dx = x - m_lastX;
        const std::int64_t dy = y - m_lastY;
        m_lastX = x;
        m_lastY = y;
        if (dx < -STITCH_MAX_MOVE || dx > STITCH_MAX_MOVE || dy < -STITCH_MAX_MOVE || dy > STITCH_MAX_MOVE)
            EmitLongStitch(dx, dy);
        else if (Room(1))
            Put(MakeMove(int(dx), int(dy)));
    }
    void EmitLongStitch(std::int64_t dx, std::int64_t dy);
    void EmitJumpRun(std::int32_t x, std::int32_t y, std::int64_t pieces, bool stitchFollows);

    void Put(WORD word) { m_words.push_back(word); }
    // Whether count more words keep the result within its limit; marks the conversion failed
    // when not.
    bool Room(std::int64_t count)
    {
        if (std::int64_t(m_words.size()) + count <= CONVERT_WORD_LIMIT)
            return true;
        m_failed = true;
        return false;
    }

    std::vector<CLayerInfo> m_blocks;
    std::vector<WORD> m_words;
    std::int64_t m_lastX = 0;
    std::int64_t m_lastY = 0;
    bool m_failed = false;
};
