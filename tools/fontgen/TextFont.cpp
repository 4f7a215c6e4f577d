/*
 * Turns a set of source letters into the encoded glyphs of one font. BuildTextFont first measures
 * the whole set, because the lower part and the monospaced cell are shared by all its letters.
 * Each letter is then thinned of doubled strokes if asked, placed, scaled and encoded, with only
 * the advance changing between letters. Spaces are appended at the end, so the sort has to come
 * after them.
 */
#include "TextFont.h"

#include "GlyphEncoder.h"
#include "StrokeCleanup.h"

#include <algorithm>
#include <cmath>

namespace fontgen {

namespace {

constexpr double DOUBLED_STROKE_TOLERANCE = 1.5; // source units
constexpr int SPACE_SIZE = 100;
constexpr int THRESHOLD_COLUMN = 70; // satins split once a column passes 7 mm
constexpr int NO_THRESHOLD = 0x7FFF;

double DeepestDescent(const GlyphSet& letters, double baseLine)
{
    // Source y grows downwards, so a descent is positive. Starting from 0 gives a set without
    // descenders a lower part of 0.
    double deepest = 0;
    for (const auto& [code, glyph] : letters) {
        for (const Polyline& stroke : glyph.strokes) {
            for (const Vec& p : stroke)
                deepest = std::max(deepest, p.y - baseLine);
        }
    }
    return deepest;
}

double WidestLetter(const GlyphSet& letters)
{
    double widest = 0;
    for (const auto& [code, glyph] : letters)
        widest = std::max(widest, glyph.right - glyph.left);
    return widest;
}

} // namespace

std::vector<stitchfont::FontGlyph> BuildTextFont(const GlyphSet& letters, const tagTextFontParams& params)
{
    const double k = params.capital / params.sourceCapital;
    GlyphMetrics metrics;
    metrics.height = params.capital;
    metrics.lower = int(std::lround(DeepestDescent(letters, params.sourceBaseLine) * k));
    // A column 20 wide with capitals of 100 gives 100 * 70 / 20 = 350. The width is a divisor only
    // for satin, so a running style may leave it at 0.
    metrics.threshold = params.style.treatment == Treatment::Satin
        ? int(params.capital * THRESHOLD_COLUMN / params.style.width)
        : NO_THRESHOLD;
    const double cell = WidestLetter(letters);

    std::vector<stitchfont::FontGlyph> glyphs;
    for (const auto& [code, source] : letters) {
        const double width = source.right - source.left;
        // Half the spare room goes on each side: in a cell of 20, a letter from -4 to 4 gets left
        // = -4 - 6 = -10 and so spans 6 to 14.
        const double left = params.monospaced ? source.left - (cell - width) / 2 : source.left;
        // Done before scaling, since the tolerance is in source units.
        const std::vector<Polyline> kept = params.complex
            ? DropDoubledStrokes(source.strokes, DOUBLED_STROKE_TOLERANCE)
            : source.strokes;
        std::vector<Polyline> strokes;
        // Placing flips y so that the base line is 0 and up is positive. With the default
        // parameters a point at y = -12 lands at (9 + 12) * 100 / 21 = 100.
        for (const Polyline& stroke : kept) {
            Polyline placed;
            for (const Vec& p : stroke)
                placed.push_back({ (p.x - left) * k, (params.sourceBaseLine - p.y) * k });
            strokes.push_back(std::move(placed));
        }
        metrics.advance = int(std::lround((params.monospaced ? cell : width) * k));
        glyphs.push_back({ std::uint16_t(code), EncodeGlyph(strokes, metrics, params.style), 0 });
    }
    if (params.spaces)
        AddSpaces(glyphs);
    SortByCode(glyphs);
    return glyphs;
}

void AddSpaces(std::vector<stitchfont::FontGlyph>& glyphs)
{
    for (const std::uint16_t code : { std::uint16_t(0x0020), std::uint16_t(0x3000) })
        glyphs.push_back({ code, EncodeBlank(SPACE_SIZE, SPACE_SIZE), 0 });
}

void SortByCode(std::vector<stitchfont::FontGlyph>& glyphs)
{
    std::sort(glyphs.begin(), glyphs.end(),
        [](const stitchfont::FontGlyph& a, const stitchfont::FontGlyph& b) { return a.code < b.code; });
}

} // namespace fontgen
