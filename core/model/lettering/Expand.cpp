/*
 * Runs one expansion of lettering: checks the caller's parameters, measures each glyph in output
 * units, lays the lines out and collects the resulting stitch words. Expand drives the steps in a
 * fixed order: clear the work state, allocate the output, take the parameters, set up the layout,
 * generate. Each step reads members that the earlier ones filled, and a failing step ends the run
 * with its own code. The words pass through PutWord into one buffer of fixed size, which GetWords
 * then exposes without copying.
 */
#include "model/lettering/Expand.h"

#include "model/lettering/GlyphRecord.h"

#include <cmath>
#include <new>

namespace {

// The finite test comes first in meaning too: it refuses NaN and both infinities, while the limit
// itself is still accepted, so 1e6 passes and 1000001 does not. Negative values pass within the
// same range.
bool IsUsable(double value)
{
    return std::isfinite(value) && std::fabs(value) <= EXPAND_VALUE_LIMIT;
}

} // namespace

// The position in this table is the layout code minus 1, so entries must stay in code order. Code
// 6, for example, takes entry 5: rows that start at x = 0, with the block centred vertically and
// one quarter turn clockwise. Within a turn, rows vary the down anchor first, while columns vary
// the across anchor first.
const CExpand::tagLayout CExpand::LAYOUTS[EXPAND_LAYOUT_LAST] = {
    // 1..16: rows, by quarter turns; each turn has four line alignments.
    { Family::Rows, Anchor::Start, Anchor::Start, 0, false },
    { Family::Rows, Anchor::Start, Anchor::Centre, 0, false },
    { Family::Rows, Anchor::Centre, Anchor::Start, 0, false },
    { Family::Rows, Anchor::Centre, Anchor::Centre, 0, false },
    { Family::Rows, Anchor::Start, Anchor::Start, 1, false },
    { Family::Rows, Anchor::Start, Anchor::Centre, 1, false },
    { Family::Rows, Anchor::Centre, Anchor::Start, 1, false },
    { Family::Rows, Anchor::Centre, Anchor::Centre, 1, false },
    { Family::Rows, Anchor::Start, Anchor::Start, 2, false },
    { Family::Rows, Anchor::Start, Anchor::Centre, 2, false },
    { Family::Rows, Anchor::Centre, Anchor::Start, 2, false },
    { Family::Rows, Anchor::Centre, Anchor::Centre, 2, false },
    { Family::Rows, Anchor::Start, Anchor::Start, 3, false },
    { Family::Rows, Anchor::Start, Anchor::Centre, 3, false },
    { Family::Rows, Anchor::Centre, Anchor::Start, 3, false },
    { Family::Rows, Anchor::Centre, Anchor::Centre, 3, false },
    // 17..32: columns, the same way.
    { Family::Columns, Anchor::Start, Anchor::Start, 0, false },
    { Family::Columns, Anchor::Centre, Anchor::Start, 0, false },
    { Family::Columns, Anchor::Start, Anchor::Centre, 0, false },
    { Family::Columns, Anchor::Centre, Anchor::Centre, 0, false },
    { Family::Columns, Anchor::Start, Anchor::Start, 1, false },
    { Family::Columns, Anchor::Centre, Anchor::Start, 1, false },
    { Family::Columns, Anchor::Start, Anchor::Centre, 1, false },
    { Family::Columns, Anchor::Centre, Anchor::Centre, 1, false },
    { Family::Columns, Anchor::Start, Anchor::Start, 2, false },
    { Family::Columns, Anchor::Centre, Anchor::Start, 2, false },
    { Family::Columns, Anchor::Start, Anchor::Centre, 2, false },
    { Family::Columns, Anchor::Centre, Anchor::Centre, 2, false },
    { Family::Columns, Anchor::Start, Anchor::Start, 3, false },
    { Family::Columns, Anchor::Centre, Anchor::Start, 3, false },
    { Family::Columns, Anchor::Start, Anchor::Centre, 3, false },
    { Family::Columns, Anchor::Centre, Anchor::Centre, 3, false },
    // 33..40: arcs; the arc turns each glyph.
    { Family::ArcOutside, Anchor::Centre, Anchor::Start, 0, true },
    { Family::ArcOutside, Anchor::Centre, Anchor::Centre, 0, true },
    { Family::ArcOutside, Anchor::Centre, Anchor::Start, 0, false },
    { Family::ArcOutside, Anchor::Centre, Anchor::Centre, 0, false },
    { Family::ArcInside, Anchor::Centre, Anchor::Start, 0, true },
    { Family::ArcInside, Anchor::Centre, Anchor::Centre, 0, true },
    { Family::ArcInside, Anchor::Centre, Anchor::Start, 0, false },
    { Family::ArcInside, Anchor::Centre, Anchor::Centre, 0, false },
    // 41..48: rows that end at x = 0, by quarter turns.
    { Family::Rows, Anchor::End, Anchor::Start, 0, false },
    { Family::Rows, Anchor::End, Anchor::Centre, 0, false },
    { Family::Rows, Anchor::End, Anchor::Start, 1, false },
    { Family::Rows, Anchor::End, Anchor::Centre, 1, false },
    { Family::Rows, Anchor::End, Anchor::Start, 2, false },
    { Family::Rows, Anchor::End, Anchor::Centre, 2, false },
    { Family::Rows, Anchor::End, Anchor::Start, 3, false },
    { Family::Rows, Anchor::End, Anchor::Centre, 3, false },
};

CExpand::CExpand() = default;
CExpand::~CExpand() = default;

// Negative codes report a failure and EXPAND_OK is 0. A null param returns before anything is
// cleared, so GetWords then still shows the words of the run before.
int CExpand::Expand(const tagExpandParam* param)
{
    if (!param)
        return EXPAND_NO_PARAM;
    ClearWork();
    if (!AllocOutput())
        return EXPAND_NO_MEMORY;
    if (const int taken = TakeParams(*param); taken != EXPAND_OK)
        return taken;
    if (const int setup = Setup(); setup != EXPAND_OK)
        return setup;
    // The result is held back rather than returned at once, so that a failed generation also
    // passes through the clearing below.
    const bool generated = Generate();
    // The glyph bytes belong to the caller.
    for (tagLine& line : m_lines) {
        for (tagGlyph& glyph : line.glyphs)
            glyph.data = {};
    }
    m_glyph = nullptr;
    m_stroke = platform::ByteReader({});
    // A bad glyph takes precedence over an overflow when both happened in the same run.
    if (!generated)
        return EXPAND_BAD_GLYPH;
    return m_overflow ? EXPAND_OVERFLOW : EXPAND_OK;
}

// m_count is in bytes and the span is in words, hence the division by 2. The span covers only what
// was written, not the zero-filled rest of the buffer.
std::span<const WORD> CExpand::GetWords() const
{
    return { m_output.data(), m_count / 2 };
}

// Puts the parameters, layout, pen and emitter back to their starting values, so that nothing from
// an earlier run leaks into this one. The cosines become 1 and the sines 0, which means no
// rotation. The output buffer and its counters are left to AllocOutput.
void CExpand::ClearWork()
{
    m_code = 0;
    m_layout = {};
    m_lineGap = m_arcRadius = m_startAngle = m_spacing = m_satinSpacing = 0;
    m_directionX = m_directionY = 0;
    m_lineCount = 0;
    for (tagLine& line : m_lines)
        line = tagLine {};
    m_cos = 1;
    m_sin = 0;
    m_radius = 0;
    m_shiftX = m_shiftY = 0;
    m_line = m_index = 0;
    m_glyph = nullptr;
    m_penX = m_penY = m_penAngle = 0;
    m_glyphCos = 1;
    m_glyphSin = 0;
    m_reference = {};
    m_stroke = platform::ByteReader({});
    m_command = 0;
    for (tagSegmentPoint& point : m_points)
        point = {};
    m_firstNew = m_newCount = 0;
    m_end = {};
    m_skipFirst = m_skipLast = false;
    m_lastCommand = 0;
    m_needleX = m_needleY = 0;
    m_splitCounter = 0;
    m_splitMode = m_thresholdFlag = false;
}

// Replaces the buffer with a fresh one, so a span taken from GetWords before this call must not be
// used afterwards. The capacity stays 0 until the allocation has succeeded, which makes PutWord
// refuse words if it fails.
bool CExpand::AllocOutput()
{
    m_output = {};
    m_capacity = m_count = 0;
    m_overflow = false;
    try {
        m_output = std::vector<WORD>(EXPAND_OUTPUT_WORDS); // zero-filled
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_capacity = EXPAND_OUTPUT_BYTES;
    return true;
}

// Stops at the first unusable value, possibly with some members already set; Expand then returns
// without using them. The glyph spans are stored as they are, so the caller's bytes must stay
// alive until Expand returns.
int CExpand::TakeParams(const tagExpandParam& param)
{
    if (param.layoutCode < EXPAND_LAYOUT_FIRST || param.layoutCode > EXPAND_LAYOUT_LAST)
        return EXPAND_BAD_PARAM;
    m_code = param.layoutCode;
    m_layout = LAYOUTS[m_code - 1];
    // Setup divides by the length of this vector, which would be 0 here.
    if (param.directionX == 0 && param.directionY == 0)
        return EXPAND_BAD_PARAM;
    if (!IsUsable(param.lineGap) || !IsUsable(param.spacing) || !IsUsable(param.xScale)
        || !IsUsable(param.yScale) || !IsUsable(param.satinSpacing) || !(param.satinSpacing > 0))
        return EXPAND_BAD_PARAM;
    // A straight layout never reads the arc's radius or angle, whatever a design file holds.
    if (IsArc() && (!IsUsable(param.arcRadius) || !IsUsable(param.startAngle)))
        return EXPAND_BAD_PARAM;

    m_lineGap = param.lineGap;
    m_arcRadius = IsArc() ? param.arcRadius : 0;
    m_startAngle = IsArc() ? param.startAngle : 0;
    m_spacing = param.spacing;
    m_satinSpacing = param.satinSpacing;
    m_directionX = param.directionX;
    m_directionY = param.directionY;

    // Counts, sizes and glyphs of the second line are checked only when that line is in use.
    m_lineCount = param.hasSecondLine ? 2 : 1;
    for (int l = 0; l < m_lineCount; ++l) {
        const int count = param.glyphCount[l];
        if (count < 0 || count > EXPAND_MAX_GLYPHS)
            return EXPAND_BAD_PARAM;
        tagLine& line = m_lines[l];
        for (int i = 0; i < count; ++i) {
            const double size = param.sizes[l][i];
            const double extraGap = l == 0 ? param.extraGaps[i] : 0; // the second line has none
            if (!IsUsable(size) || !IsUsable(extraGap))
                return EXPAND_BAD_PARAM;
            const std::span<const BYTE> data = param.glyphs[l][i];
            tagGlyphHeader header;
            // Blank glyphs must pass as well, since their advance still moves the pen.
            if (!IsGlyphComplete(data) || !ReadGlyphHeader(data, header))
                return EXPAND_BAD_GLYPH;
            tagGlyph& glyph = line.glyphs[i];
            glyph.data = data;
            // The size is a per cent value and the scale a factor: xScale 1.5 with size 80 gives
            // 1.2 output units per font unit.
            glyph.sx = param.xScale * size / 100;
            glyph.sy = param.yScale * size / 100;
            glyph.advance = header.advance * glyph.sx;
            glyph.left = header.leftExtent * glyph.sx;
            glyph.right = header.rightExtent * glyph.sx;
            glyph.height = header.height * glyph.sy;
            glyph.low = header.lowerPart * glyph.sy;
            // The cell runs from -left to advance + right, and this is its middle. With advance
            // 100, left 10 and right 20 it spans -10 to 120, so the centre is 55.
            glyph.centre = (glyph.advance - glyph.left + glyph.right) / 2;
            glyph.extraGap = extraGap;
            glyph.threshold = header.threshold;
            glyph.blank = header.IsBlank();
            glyph.wide = header.HasWideCoordinates();
        }
        line.count = count;
    }
    return EXPAND_OK;
}

bool CExpand::IsArc() const
{
    return m_layout.family == Family::ArcOutside || m_layout.family == Family::ArcInside;
}

// Tells whether each glyph is centred in the height of its line's tallest one. Columns are left
// out because their down anchor centres a whole column instead.
bool CExpand::IsRaised() const
{
    return m_layout.family != Family::Columns && m_layout.down == Anchor::Centre;
}

// Sizes are counted in bytes, two for each word. The last word goes in at m_count 409598; at
// 409600 the next one is refused and the flag stays set for the rest of the run.
void CExpand::PutWord(WORD word)
{
    // Once a word has been refused, nothing after it is written.
    if (m_overflow || m_count + 1 > m_capacity) {
        m_overflow = true;
        return;
    }
    m_output[m_count / 2] = word;
    m_count += 2;
}
