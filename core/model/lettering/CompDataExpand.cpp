// Making a lettering object's stitches: the engine's parameters from the object, the engine's
// words into the stitch data, and the arc radius measured on the straight layout.

#include "model/lettering/EmbCompData.h"

#include "model/lettering/Expand.h"
#include "model/stitch/Angle.h"
#include "model/stitch/WordCursor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

static_assert(LETTERING_MAX_CHARS <= EXPAND_MAX_GLYPHS);

namespace {

// The words without the jumps of length 0 (a leading one is kept), up to and including the
// end command; put receives each word kept.
template <class Put>
void WalkWithoutEmptyJumps(std::span<const WORD> words, Put put)
{
    CWordCursor cursor(words);
    while (!cursor.AtEnd()) {
        const bool first = cursor.Position() == 0;
        const WORD word = cursor.Take();
        if (!IsCommand(word)) {
            put(word);
            continue;
        }
        if (CommandCode(word) == STITCH_CMD_END || cursor.AtEnd()) {
            put(word);
            return;
        }
        const WORD move = cursor.Take();
        if (IsJump(word) && move == MakeMove(0, 0) && !first)
            continue;
        put(word);
        put(move);
    }
}

// The width of the text as the engine sewed it: along y for a base line that runs down.
double MeasuredWidth(std::span<const WORD> words, bool alongY)
{
    CWordCursor cursor(words);
    std::int64_t x = 0;
    std::int64_t y = 0;
    while (!cursor.AtEnd() && IsJump(cursor.Peek())) {
        cursor.Take();
        if (cursor.AtEnd())
            break;
        const WORD move = cursor.Take();
        x += MoveX(move);
        y += MoveY(move);
    }
    std::int64_t minX = x, maxX = x, minY = y, maxY = y;
    while (!cursor.AtEnd()) {
        WORD word = cursor.Take();
        if (IsCommand(word)) {
            // A command's move word moves the needle too.
            if (CommandCode(word) == STITCH_CMD_END || cursor.AtEnd())
                break;
            word = cursor.Take();
        }
        x += MoveX(word);
        y += MoveY(word);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return double(alongY ? maxY - minY : maxX - minX);
}

} // namespace

bool CEmbCompData::IsTwoLineMode() const
{
    return (m_kind == LETTERING_KIND_TWO_LETTERS || m_kind == LETTERING_KIND_THREE_LETTERS)
        && m_lineMode == LETTERING_LINE_MODE_TWO_LINES;
}

void CEmbCompData::FillParams(tagExpandParam& param, std::int32_t layoutId, double startAngle) const
{
    // A layout id from a file that does not fit the engine's field is no layout, which the
    // engine refuses.
    param.layoutCode = layoutId >= EXPAND_LAYOUT_FIRST && layoutId <= EXPAND_LAYOUT_LAST ? std::int16_t(layoutId) : 0;
    param.lineGap = m_gapFactor * m_yScale;
    param.arcRadius = m_arcRadius;
    param.startAngle = startAngle;
    param.spacing = m_spacing;
    param.xScale = m_xScale;
    param.yScale = m_yScale;
    param.directionX = m_directionX;
    param.directionY = m_directionY;
    param.satinSpacing = m_satinSpacing;

    // Two lines: the first character (a monogram frame) alone on the first line, the others on
    // the second, which has no extra gaps.
    const bool twoLines = IsTwoLineMode();
    const std::size_t laidOut = std::min<std::size_t>(m_chars.size(), LETTERING_MAX_CHARS);
    for (std::size_t i = 0; i < laidOut; ++i) {
        const CEmbCompChar& c = m_chars[i];
        const int line = twoLines && i > 0 ? 1 : 0;
        const int slot = param.glyphCount[line]++;
        param.glyphs[line][slot] = c.GlyphData();
        param.sizes[line][slot] = c.m_sizeFactor;
        if (line == 0)
            param.extraGaps[slot] = c.m_extraGap;
    }
    param.hasSecondLine = twoLines;
}

CLayerInfo CEmbCompData::MakeBlock() const
{
    CLayerInfo block;
    if (m_paletteIndex == LETTERING_PALETTE_CUSTOM) {
        block.m_paletteIndex = 1;
        block.m_custom = true;
        block.m_customThread = m_customThread;
    } else {
        block.m_paletteIndex = m_paletteIndex;
    }
    block.m_blockType = m_kind == LETTERING_KIND_BLOCK_TYPE_17 ? BLOCK_TYPE_LETTERING : BLOCK_TYPE_NORMAL;
    return block;
}

bool CEmbCompData::Expand()
{
    if (m_chars.empty()) {
        Clear();
        return true;
    }
    tagExpandParam param;
    FillParams(param, m_layoutId, m_startAngle);
    CExpand engine;
    if (engine.Expand(&param) != EXPAND_OK)
        return false;

    // Made and validated aside, so that words that fail validation (a glyph's colour change
    // opens a block that the object does not have) leave the previous stitches in place.
    CEmbCompData made;
    made.CopyPlacement(*this);
    if (!made.AllocLayers(1))
        return false;
    made.Layers()[0] = MakeBlock();
    if (!made.CopyWithoutEmptyJumps(engine.GetWords()) || !made.Validate())
        return false;
    return CEmbData::Copy(made);
}

bool CEmbCompData::CopyWithoutEmptyJumps(std::span<const WORD> words)
{
    std::size_t count = 0;
    WalkWithoutEmptyJumps(words, [&count](WORD) { ++count; });
    if (count > std::size_t(INT32_MAX) || !AllocStitches(int(count)))
        return false;
    const std::span<WORD> out = Words();
    std::size_t at = 0;
    WalkWithoutEmptyJumps(words, [&](WORD word) { out[at++] = word; });
    return true;
}

void CEmbCompData::CalcArcRadius()
{
    // A straight layout never reads the radius: with arc 0 it keeps its value.
    if (m_kind != LETTERING_KIND_TEXT || m_chars.empty() || m_arc == 0)
        return;
    tagExpandParam param;
    FillParams(param, m_savedLayoutId, 0);
    CExpand engine;
    if (engine.Expand(&param) != EXPAND_OK)
        return;
    const bool alongY = m_directionX == 0 && m_directionY == -1;
    const double width = MeasuredWidth(engine.GetWords(), alongY);
    m_arcRadius = width / DegreesToRadians(double(std::abs(m_arc)) * LETTERING_ARC_DEGREES);
}
