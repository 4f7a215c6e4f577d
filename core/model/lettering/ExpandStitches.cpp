// Stitch generation, second half: turning segments into stitch words. Every stitch and jump
// is the difference between the new integer position and the needle; none leaves -127..127.

#include "model/lettering/Expand.h"

#include "model/lettering/GlyphCommands.h"
#include "model/stitch/StitchWord.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double RUNNING_STEP = 20.0; // running stitches of at most 2 mm
constexpr int SATIN_SPLIT_LENGTH = 30; // in split mode, or for a glyph above its threshold
// No reachable point lies this far out: 204800 words of 127 cannot get there.
constexpr double COORD_LIMIT = double(1 << 28);
// More steps than the buffer has words always overflow it.
constexpr std::int32_t STEP_LIMIT = std::int32_t(EXPAND_OUTPUT_WORDS) + 2;
// The first move of a jump run must not have this magnitude (it marks a split long stitch).
constexpr std::int32_t LONG_MARK = STITCH_LONG_MARK;
constexpr std::int32_t LONG_MARK_SAFE = STITCH_LONG_MARK - 1;

tagExpandPoint ArcPoint(const tagExpandArc& arc, const tagExpandPoint& start, double angle)
{
    const double dx = start.x - arc.centre.x;
    const double dy = start.y - arc.centre.y;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return { arc.centre.x + dx * c - dy * s, arc.centre.y + dx * s + dy * c };
}

double Distance(const tagExpandPoint& a, const tagExpandPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

std::int32_t SignOf(std::int32_t value)
{
    return value < 0 ? -1 : 1;
}

// A component of the first of the two jumps that stand for a jump of 119: 118 with its sign
// for 119, else scaled by 118 / 119; a scaled 121 would be 119 itself, and is held at 118.
std::int32_t GuardedPart(std::int32_t d)
{
    const std::int32_t scaled = std::abs(d) == LONG_MARK ? SignOf(d) * LONG_MARK_SAFE : d * LONG_MARK_SAFE / LONG_MARK;
    return std::abs(scaled) == LONG_MARK ? SignOf(d) * LONG_MARK_SAFE : scaled;
}

} // namespace

int CExpand::EmitSegment()
{
    switch (m_command) {
    case GLYPH_CMD_END:
        return 1;
    case GLYPH_CMD_COLOR:
        PutWord(MakeCommand(STITCH_CMD_COLOR));
        PutWord(0);
        break;
    case GLYPH_CMD_MOVE: {
        const tagExpandPoint& p = m_points[0].placed;
        const std::int32_t x = Truncate(p.x);
        JumpTo(x, Truncate(p.y));
        break;
    }
    case GLYPH_CMD_STITCH: {
        const tagExpandPoint& p = m_points[0].placed;
        const std::int32_t x = Truncate(p.x);
        StitchTo(x, Truncate(p.y));
        break;
    }
    case GLYPH_CMD_LINE:
        EmitLine();
        break;
    case GLYPH_CMD_ARC_LINE:
        EmitArcLine();
        break;
    case GLYPH_CMD_SATIN:
        EmitSatin();
        break;
    case GLYPH_CMD_ARC_SATIN:
        EmitArcSatin();
        break;
    default:
        break;
    }
    m_lastCommand = m_command;
    return 0;
}

void CExpand::EmitLine()
{
    const tagExpandPoint& a = m_points[0].placed;
    const tagExpandPoint& b = m_points[1].placed;
    const std::int32_t n = StepCount(Distance(a, b) / RUNNING_STEP);
    const std::int32_t last = m_skipLast ? n - 1 : n;
    for (std::int32_t k = m_skipFirst ? 1 : 0; k <= last && !m_overflow; ++k) {
        const tagExpandPoint p = k == n ? b : tagExpandPoint { a.x + k * (b.x - a.x) / n, a.y + k * (b.y - a.y) / n };
        const std::int32_t x = Truncate(p.x);
        StitchTo(x, Truncate(p.y));
    }
}

void CExpand::EmitArcLine()
{
    const tagExpandPoint& a = m_points[0].placed;
    const tagExpandPoint& c = m_points[2].placed;
    tagExpandArc arc;
    if (!ArcThrough3Points(a, m_points[1].placed, c, arc)) {
        // Start and end coincide: the arc is its end point.
        if (!m_skipLast) {
            const std::int32_t x = Truncate(c.x);
            StitchTo(x, Truncate(c.y));
        }
        return;
    }
    const std::int32_t n = StepCount(arc.length / RUNNING_STEP);
    const std::int32_t last = m_skipLast ? n - 1 : n;
    for (std::int32_t k = m_skipFirst ? 1 : 0; k <= last && !m_overflow; ++k) {
        const tagExpandPoint p = k == n ? c : ArcPoint(arc, a, k * arc.sweep / n);
        const std::int32_t x = Truncate(p.x);
        StitchTo(x, Truncate(p.y));
    }
}

void CExpand::EmitSatin()
{
    const tagExpandPoint& a = m_points[0].placed;
    const tagExpandPoint& b = m_points[1].placed;
    const tagExpandPoint& c = m_points[2].placed;
    const tagExpandPoint& d = m_points[3].placed;
    const std::int32_t n = StepCount((Distance(a, c) + Distance(b, d)) / 2 / m_satinSpacing);
    const std::int32_t last = m_skipLast ? n - 1 : n;
    for (std::int32_t k = 0; k <= last && !m_overflow; ++k) {
        const tagExpandPoint p1 = k == n ? c : tagExpandPoint { a.x + k * (c.x - a.x) / n, a.y + k * (c.y - a.y) / n };
        const tagExpandPoint p2 = k == n ? d : tagExpandPoint { b.x + k * (d.x - b.x) / n, b.y + k * (d.y - b.y) / n };
        std::int32_t x = Round(p1.x);
        SatinStitchTo(x, Round(p1.y));
        x = Round(p2.x);
        SatinStitchTo(x, Round(p2.y));
    }
}

void CExpand::EmitArcSatin()
{
    const tagExpandPoint& a = m_points[0].placed;
    const tagExpandPoint& b = m_points[1].placed;
    const tagExpandPoint& e = m_points[4].placed;
    const tagExpandPoint& f = m_points[5].placed;
    // A rail whose ends coincide stays at its end point.
    tagExpandArc rail1;
    tagExpandArc rail2;
    const bool round1 = ArcThrough3Points(a, m_points[2].placed, e, rail1);
    const bool round2 = ArcThrough3Points(b, m_points[3].placed, f, rail2);
    const double length1 = round1 ? rail1.length : 0;
    const double length2 = round2 ? rail2.length : 0;
    const std::int32_t n = StepCount((length1 + length2) / 2 / m_satinSpacing);
    const std::int32_t last = m_skipLast ? n - 1 : n;
    for (std::int32_t k = 0; k <= last && !m_overflow; ++k) {
        const tagExpandPoint p1 = k == n || !round1 ? e : ArcPoint(rail1, a, k * rail1.sweep / n);
        const tagExpandPoint p2 = k == n || !round2 ? f : ArcPoint(rail2, b, k * rail2.sweep / n);
        std::int32_t x = Round(p1.x);
        SatinStitchTo(x, Round(p1.y));
        x = Round(p2.x);
        SatinStitchTo(x, Round(p2.y));
    }
}

void CExpand::JumpTo(std::int32_t x, std::int32_t y)
{
    std::int32_t dx = x - m_needleX;
    std::int32_t dy = y - m_needleY;
    SplitLongMove(dx, dy);
    PutGuardedJump(dx, dy);
}

void CExpand::StitchTo(std::int32_t x, std::int32_t y)
{
    PutStitch(x - m_needleX, y - m_needleY);
}

void CExpand::SatinStitchTo(std::int32_t x, std::int32_t y)
{
    std::int32_t dx = x - m_needleX;
    std::int32_t dy = y - m_needleY;
    const std::int32_t limit = m_thresholdFlag || m_splitMode ? SATIN_SPLIT_LENGTH : STITCH_MAX_MOVE;
    if (std::abs(dx) > limit || std::abs(dy) > limit)
        SplitSatinStitch(dx, dy);
    PutStitch(dx, dy);
}

void CExpand::SplitLongMove(std::int32_t& dx, std::int32_t& dy)
{
    // One pass leaves the major axis within range; a minor rest that is still beyond it (a
    // long, nearly diagonal move) takes a second pass along that axis.
    while ((std::abs(dx) > STITCH_MAX_MOVE || std::abs(dy) > STITCH_MAX_MOVE) && !m_overflow) {
        const bool alongX = std::abs(dx) >= std::abs(dy);
        const std::int64_t major = alongX ? dx : dy;
        const std::int64_t minor = alongX ? dy : dx;
        const std::int64_t count = std::abs(major) / STITCH_MAX_MOVE;
        const std::int32_t stepMajor = major < 0 ? -STITCH_MAX_MOVE : STITCH_MAX_MOVE;
        const std::int32_t stepMinor = std::int32_t(minor * STITCH_MAX_MOVE / std::abs(major));
        const std::int32_t stepX = alongX ? stepMajor : stepMinor;
        const std::int32_t stepY = alongX ? stepMinor : stepMajor;
        for (std::int64_t i = 0; i < count && !m_overflow; ++i) {
            PutGuardedJump(stepX, stepY);
            dx -= stepX;
            dy -= stepY;
        }
    }
}

void CExpand::SplitSatinStitch(std::int32_t& dx, std::int32_t& dy)
{
    ++m_splitCounter;
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const std::int64_t major = alongX ? dx : dy;
    const std::int64_t minor = alongX ? dy : dx;
    // n pieces, n leaving remainder 1 when divided by 3.
    std::int64_t n = 3 * major / (major >= 0 ? SATIN_SPLIT_LENGTH : -SATIN_SPLIT_LENGTH);
    if (n % 3 == 0)
        ++n;
    else if (n % 3 == 2)
        --n;
    const double piece = double(major) / double(n);
    const double longPiece = 3 * piece;
    const double m = double(minor);
    const double M = double(major);

    const auto put = [&](std::int64_t along, std::int64_t across) {
        PutStitch(std::int32_t(alongX ? along : across), std::int32_t(alongX ? across : along));
    };

    // The first piece varies with the counter, so that the joints of neighbouring stitches
    // do not line up.
    std::int64_t firstMajor = 0;
    std::int64_t firstMinor = 0;
    switch (m_splitCounter % 6) {
    case 0:
    case 3:
        firstMajor = std::int64_t(2 * piece);
        firstMinor = std::int64_t(2 * piece * m / M);
        break;
    case 4:
    case 5:
        firstMajor = std::int64_t(piece);
        firstMinor = std::int64_t(piece * m / M);
        if (std::abs(firstMajor) >= std::abs(firstMinor))
            firstMajor += major < 0 ? -5 : 5;
        else
            firstMinor += minor < 0 ? -5 : 5;
        break;
    default:
        break;
    }
    if (firstMajor != 0 || firstMinor != 0)
        put(firstMajor, firstMinor);

    // Long pieces, each reaching k long pieces past the first piece.
    std::int64_t doneMajor = 0;
    std::int64_t doneMinor = 0;
    for (std::int64_t k = 1; !m_overflow; ++k) {
        if (!(std::abs(double(major - firstMajor - doneMajor)) > std::fabs(longPiece)))
            break;
        const std::int64_t reachMajor = std::int64_t(k * longPiece);
        const std::int64_t reachMinor = std::int64_t(k * longPiece * m / M);
        put(reachMajor - doneMajor, reachMinor - doneMinor);
        doneMajor = reachMajor;
        doneMinor = reachMinor;
    }

    const std::int64_t restMajor = major - firstMajor - doneMajor;
    const std::int64_t restMinor = minor - firstMinor - doneMinor;
    dx = std::int32_t(alongX ? restMajor : restMinor);
    dy = std::int32_t(alongX ? restMinor : restMajor);
}

void CExpand::PutGuardedJump(std::int32_t dx, std::int32_t dy)
{
    if (std::abs(dx) == LONG_MARK || std::abs(dy) == LONG_MARK) {
        const std::int32_t firstX = GuardedPart(dx);
        const std::int32_t firstY = GuardedPart(dy);
        PutJump(firstX, firstY);
        dx -= firstX;
        dy -= firstY;
    }
    PutJump(dx, dy);
}

void CExpand::PutJump(std::int32_t dx, std::int32_t dy)
{
    PutWord(MakeCommand(STITCH_CMD_JUMP));
    PutWord(MakeMove(dx, dy));
    m_needleX += dx;
    m_needleY += dy;
}

void CExpand::PutStitch(std::int32_t dx, std::int32_t dy)
{
    // A move beyond -127..127 would wrap: its long part goes as jumps first.
    if (std::abs(dx) > STITCH_MAX_MOVE || std::abs(dy) > STITCH_MAX_MOVE)
        SplitLongMove(dx, dy);
    PutWord(MakeMove(dx, dy));
    m_needleX += dx;
    m_needleY += dy;
}

std::int32_t CExpand::Truncate(double value)
{
    if (!(std::fabs(value) < COORD_LIMIT)) {
        m_overflow = true;
        return 0;
    }
    return std::int32_t(value);
}

std::int32_t CExpand::Round(double value)
{
    if (!(std::fabs(value) < COORD_LIMIT)) {
        m_overflow = true;
        return 0;
    }
    // Half away from zero; value - truncated is exact here.
    std::int32_t rounded = std::int32_t(value);
    const double fraction = value - rounded;
    if (fraction >= 0.5)
        ++rounded;
    else if (fraction <= -0.5)
        --rounded;
    return rounded;
}

std::int32_t CExpand::StepCount(double value) const
{
    if (!(value < STEP_LIMIT))
        return STEP_LIMIT;
    if (!(value >= 1))
        return 1;
    return std::int32_t(value);
}
