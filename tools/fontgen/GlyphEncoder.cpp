/*
 * Encodes strokes as a glyph record of sewing commands. EncodeGlyph first puts the strokes in
 * sewing order and gives them one style, while EncodePattern takes order and styles as they come;
 * both then go through Sewable and Encode. Encode writes the header, the reference point, the
 * strokes and the end, in that order. Encoder carries the needle position from stroke to stroke,
 * and Travel uses it to choose between a sewn line and a jump. Positions stay in floating point
 * until Grid rounds them for the builder.
 */
#include "GlyphEncoder.h"

#include "SatinRails.h"
#include "StrokeCleanup.h"
#include "model/lettering/GlyphCommands.h"
#include "stitchfont/GlyphBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace fontgen {

namespace {

constexpr std::size_t MAX_RECORD = 255 * 256;
// A column 24 wide has a half width of 12 in the middle and 4.2 at its ends.
constexpr double TAPER_END = 0.35; // of the full width, at a tapered column's ends

stitchfont::GlyphPoint Grid(Vec p) { return { int(std::lround(p.x)), int(std::lround(p.y)) }; }

// A stroke too small to sew as drawn (a dot) becomes an upright dash through its middle; a
// single short segment stays as it is.
Polyline Sewable(const Polyline& stroke, double dashLength)
{
    // This test comes before the size test, so a short straight segment is not mistaken for a dot.
    if (stroke.size() <= 2)
        return stroke;
    const Box box = BoundsOf({ stroke });
    if (std::max(box.Width(), box.Height()) >= MIN_SEGMENT)
        return SimplifyStroke(stroke, MIN_SEGMENT);
    const Vec middle = box.Centre();
    // The dash runs downwards, as y is up here. Its length is chosen by the caller from the
    // stroke's style.
    return { middle + Vec { 0, dashLength / 2 }, middle - Vec { 0, dashLength / 2 } };
}

std::vector<double> HalfWidths(const Polyline& stroke, const StitchStyle& style)
{
    std::vector<double> widths(stroke.size(), style.width / 2);
    if (!style.tapered)
        return widths;
    const double total = PolylineLength(stroke);
    double along = 0;
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        if (i > 0)
            along += Distance(stroke[i - 1], stroke[i]);
        // The position is measured by length and not by point count, so unevenly spaced points
        // still taper smoothly. A stroke without length counts as its own middle and gets the full
        // width.
        const double t = total > 0 ? along / total : 0.5;
        widths[i] *= TAPER_END + (1 - TAPER_END) * std::sin(std::numbers::pi * t);
    }
    return widths;
}

class Encoder {
public:
    // Keeps a reference to the strokes, so the vector must outlive the encoder. The bounds cover
    // every stroke's centre line, without widths, and serve as the limit in Columns.
    explicit Encoder(const std::vector<tagStyledStroke>& strokes) : m_strokes(strokes)
    {
        std::vector<Polyline> lines;
        for (const tagStyledStroke& stroke : strokes)
            lines.push_back(stroke.line);
        m_bounds = BoundsOf(lines);
    }

    void Emit(stitchfont::GlyphBuilder& glyph)
    {
        for (const tagStyledStroke& stroke : m_strokes) {
            switch (stroke.style.treatment) {
            case Treatment::Satin:
                Satin(glyph, stroke);
                break;
            case Treatment::Running:
                Running(glyph, stroke.line);
                break;
            case Treatment::Outline:
                Outline(glyph, stroke);
                break;
            }
        }
    }

private:
    // From where the last stroke ended to p: a line when it stays under the columns, where it
    // is covered, else a jump. The glyph starts with a move.
    void Travel(stitchfont::GlyphBuilder& glyph, Vec p)
    {
        // The flag is read before it is set, so the first call moves even if the start lies under
        // a column.
        const bool started = m_started;
        m_started = true;
        if (started && UnderColumns(m_at, p))
            glyph.line(Grid(p).x, Grid(p).y);
        else
            glyph.move(Grid(p).x, Grid(p).y);
        // The unrounded point is kept, so rounding does not build up from one stroke to the next.
        m_at = p;
    }

    bool UnderColumns(Vec from, Vec to) const
    {
        // Samples lie about 2 units apart: a distance of 9 gives 4 steps and 5 samples. At least
        // one step is taken, which avoids a division by zero and tests both ends.
        const int steps = std::max(1, int(Distance(from, to) / 2));
        for (int i = 0; i <= steps; ++i) {
            const Vec p = from + (to - from) * (double(i) / steps);
            bool covered = false;
            for (const tagStyledStroke& stroke : m_strokes) {
                // Satin strokes count whether they are sewn before or after this line; running and
                // outline strokes cover nothing.
                covered = covered
                    || (stroke.style.treatment == Treatment::Satin
                        && DistanceToPolyline(p, stroke.line) <= stroke.style.width / 2);
            }
            if (!covered)
                return false;
        }
        return true;
    }

    // The columns' edges stay within the height of the strokes, so that a letter sews as high
    // as it is drawn: the width of a serif or a bowl's top does not add to it.
    std::vector<std::vector<RailPair>> Columns(const tagStyledStroke& stroke, bool splitCorners) const
    {
        auto columns = SatinColumns(stroke.line, HalfWidths(stroke.line, stroke.style), splitCorners);
        for (auto& rails : columns) {
            for (RailPair& pair : rails) {
                // For example, a satin serif 14 wide along y = 0 would reach down to -7; if 0 is
                // the lowest point of the strokes, that edge is moved to 0.
                pair.left.y = std::clamp(pair.left.y, m_bounds.bottom, m_bounds.top);
                pair.right.y = std::clamp(pair.right.y, m_bounds.bottom, m_bounds.top);
            }
        }
        return columns;
    }

    void Satin(stitchfont::GlyphBuilder& glyph, const tagStyledStroke& stroke)
    {
        const auto columns = Columns(stroke, true);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const auto& rails = columns[c];
            // Later columns come from splitting the same stroke at its corners, so a single stitch
            // leads to them and no jump is considered.
            if (c == 0)
                Travel(glyph, rails.front().left);
            else
                glyph.stitch(Grid(rails.front().left).x, Grid(rails.front().left).y);
            // The first command takes two rail pairs, so a column must have at least two; each
            // further pair adds one command.
            glyph.satin(Grid(rails[0].left), Grid(rails[0].right), Grid(rails[1].left), Grid(rails[1].right));
            for (std::size_t i = 2; i < rails.size(); ++i)
                glyph.command(GLYPH_CMD_SATIN, { Grid(rails[i].left), Grid(rails[i].right) });
            // The right point is the last one given to the builder, so the next Travel measures
            // from there.
            m_at = rails.back().right;
        }
    }

    void Running(stitchfont::GlyphBuilder& glyph, const Polyline& line)
    {
        Travel(glyph, line.front());
        for (std::size_t i = 1; i < line.size(); ++i)
            glyph.line(Grid(line[i]).x, Grid(line[i]).y);
        m_at = line.back();
    }

    // Both edges of the column and its flat ends, as one running loop.
    void Outline(stitchfont::GlyphBuilder& glyph, const tagStyledStroke& stroke)
    {
        // Corners are not split here, because the loop needs the whole stroke as one column.
        const auto rails = Columns(stroke, false).front();
        Travel(glyph, rails.front().left);
        for (std::size_t i = 1; i < rails.size(); ++i)
            glyph.line(Grid(rails[i].left).x, Grid(rails[i].left).y);
        // Goes back along the right edge. With three pairs the path is left 0, 1, 2, right 2, 1,
        // 0, then left 0 again. The test comes before the decrement because the index is unsigned.
        for (std::size_t i = rails.size(); i-- > 0;)
            glyph.line(Grid(rails[i].right).x, Grid(rails[i].right).y);
        glyph.line(Grid(rails.front().left).x, Grid(rails.front().left).y);
        m_at = rails.front().left;
    }

    const std::vector<tagStyledStroke>& m_strokes;
    Box m_bounds;
    Vec m_at;
    bool m_started = false;
};

void Header(stitchfont::GlyphBuilder& glyph, const GlyphMetrics& metrics)
{
    glyph.advance(metrics.advance).height(metrics.height).lower(metrics.lower).threshold(metrics.threshold);
}

std::vector<std::uint8_t> Checked(std::vector<std::uint8_t> record)
{
    // The limit is 65280 bytes; a record of exactly that size still passes.
    if (record.size() > MAX_RECORD)
        throw std::length_error("glyph record over 255 x 256 bytes");
    return record;
}

std::vector<std::uint8_t> Encode(const std::vector<tagStyledStroke>& strokes, const GlyphMetrics& metrics)
{
    stitchfont::GlyphBuilder glyph;
    Header(glyph, metrics);
    glyph.reference(0, 0);
    Encoder(strokes).Emit(glyph);
    glyph.end();
    return Checked(glyph.bytes());
}

std::vector<tagStyledStroke> Sewable(const std::vector<tagStyledStroke>& strokes)
{
    std::vector<tagStyledStroke> sewable;
    for (const tagStyledStroke& stroke : strokes) {
        // An empty line has no first point to travel to, so it must not reach the encoder.
        if (stroke.line.empty())
            continue;
        const bool running = stroke.style.treatment == Treatment::Running;
        // A satin dot becomes a dash as long as the column is wide, but not under 1 mm; a running
        // dot has no width and takes the 1 mm.
        const double dash = running ? MIN_SEGMENT : std::max(stroke.style.width, MIN_SEGMENT);
        sewable.push_back({ Sewable(stroke.line, dash), stroke.style });
    }
    return sewable;
}

} // namespace

std::vector<std::uint8_t> EncodeGlyph(const std::vector<Polyline>& strokes, const GlyphMetrics& metrics,
    const StitchStyle& style)
{
    std::vector<tagStyledStroke> styled;
    // Ordering starts from the pen at (0, 0) and sees the strokes as drawn, before dots become
    // dashes.
    for (const Polyline& line : OrderStrokes(strokes, {}))
        styled.push_back({ line, style });
    return Encode(Sewable(styled), metrics);
}

std::vector<std::uint8_t> EncodePattern(const std::vector<tagStyledStroke>& strokes, const GlyphMetrics& metrics)
{
    return Encode(Sewable(strokes), metrics);
}

std::vector<std::uint8_t> EncodeBlank(int advance, int height)
{
    stitchfont::GlyphBuilder glyph;
    glyph.advance(advance).height(height).blank().reference(0, 0).end();
    return glyph.bytes();
}

} // namespace fontgen
