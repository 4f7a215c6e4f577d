// Stitch generation, first half: walking every glyph's stroke data into segments. Every read
// is bounded by the glyph's own bytes; reading past them makes the stroke data unreadable.

#include "model/lettering/Expand.h"

#include "model/lettering/GlyphCommands.h"
#include "model/lettering/GlyphRecord.h"
#include "model/stitch/StitchWord.h"

#include <cmath>

namespace {

// Kinds of the join rules.
constexpr int KIND_NONE = 0; // move, colour change, end
constexpr int KIND_STITCH = 1;
constexpr int KIND_RUNNING = 2;
constexpr int KIND_SATIN = 3;

constexpr double JOIN_DISTANCE = 10.0; // a satin starting nearer takes over the running end

int KindOf(WORD command)
{
    switch (command) {
    case GLYPH_CMD_STITCH:
        return KIND_STITCH;
    case GLYPH_CMD_LINE:
    case GLYPH_CMD_ARC_LINE:
        return KIND_RUNNING;
    case GLYPH_CMD_SATIN:
    case GLYPH_CMD_ARC_SATIN:
        return KIND_SATIN;
    default:
        return KIND_NONE;
    }
}

// A coordinate word repeats the last command; only a command with points can be repeated, so
// that every repetition moves the reading on.
bool CanRepeat(WORD command)
{
    switch (command) {
    case GLYPH_CMD_MOVE:
    case GLYPH_CMD_STITCH:
    case GLYPH_CMD_LINE:
    case GLYPH_CMD_SATIN:
    case GLYPH_CMD_ARC_LINE:
    case GLYPH_CMD_ARC_SATIN:
        return true;
    default:
        return false;
    }
}

// The point of the segment where a command ends: P, B, C, D or F; -1 for none.
int EndPointOf(WORD command)
{
    switch (command) {
    case GLYPH_CMD_MOVE:
    case GLYPH_CMD_STITCH:
        return 0;
    case GLYPH_CMD_LINE:
        return 1;
    case GLYPH_CMD_ARC_LINE:
        return 2;
    case GLYPH_CMD_SATIN:
        return 3;
    case GLYPH_CMD_ARC_SATIN:
        return 5;
    default:
        return -1;
    }
}

// The read goes through a copy, so neither the position nor the error state of the caller's reader
// changes, even when the peek fails.
bool PeekWord(const platform::ByteReader& reader, WORD& word)
{
    platform::ByteReader peek = reader;
    word = peek.readU16At(peek.position());
    return peek.ok();
}

// Passes over the words up to and including close.
bool SkipPast(platform::ByteReader& reader, WORD close)
{
    // Stepping by words stays aligned with the data: a narrow point fills one word, a wide one
    // two.
    for (;;) {
        const WORD word = reader.readU16();
        if (!reader.ok())
            return false;
        if (word == close)
            return true;
    }
}

} // namespace

// Takes each glyph segment by segment through ReadSegment, PlaceSegment and EmitSegment, and ends
// the stitches with one end word. False means unreadable stroke data; the words put until then
// stay incomplete. Overflow is not reported by the result.
bool CExpand::Generate()
{
    m_lastCommand = 0;
    m_needleX = m_needleY = 0;
    m_splitCounter = 0;
    m_splitMode = m_thresholdFlag = false;
    m_command = 0;
    for (tagSegmentPoint& point : m_points)
        point = {};
    // Cleared here but not per glyph: a glyph that opens with a line starts from the placed end of
    // the glyph before it.
    m_end = {};

    int lastLine = -1;
    for (int l = 0; l < m_lineCount; ++l) {
        if (m_lines[l].count > 0)
            lastLine = l;
    }
    for (int l = 0; l < m_lineCount; ++l) {
        const tagLine& line = m_lines[l];
        // StartLinePen reads the first glyph of the line, so an empty line must be passed over
        // before it.
        if (line.count == 0)
            continue;
        StartLinePen(l);
        for (int i = 0; i < line.count; ++i) {
            if (!BeginGlyph(l, i))
                return false;
            // The order matters: placing a segment sets m_end and emitting it sets m_lastCommand,
            // and the next ReadSegment relies on both for start points, repetitions and joins.
            for (;;) {
                if (!ReadSegment())
                    return false;
                PlaceSegment();
                if (EmitSegment() != 0)
                    break;
            }
            if (l != lastLine || i + 1 < line.count) {
                PutWord(MakeCommand(STITCH_CMD_SEPARATOR));
                PutWord(0);
            } else if (m_layout.family == Family::Columns) {
                JumpTo(m_needleX, 0); // the needle comes back to y = 0
            }
            AdvancePen(l, i);
        }
    }
    PutWord(STITCH_WORD_END);
    return true;
}

double CExpand::LineRadius(int line) const
{
    return m_arcRadius + m_lines[line].originY;
}

// The line must have a glyph. A column starts one glyph height below 0. On the inside of an arc
// the pen angle grows along the line and on the outside it falls, hence the opposite signs of
// originX.
void CExpand::StartLinePen(int line)
{
    const tagLine& row = m_lines[line];
    m_penX = 0;
    m_penY = m_layout.family == Family::Columns ? -row.glyphs[0].height : 0;
    m_penAngle = m_layout.family == Family::ArcInside ? -row.originX - m_startAngle : row.originX - m_startAngle;
}

// Blank glyphs advance without spacing. A column drops by this glyph's low part, the next glyph's
// height and the gap: 10, 80 and 5 lower the pen by 95; the last glyph adds no next height.
void CExpand::AdvancePen(int line, int index)
{
    const tagLine& row = m_lines[line];
    const tagGlyph& glyph = row.glyphs[index];
    const double gap = glyph.blank ? 0 : glyph.extraGap + m_spacing;
    switch (m_layout.family) {
    case Family::Rows:
        m_penX += glyph.advance + gap;
        break;
    case Family::Columns:
        m_penY -= glyph.low + (index + 1 < row.count ? row.glyphs[index + 1].height : 0) + gap;
        break;
    case Family::ArcOutside:
    case Family::ArcInside: {
        const double r = LineRadius(line);
        // Half the advance is laid off as a tangent to each side of the middle, so an advance of
        // 200 at radius 1000 turns the pen by 2 * atan(0.1), about 0.199 radians. The gap is
        // turned into an angle of its own in the same way.
        const double turn = 2 * std::atan2(glyph.advance / 2, r) + (glyph.blank ? 0 : 2 * std::atan2(gap / 2, r));
        m_penAngle += m_layout.family == Family::ArcInside ? turn : -turn;
        break;
    }
    }
}

bool CExpand::BeginGlyph(int line, int index)
{
    m_line = line;
    m_index = index;
    m_glyph = &m_lines[line].glyphs[index];
    const tagGlyph& glyph = *m_glyph;
    // A glyph higher than its threshold has its satin stitches split short throughout, whatever
    // the split commands in its strokes say; one of exactly the threshold height does not.
    m_thresholdFlag = glyph.threshold < glyph.height;
    m_splitMode = false;
    // Without this the glyph's first segment could repeat, or join on to, the last command of the
    // glyph before.
    m_lastCommand = 0;
    if (IsArc()) {
        const double r = LineRadius(line);
        // The whole glyph gets one rotation, taken at its centre and not at the pen, which stands
        // at its edge.
        const double toMiddle = std::atan2(glyph.centre, r);
        const double t = m_layout.family == Family::ArcInside ? m_penAngle + toMiddle : m_penAngle - toMiddle;
        m_glyphCos = std::cos(t);
        m_glyphSin = std::sin(t);
    }
    m_stroke = platform::ByteReader(glyph.data);
    m_stroke.seek(GLYPH_OFFSET_STROKES);
    // The stroke data opens with a point, which stays the reference until a reference command
    // replaces it.
    return ReadPoint(m_stroke, m_reference);
}

// Narrow glyphs store a point as two unsigned bytes, so it cannot be negative; wide ones use two
// signed words. The result is already scaled: bytes 100 and 50 with both scales 0.5 give (50, 25).
// After a failed read the point must not be used.
bool CExpand::ReadPoint(platform::ByteReader& reader, tagExpandPoint& point) const
{
    double x;
    double y;
    if (m_glyph->wide) {
        x = reader.readI16();
        y = reader.readI16();
    } else {
        x = reader.readU8();
        y = reader.readU8();
    }
    point = { x * m_glyph->sx, y * m_glyph->sy };
    return reader.ok();
}

// Records which points are new, since PlaceSegment places only those; points taken over from the
// segment before are placed already.
bool CExpand::ReadPoints(WORD command, int first, int count)
{
    m_command = command;
    m_firstNew = first;
    m_newCount = count;
    for (int i = first; i < first + count; ++i) {
        if (!ReadPoint(m_stroke, m_points[i].glyph))
            return false;
    }
    return true;
}

// The leading pair is 16 bits wide even in a narrow glyph; only the point after it follows the
// glyph's width. With x0 = 40, a stored x of 100 and a scale of 0.5, the reference x becomes 50 -
// 20 = 30.
bool CExpand::ReadReference()
{
    const std::int16_t x0 = m_stroke.readI16();
    const std::int16_t y0 = m_stroke.readI16();
    tagExpandPoint p;
    if (!ReadPoint(m_stroke, p))
        return false;
    m_reference = { p.x - x0 * m_glyph->sx, p.y - y0 * m_glyph->sy };
    return true;
}

// A section joins neighbours within one line, so the first glyph has nothing to enter from, and a
// column uses no such joints at all.
bool CExpand::EntryIsReplaced() const
{
    return m_layout.family == Family::Columns || m_index == 0;
}

bool CExpand::ExitIsReplaced() const
{
    return m_layout.family == Family::Columns || m_index + 1 >= m_lines[m_line].count;
}

// Stands in for an entry or exit section with a move to the first point of the command behind it.
// Going back to that command then lets it produce its own segment.
bool CExpand::ReadSectionMove(WORD close)
{
    if (!SkipPast(m_stroke, close))
        return false;
    // The command word after the section and its point are read again as an ordinary command.
    const std::size_t resume = m_stroke.position();
    if (!m_stroke.skip(2) || !ReadPoints(GLYPH_CMD_MOVE, 0, 1))
        return false;
    return m_stroke.seek(resume);
}

// Reads on until a command yields a segment; mode switches, references and section marks are dealt
// with on the way and leave m_lastCommand alone. Fails when the bytes run out before an end
// command or when a coordinate word has nothing to repeat.
bool CExpand::ReadSegment()
{
    const bool columns = m_layout.family == Family::Columns;
    for (;;) {
        WORD word;
        if (!PeekWord(m_stroke, word))
            return false;
        WORD command = word;
        // A coordinate word is left unread, because it is the start of the points that ReadPoints
        // takes next.
        if (IsGlyphCommand(word)) {
            m_stroke.skip(2);
        } else {
            if (!CanRepeat(m_lastCommand))
                return false;
            command = m_lastCommand;
        }

        switch (command) {
        case GLYPH_CMD_MOVE:
        case GLYPH_CMD_STITCH:
            return ReadPoints(command, 0, 1);
        case GLYPH_CMD_COLOR:
        case GLYPH_CMD_END:
            m_command = command;
            m_firstNew = m_newCount = 0;
            return true;
        case GLYPH_CMD_LINE:
            m_points[0] = m_end;
            return ReadPoints(command, 1, 1) && DecideJoins();
        case GLYPH_CMD_ARC_LINE:
            m_points[0] = m_end;
            return ReadPoints(command, 1, 2) && DecideJoins();
        case GLYPH_CMD_SATIN:
        case GLYPH_CMD_ARC_SATIN: {
            const int railPoints = command == GLYPH_CMD_SATIN ? 4 : 6;
            if (KindOf(m_lastCommand) != KIND_SATIN)
                return ReadPoints(command, 0, railPoints) && DecideJoins();
            // It continues the satin: its rails start where the last one's ended.
            const int end = EndPointOf(m_lastCommand);
            // The last pair of the old segment becomes the first pair of the new one: points 2 and
            // 3 after a satin, 4 and 5 after an arc satin. They must be copied before ReadPoints
            // overwrites the array from 2 on.
            m_points[0] = m_points[end - 1];
            m_points[1] = m_points[end];
            return ReadPoints(command, 2, railPoints - 2) && DecideJoins();
        }
        case GLYPH_CMD_ENTRY:
            // Between glyphs of a row or arc the section sews the joint from the glyph before.
            if (EntryIsReplaced())
                return ReadSectionMove(GLYPH_CMD_ENTRY_CLOSE);
            break;
        case GLYPH_CMD_EXIT:
            if (ExitIsReplaced())
                return ReadSectionMove(GLYPH_CMD_EXIT_CLOSE);
            break;
        case GLYPH_CMD_SPLIT_ON:
            m_splitMode = true;
            break;
        case GLYPH_CMD_SPLIT_OFF:
            m_splitMode = false;
            break;
        // When the section applies, only its opening word is consumed: its content is read as
        // ordinary commands and its closing word falls through to the default case.
        case GLYPH_CMD_NOT_COLUMNS:
            if (columns && !SkipPast(m_stroke, GLYPH_CMD_NOT_COLUMNS_CLOSE))
                return false;
            break;
        case GLYPH_CMD_COLUMNS_ONLY:
            if (!columns && !SkipPast(m_stroke, GLYPH_CMD_COLUMNS_ONLY_CLOSE))
                return false;
            break;
        case GLYPH_CMD_REFERENCE:
            if (!ReadReference())
                return false;
            break;
        default:
            break; // closing words and unknown commands
        }
    }
}

// Keeps a point shared by two segments from being sewn twice. It needs the reader to stand behind
// the current segment's points, so it runs after ReadPoints.
bool CExpand::DecideJoins()
{
    int nextKind = KIND_NONE;
    tagExpandPoint nextFirst;
    if (!LookAhead(nextKind, nextFirst))
        return false;
    const int previousKind = KindOf(m_lastCommand);
    if (KindOf(m_command) == KIND_SATIN) {
        m_skipFirst = false;
        // The following satin sews these same two points as its first pair.
        m_skipLast = nextKind == KIND_SATIN;
        return true;
    }
    const tagExpandPoint& end = m_points[EndPointOf(m_command)].glyph;
    // After a stitch or a satin the needle is already at the start; after a move it has only
    // jumped there, so the first stitch is sewn.
    m_skipFirst = previousKind == KIND_STITCH || previousKind == KIND_SATIN;
    // nextFirst is set only for a satin command found ahead, the one case in which it is used
    // here. The distance is measured before placing and must be below the limit: a satin offset by
    // (6, 8) is exactly 10 away, so the running end is still sewn.
    m_skipLast = nextKind == KIND_RUNNING
        || (nextKind == KIND_SATIN && std::hypot(nextFirst.x - end.x, nextFirst.y - end.y) < JOIN_DISTANCE);
    return true;
}

// Finds what follows the current segment without moving m_stroke. Inside the switch, continue goes
// on to the next word, while break ends the search as a repetition.
bool CExpand::LookAhead(int& nextKind, tagExpandPoint& nextFirst) const
{
    platform::ByteReader ahead = m_stroke;
    for (;;) {
        WORD word;
        if (!PeekWord(ahead, word))
            return false;
        if (!IsGlyphCommand(word)) {
            nextKind = KindOf(m_command);
            return true;
        }
        ahead.skip(2);
        switch (word) {
        case GLYPH_CMD_ENTRY_CLOSE:
        case GLYPH_CMD_EXIT_CLOSE:
        case GLYPH_CMD_SPLIT_ON:
        case GLYPH_CMD_SPLIT_OFF:
        case GLYPH_CMD_NOT_COLUMNS_CLOSE:
        case GLYPH_CMD_COLUMNS_ONLY_CLOSE:
            continue;
        case GLYPH_CMD_EXIT:
            if (!ExitIsReplaced())
                break;
            if (!SkipPast(ahead, GLYPH_CMD_EXIT_CLOSE))
                return false;
            continue;
        case GLYPH_CMD_COLUMNS_ONLY:
            if (m_layout.family == Family::Columns)
                break;
            if (!SkipPast(ahead, GLYPH_CMD_COLUMNS_ONLY_CLOSE))
                return false;
            continue;
        case GLYPH_CMD_MOVE:
        case GLYPH_CMD_COLOR:
        case GLYPH_CMD_END:
        case GLYPH_CMD_STITCH:
        case GLYPH_CMD_LINE:
        case GLYPH_CMD_ARC_LINE:
            nextKind = KindOf(word);
            return true;
        case GLYPH_CMD_SATIN:
        case GLYPH_CMD_ARC_SATIN:
            nextKind = KIND_SATIN;
            return ReadPoint(ahead, nextFirst);
        default:
            break;
        }
        // Any other command counts as a repetition of the current one.
        nextKind = KindOf(m_command);
        return true;
    }
}

void CExpand::PlaceSegment()
{
    for (int i = m_firstNew; i < m_firstNew + m_newCount; ++i)
        m_points[i].placed = PlacePoint(m_points[i].glyph);
    // A colour change or an end has no end point and keeps m_end, so a line after a colour change
    // still starts where the sewing stopped.
    if (const int end = EndPointOf(m_command); end >= 0)
        m_end = m_points[end];
}
