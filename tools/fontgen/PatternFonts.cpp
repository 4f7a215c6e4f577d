/*
 * Builds two fonts of sewing motifs that can be repeated side by side. Motifs come from the shapes
 * of MotifShapes, from periodic running paths and from plain satin columns; Font then encodes each
 * under a code given by its list position, adds the spaces and sorts. A motif starts at x = 0 and
 * ends at its width, both at mid-height, and that width becomes the advance, so one repeat ends
 * where the next begins.
 */
#include "PatternFonts.h"

#include "GlyphEncoder.h"
#include "MotifShapes.h"
#include "TextFont.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace fontgen {

namespace {

constexpr std::uint16_t BORDER_FIRST = 0x1A00;
constexpr std::uint16_t NORMAL_SEW_FIRST = 0x1B00;
constexpr double MIDDLE = PATTERN_HEIGHT / 2.0;
constexpr double MOTIF_WIDTH = 70;
constexpr StitchStyle RUNNING { Treatment::Running, 0, false };
constexpr int THRESHOLD_COLUMN = 70;

StitchStyle SatinOf(double width) { return { Treatment::Satin, width, false }; }

struct tagMotif {
    std::vector<tagStyledStroke> strokes;
    double width = MOTIF_WIDTH;
};

// The shape scaled to half-sizes (rx, ry) about the motif's middle.
Polyline Placed(const Polyline& shape, double width, double rx, double ry)
{
    Polyline placed;
    for (const Vec& p : shape)
        placed.push_back({ width / 2 + p.x * rx, MIDDLE + p.y * ry });
    return placed;
}

// A shape between running lines from the entry to its first point and from its rightmost
// point to the exit; the encoder travels from its end to that point.
tagMotif ShapeMotif(const Polyline& shape, StitchStyle style, double width, double radius)
{
    // With width 70 and radius 28 the circle spans x = 7 to 63, leaving 7 units for each joining
    // line. The shape must not be empty.
    const Polyline placed = Placed(shape, width, radius, radius);
    const Vec rightmost = *std::max_element(placed.begin(), placed.end(), [](const Vec& a, const Vec& b) { return a.x < b.x; });
    tagMotif motif;
    motif.width = width;
    motif.strokes.push_back({ { { 0, MIDDLE }, placed.front() }, RUNNING });
    motif.strokes.push_back({ placed, style });
    motif.strokes.push_back({ { rightmost, { width, MIDDLE } }, RUNNING });
    return motif;
}

tagMotif RunningPath(Polyline path)
{
    tagMotif motif;
    // Must be read before the path is moved away. The path must not be empty and must end at the
    // exit.
    motif.width = path.back().x;
    motif.strokes.push_back({ std::move(path), RUNNING });
    return motif;
}

// A path of repeats of one period, from the entry to the exit; each repeat gives its points
// after its start.
tagMotif Periodic(double period, const std::function<Polyline(double)>& repeat)
{
    // Repeats are whole, so the width can differ from 70: period 20 gives 3.5, rounded to 4
    // repeats and 80 units, while period 60 gives one repeat.
    const int repeats = std::max(1, int(std::lround(MOTIF_WIDTH / period)));
    Polyline path { { 0, MIDDLE } };
    for (int i = 0; i < repeats; ++i) {
        for (const Vec& p : repeat(i * period))
            path.push_back(p);
    }
    // Brings a path back to mid-height when its last repeat stops elsewhere, such as the zigzags,
    // which end three quarters through a period.
    path.push_back({ repeats * period, MIDDLE });
    return RunningPath(std::move(path));
}

Vec At(double x, double y) { return { x, MIDDLE + y }; }

std::vector<tagMotif> UtilityMotifs()
{
    std::vector<tagMotif> motifs;
    motifs.push_back(RunningPath({ At(0, 0), At(MOTIF_WIDTH, 0) }));
    motifs.push_back(Periodic(20, [](double x) { return Polyline { At(x + 20, 0), At(x, 0), At(x + 20, 0) }; }));
    for (const double a : { 10.0, 20.0, 30.0 }) {
        // Peaks at a quarter and three quarters of the period keep the slope even across repeats:
        // for p = 20 they fall at x = 5, 15, 25.
        for (const double p : { 10.0, 20.0, 35.0 })
            motifs.push_back(Periodic(p, [=](double x) { return Polyline { At(x + p / 4, a), At(x + 3 * p / 4, -a) }; }));
    }
    for (const double a : { 10.0, 20.0, 30.0 }) {
        for (const double p : { 35.0, 70.0 }) {
            motifs.push_back(Periodic(p, [=](double x) {
                Polyline wave;
                // Steps 0 and 8 are left out: the line from step 7 to the next repeat's step 1
                // crosses mid-height there by itself.
                for (int i = 1; i < 8; ++i)
                    wave.push_back(At(x + p * i / 8, a * std::sin(2 * std::numbers::pi * i / 8)));
                return wave;
            }));
        }
    }
    for (const double d : { 10.0, 20.0, 30.0 }) {
        motifs.push_back(Periodic(35, [=](double x) { return Polyline { At(x + 25, 0), At(x + 30, d), At(x + 35, 0) }; }));
        motifs.push_back(Periodic(20, [=](double x) { return Polyline { At(x + 10, d), At(x + 10, -d), At(x + 20, d), At(x + 20, 0) }; }));
        motifs.push_back(Periodic(40, [=](double x) {
            return Polyline { At(x + 10, d), At(x + 20, 0), At(x + 30, -d), At(x + 40, 0) };
        }));
        motifs.push_back(Periodic(60, [=](double x) {
            return Polyline { At(x + 10, d), At(x + 20, d), At(x + 30, 0), At(x + 40, -d), At(x + 50, -d), At(x + 60, 0) };
        }));
        motifs.push_back(Periodic(20, [=](double x) {
            return Polyline { At(x + 20, d), At(x + 20, -d), At(x, d), At(x + 20, 0) };
        }));
        motifs.push_back(Periodic(20, [=](double x) {
            // The falling slant from (10, d) to (20, -d) is sewn three times and the repeat ends
            // at -d, so the next one starts from there.
            return Polyline { At(x + 10, d), At(x, 0), At(x + 10, d), At(x + 20, -d), At(x + 10, d), At(x + 20, -d) };
        }));
        motifs.push_back(Periodic(35, [=](double x) { return Polyline { At(x + 17.5, d), At(x + 35, 0) }; }));
        motifs.push_back(Periodic(35, [=](double x) {
            Polyline arc;
            for (int i = 1; i <= 6; ++i)
                arc.push_back(At(x + 17.5 - 17.5 * std::cos(std::numbers::pi * i / 6), d * std::sin(std::numbers::pi * i / 6)));
            return arc;
        }));
    }
    return motifs;
}

stitchfont::FontGlyph Encoded(std::uint16_t code, const tagMotif& motif)
{
    // Stays 0 for running stitch, which keeps the default threshold. Otherwise the threshold is
    // the height at which the widest column would be 70 wide: width 8 gives 4900 / 8, cut to 612.
    double widest = 0;
    for (const tagStyledStroke& stroke : motif.strokes)
        widest = std::max(widest, stroke.style.treatment == Treatment::Satin ? stroke.style.width : 0.0);
    GlyphMetrics metrics;
    metrics.advance = int(std::lround(motif.width));
    metrics.height = PATTERN_HEIGHT;
    if (widest > 0)
        metrics.threshold = int(PATTERN_HEIGHT * THRESHOLD_COLUMN / widest);
    return { code, EncodePattern(motif.strokes, metrics), 0 };
}

std::vector<stitchfont::FontGlyph> Font(std::uint16_t first, const std::vector<tagMotif>& motifs)
{
    std::vector<stitchfont::FontGlyph> glyphs;
    for (std::size_t i = 0; i < motifs.size(); ++i)
        glyphs.push_back(Encoded(std::uint16_t(first + i), motifs[i]));
    AddSpaces(glyphs);
    SortByCode(glyphs);
    return glyphs;
}

} // namespace

std::vector<stitchfont::FontGlyph> BuildBorderFont()
{
    std::vector<tagMotif> motifs;
    // Satin takes 0x1A00 to 0x1A16, and running stitch repeats the same 23 shapes from 0x1A17.
    for (const StitchStyle style : { SatinOf(8), RUNNING }) {
        for (const ShapeMaker shape : MotifShapes())
            motifs.push_back(ShapeMotif(shape(), style, MOTIF_WIDTH, 28));
    }
    return Font(BORDER_FIRST, motifs);
}

std::vector<stitchfont::FontGlyph> BuildNormalSewFont()
{
    std::vector<tagMotif> motifs = UtilityMotifs();
    for (const double width : { 15.0, 25.0, 35.0 }) {
        tagMotif column;
        // The satin's edges lie half a width above and below the middle, so running lines lead
        // from the entry to the upper edge and from the lower edge back to the exit.
        column.strokes.push_back({ { At(0, 0), At(0, width / 2) }, RUNNING });
        column.strokes.push_back({ { At(0, 0), At(MOTIF_WIDTH, 0) }, SatinOf(width) });
        column.strokes.push_back({ { At(MOTIF_WIDTH, -width / 2), At(MOTIF_WIDTH, 0) }, RUNNING });
        motifs.push_back(std::move(column));
    }
    for (const double radius : { 15.0, 30.0 }) {
        for (const ShapeMaker shape : MotifShapes())
            motifs.push_back(ShapeMotif(shape(), SatinOf(radius / 3), radius * 2 + 10, radius));
    }
    // Fills the font up to 102: 41 utility motifs, 3 columns and 46 shapes make 90, so the first
    // 12 shapes, Circle to Leaf, follow in running stitch. The table has 23 shapes, so at least 79
    // motifs must exist before this loop.
    for (std::size_t i = 0; motifs.size() < 102; ++i)
        motifs.push_back(ShapeMotif(MotifShapes()[i](), RUNNING, MOTIF_WIDTH, 28));
    return Font(NORMAL_SEW_FIRST, motifs);
}

} // namespace fontgen
