// The set-up of an expansion: measuring and placing every glyph, the arc checks and the
// alignment of the lines; and the placement of a glyph's points in the design plane.

#include "model/lettering/Expand.h"

#include <algorithm>
#include <cmath>

namespace {

// An empty box or span starts at +EMPTY_EDGE (left, bottom) and -EMPTY_EDGE (right, top), so
// that its first point sets every edge.
constexpr double EMPTY_EDGE = 1.7e308;
constexpr double ARC_MIN_RADIUS = 10.0; // 1 mm from the centre
// Slightly below 2 pi (6.283185...), so a line that closes the full circle is already refused.
constexpr double ARC_MAX_SPAN = 6.28318;

} // namespace

// Works in dependent steps: the maxima of each line give the gaps, the gaps give the arc radius,
// the radius gives the angles in PlaceLines, and the boxes found there give Align its origins.
int CExpand::Setup()
{
    // The products are formed in double because the square of a large 32-bit value would overflow
    // an integer. Direction (3, 4) has length 5, giving cosine 0.6 and sine 0.8.
    const double length = std::sqrt(double(m_directionX) * m_directionX + double(m_directionY) * m_directionY);
    m_cos = m_directionX / length;
    m_sin = m_directionY / length;

    // These become the first and last lines that hold a glyph which is not blank; -1 means none
    // was found.
    int first = -1;
    int last = -1;
    for (int l = 0; l < m_lineCount; ++l) {
        tagLine& line = m_lines[l];
        for (int i = 0; i < line.count; ++i) {
            const tagGlyph& glyph = line.glyphs[i];
            if (glyph.blank)
                continue;
            const double width = glyph.advance + glyph.left + glyph.right;
            // True until the line's first glyph that is not blank has been seen, as last still
            // names an earlier line or -1. That glyph seeds the maxima, so negative measures are
            // not lost against a starting 0.
            const bool firstOfLine = last != l;
            line.maxWidth = firstOfLine ? width : std::max(line.maxWidth, width);
            line.maxHeight = firstOfLine ? glyph.height : std::max(line.maxHeight, glyph.height);
            line.maxLow = firstOfLine ? glyph.low : std::max(line.maxLow, glyph.low);
            if (first < 0)
                first = l;
            last = l;
        }
    }
    if (first < 0)
        return EXPAND_NO_GLYPHS;

    double offset = 0;
    for (int l = 0; l < m_lineCount; ++l) {
        tagLine& line = m_lines[l];
        line.offset = offset;
        if (l + 1 >= m_lineCount)
            break;
        const tagLine& next = m_lines[l + 1];
        switch (m_layout.family) {
        case Family::Rows:
        case Family::ArcOutside:
            line.gap = next.maxHeight + m_lineGap;
            break;
        case Family::ArcInside:
            line.gap = m_lineGap;
            break;
        case Family::Columns:
            // Column gaps run from axis to axis: widths 40 and 60 with a line gap of 10 give 20 +
            // 10 + 30 = 60.
            line.gap = line.maxWidth / 2 + m_lineGap + next.maxWidth / 2;
            break;
        }
        offset += line.gap;
    }

    if (IsArc()) {
        // The start angle is measured from the top of the circle, so sine gives x and cosine gives
        // y: angle 0 yields (0, radius).
        m_shiftX = m_arcRadius * std::sin(m_startAngle);
        m_shiftY = m_arcRadius * std::cos(m_startAngle);
        m_radius = ReferenceRadius(first, last);
        double running = m_radius;
        double nearest = running;
        for (int l = first; l <= last; ++l) {
            // Outside the circle, a glyph's lower part points at the centre and uses up radius. A
            // base line at 50 with a lower part of 45 leaves 5, which is below the minimum of 10.
            const double reach = m_layout.family == Family::ArcOutside ? running - m_lines[l].maxLow : running;
            nearest = l == first ? reach : std::min(nearest, reach);
            running -= m_lines[l].gap;
        }
        if (nearest < ARC_MIN_RADIUS)
            return EXPAND_ARC_TOO_TIGHT;
    }

    if (const int placed = PlaceLines(); placed != EXPAND_OK)
        return placed;
    Align();
    return EXPAND_OK;
}

// Gives the base-line radius of the first line in use. With Anchor::Start and a positive gap, the
// later line lands on the base circle. When centred, radius 300, height 60 and a gap of 80 give
// 300 + 70 - 60 = 310: the lines then reach from 230 to 370 outside the circle, with 300 in the
// middle.
double CExpand::ReferenceRadius(int first, int last) const
{
    double gaps = 0;
    for (int l = first; l < last; ++l)
        gaps += m_lines[l].gap;
    const double firstHeight = m_lines[first].maxHeight;
    if (m_layout.down == Anchor::Start)
        return first < last && m_lines[first].gap > 0 ? m_arcRadius + gaps : m_arcRadius;
    if (first == last)
        return m_arcRadius - firstHeight / 2;
    return m_arcRadius + (gaps + firstHeight) / 2 - firstHeight;
}

// Walks a pen along each line as yet unaligned and records the line's box and, on arcs, its
// angles. A line without visible glyphs keeps its inverted box, which the minima and maxima in
// Align ignore.
int CExpand::PlaceLines()
{
    for (int l = 0; l < m_lineCount; ++l) {
        tagLine& line = m_lines[l];
        line.left = line.bottom = line.spanMin = EMPTY_EDGE;
        line.right = line.top = line.spanMax = -EMPTY_EDGE;
        if (line.count == 0)
            continue;
        const double r = m_radius - line.offset;
        double penX = 0;
        // A column's pen starts one glyph height down, so that the first glyph's top lies at y =
        // 0.
        double penY = m_layout.family == Family::Columns ? -line.glyphs[0].height : 0;
        double penAngle = 0;
        for (int i = 0; i < line.count; ++i) {
            const tagGlyph& glyph = line.glyphs[i];
            if (!glyph.blank) {
                // The box covers the cell above the base line only; the lower part is not counted.
                const double cornersX[2] = { -glyph.left, glyph.advance + glyph.right };
                const double cornersY[2] = { 0, glyph.height };
                for (const double cx : cornersX) {
                    for (const double cy : cornersY) {
                        double x;
                        double y;
                        if (m_layout.family == Family::Columns) {
                            x = cx - glyph.centre - line.offset;
                            y = cy + penY;
                        } else {
                            x = penX + cx;
                            y = IsRaised() ? cy + (line.maxHeight - glyph.height) / 2 - line.offset : cy - line.offset;
                        }
                        line.left = std::min(line.left, x);
                        line.right = std::max(line.right, x);
                        line.bottom = std::min(line.bottom, y);
                        line.top = std::max(line.top, y);
                    }
                }
                if (IsArc()) {
                    // Angles as seen from the circle's centre: a cell 60 wide at radius 300 has a
                    // half angle of atan(30 / 300), about 0.0997. Text runs clockwise, so moving
                    // along the line subtracts from the angle.
                    const double half = std::atan2((glyph.advance + glyph.left + glyph.right) / 2, r);
                    const double middle = penAngle - std::atan2(glyph.centre, r);
                    line.spanMin = std::min(line.spanMin, middle - half);
                    line.spanMax = std::max(line.spanMax, middle + half);
                    if (line.spanMax - line.spanMin > ARC_MAX_SPAN)
                        return EXPAND_ARC_TOO_LONG;
                }
            }
            // A blank glyph advances by its own advance only.
            const double gap = glyph.blank ? 0 : glyph.extraGap + m_spacing;
            switch (m_layout.family) {
            case Family::Rows:
                penX += glyph.advance + gap;
                break;
            case Family::Columns:
                // The pen drops to the next glyph's base line: a lower part of 5, a next height of
                // 40 and a gap of 3 move it down by 48. After the last glyph no height is added.
                penY -= glyph.low + (i + 1 < line.count ? line.glyphs[i + 1].height : 0) + gap;
                break;
            case Family::ArcOutside:
            case Family::ArcInside:
                penX += glyph.advance + gap;
                // The advance and the gap are turned into angles separately, each as a straight
                // piece whose middle touches the circle. An advance of 60 at radius 300 turns the
                // pen by about 0.199 radians.
                penAngle -= 2 * std::atan2(glyph.advance / 2, r) + 2 * std::atan2(gap / 2, r);
                break;
            }
        }
    }
    return EXPAND_OK;
}

// Turns the boxes into one origin per line, which PlacePoint adds to each point. The first line's
// origin carries the alignment of the whole block, and the second follows from it by the gap.
void CExpand::Align()
{
    double blockLeft = EMPTY_EDGE;
    double blockRight = -EMPTY_EDGE;
    double blockBottom = EMPTY_EDGE;
    double blockTop = -EMPTY_EDGE;
    for (int l = 0; l < m_lineCount; ++l) {
        blockLeft = std::min(blockLeft, m_lines[l].left);
        blockRight = std::max(blockRight, m_lines[l].right);
        blockBottom = std::min(blockBottom, m_lines[l].bottom);
        blockTop = std::max(blockTop, m_lines[l].top);
    }

    for (int l = 0; l < m_lineCount; ++l) {
        tagLine& line = m_lines[l];
        const tagLine* before = l > 0 ? &m_lines[l - 1] : nullptr;
        switch (m_layout.family) {
        case Family::Rows:
            switch (m_layout.across) {
            case Anchor::Start:
                line.originX = -line.left;
                break;
            case Anchor::Centre:
                line.originX = -(line.left + line.right) / 2;
                break;
            case Anchor::End:
                line.originX = -line.right;
                break;
            }
            // Two centred rows 60 high with a gap of 80 have boxes 0 to 60 and -80 to -20. The
            // block's middle is -10, so the origins are 10 and -70 and the text fills -70 to 70.
            if (before)
                line.originY = before->originY - before->gap;
            else
                line.originY = m_layout.down == Anchor::Start ? 0 : -(blockBottom + blockTop) / 2;
            break;
        case Family::Columns:
            if (before)
                line.originX = before->originX - before->gap;
            else
                line.originX = m_layout.across == Anchor::Start ? 0 : -(blockLeft + blockRight) / 2;
            // Each column is aligned by its own box, so columns of different length still share a
            // top or a middle.
            line.originY = m_layout.down == Anchor::Start ? -line.top : -(line.bottom + line.top) / 2;
            break;
        case Family::ArcOutside:
        case Family::ArcInside:
            // The x origin of an arc line is an angle; its y origin a distance from the circle.
            line.originX = -(line.spanMin + line.spanMax) / 2;
            if (before)
                line.originY = before->originY - before->gap;
            else
                line.originY = m_layout.down == Anchor::Start ? -blockBottom : -(blockBottom + blockTop) / 2;
            break;
        }
    }
}

// Maps a scaled glyph point to the design plane: layout position first, then quarter turns, then
// the base line's direction. m_glyph must be set, and the line, pen and reference point must
// belong to that glyph.
tagExpandPoint CExpand::PlacePoint(const tagExpandPoint& p) const
{
    const tagGlyph& glyph = *m_glyph;
    const tagLine& line = m_lines[m_line];
    // Has to match the raise used for the boxes in PlaceLines, or the alignment would be off.
    const double raise = IsRaised() ? (line.maxHeight - glyph.height) / 2 : 0;
    double x = 0;
    double y = 0;
    switch (m_layout.family) {
    case Family::Rows:
        x = m_penX + p.x - m_reference.x + line.originX;
        y = p.y - m_reference.y + line.originY + raise;
        break;
    case Family::Columns:
        x = p.x - glyph.centre - m_reference.x + line.originX;
        y = m_penY + p.y - m_reference.y + line.originY;
        break;
    case Family::ArcOutside:
    case Family::ArcInside: {
        // Inside, both axes are negated, which is a half turn and not a mirror image. At a base
        // radius of 300, a point 10 along and 20 up lies at (10, 320) outside and (-10, 280)
        // inside, before the glyph's rotation.
        const bool inside = m_layout.family == Family::ArcInside;
        const double along = p.x - glyph.centre - m_reference.x;
        const double up = p.y - m_reference.y;
        const double u = inside ? -along : along;
        const double v = inside ? line.originY + m_arcRadius + raise - up : line.originY + m_arcRadius + raise + up;
        // The circle's centre is the origin here, so this rotation carries the glyph along the
        // circle and tilts it at once.
        x = u * m_glyphCos - v * m_glyphSin;
        y = u * m_glyphSin + v * m_glyphCos;
        if (m_layout.shifted) {
            x -= m_shiftX;
            y -= m_shiftY;
        }
        break;
    }
    }

    // Quarter turns swap and negate coordinates, which adds no rounding: one turn takes (10, 5) to
    // (5, -10).
    double turnedX = x;
    double turnedY = y;
    switch (m_layout.turn) {
    case 1: // a quarter turn clockwise
        turnedX = y;
        turnedY = -x;
        break;
    case 2:
        turnedX = -x;
        turnedY = -y;
        break;
    case 3: // a quarter turn counter-clockwise
        turnedX = -y;
        turnedY = x;
        break;
    default:
        break;
    }
    // Rotates about the origin, so the aligned anchor stays in place. With direction (3, 4), the
    // point (10, 0) goes to (6, 8).
    return { turnedX * m_cos - turnedY * m_sin, turnedY * m_cos + turnedX * m_sin };
}
