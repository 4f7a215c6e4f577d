#include "MonogramFonts.h"

#include "GlyphEncoder.h"
#include "TextFont.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fontgen {

namespace {

constexpr std::uint16_t MIDDLE_FORMS = 0x0801;
constexpr std::uint16_t RIGHT_FORMS = 0x0821;
constexpr std::uint16_t FRAMES = 0x0841;
constexpr int LETTERS = 26;
constexpr StitchStyle MONOGRAM_STYLE { Treatment::Satin, 30, false };
constexpr double SOURCE_CAPITAL = 21;
constexpr double SOURCE_BASE_LINE = 9;
constexpr double OVERLAP = 0.15; // of a side letter's width, reaching into its neighbour
constexpr double SIDE_SCALE = 0.7; // of three letters, the side ones to the middle one
constexpr double FRAME_MARGIN = 30; // between the letters' columns and the frame's
constexpr int THRESHOLD_COLUMN = 70;

struct tagLetter {
    std::vector<Polyline> strokes; // from x = 0, y = 0 on the base line
    double width = 0;
};

// A capital without side bearings, capitals `capital` high, standing at `raise`.
tagLetter Capital(const SourceGlyph& source, double capital, double raise)
{
    const double k = capital / SOURCE_CAPITAL;
    const Box box = BoundsOf(source.strokes);
    tagLetter letter;
    for (const Polyline& stroke : source.strokes) {
        Polyline placed;
        for (const Vec& p : stroke)
            placed.push_back({ (p.x - box.left) * k, (SOURCE_BASE_LINE - p.y) * k + raise });
        letter.strokes.push_back(std::move(placed));
    }
    letter.width = box.Width() * k;
    return letter;
}

std::vector<Polyline> Moved(const std::vector<Polyline>& strokes, double dx)
{
    std::vector<Polyline> moved = strokes;
    for (Polyline& stroke : moved) {
        for (Vec& p : stroke)
            p.x += dx;
    }
    return moved;
}

GlyphMetrics Metrics(int advance, int cell)
{
    GlyphMetrics metrics;
    metrics.advance = advance;
    metrics.height = cell;
    metrics.threshold = int(cell * THRESHOLD_COLUMN / MONOGRAM_STYLE.width);
    return metrics;
}

Polyline Closed(Polyline shape)
{
    shape.push_back(shape.front());
    return shape;
}

Polyline Ellipse(double a, double b)
{
    Polyline shape;
    constexpr int steps = 48;
    for (int i = 0; i < steps; ++i) {
        const double t = 2 * std::numbers::pi * i / steps;
        shape.push_back({ a * std::cos(t), b * std::sin(t) });
    }
    return Closed(shape);
}

Polyline RoundedBox(double p, double q, double r)
{
    Polyline shape;
    const Vec corners[4] = { { p - r, q - r }, { -(p - r), q - r }, { -(p - r), -(q - r) }, { p - r, -(q - r) } };
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= 6; ++i) {
            const double t = (c + i / 6.0) * std::numbers::pi / 2;
            shape.push_back(corners[c] + Vec { r * std::cos(t), r * std::sin(t) });
        }
    }
    return Closed(shape);
}

// The four frames around a box of half-width p and half-height q about (0, 0): a rectangle,
// an ellipse, a hexagon and a rounded rectangle.
std::vector<Polyline> Frames(double p, double q)
{
    const double ellipseWidth = 1.2;
    const double r = 0.6 * q;
    return {
        Closed({ { p, q }, { -p, q }, { -p, -q }, { p, -q } }),
        Ellipse(ellipseWidth * p, q / std::sqrt(1 - 1 / (ellipseWidth * ellipseWidth))),
        Closed({ { p + q / 2, 0 }, { p, q }, { -p, q }, { -p - q / 2, 0 }, { -p, -q }, { p, -q } }),
        RoundedBox(p + 0.3 * r, q + 0.3 * r, r),
    };
}

} // namespace

std::vector<stitchfont::FontGlyph> BuildMonogramFont(const std::vector<SourceGlyph>& latin, bool threeLetters)
{
    const int cell = threeLetters ? THREE_LETTERS_CELL : TWO_LETTERS_CELL;
    const double side = threeLetters ? cell * SIDE_SCALE : cell;
    const double raise = (cell - side) / 2;
    std::vector<stitchfont::FontGlyph> glyphs;
    double widestSide = 0, widestMiddle = 0;
    for (int i = 0; i < LETTERS; ++i) {
        const SourceGlyph& source = latin.at(std::size_t('A' + i - 0x20));
        const tagLetter sideForm = Capital(source, side, raise);
        const double overlap = OVERLAP * sideForm.width;
        const int advance = int(std::lround(sideForm.width - overlap));
        widestSide = std::max(widestSide, sideForm.width - overlap);
        // The left form reaches past its advance into the next letter, the right form back
        // before its pen into the one before.
        glyphs.push_back({ std::uint16_t('A' + i), EncodeGlyph(sideForm.strokes, Metrics(advance, cell), MONOGRAM_STYLE), 0 });
        glyphs.push_back({ std::uint16_t(RIGHT_FORMS + i),
            EncodeGlyph(Moved(sideForm.strokes, -overlap), Metrics(advance, cell), MONOGRAM_STYLE), 0 });
        if (!threeLetters)
            continue;
        const tagLetter middle = Capital(source, cell, 0);
        widestMiddle = std::max(widestMiddle, middle.width);
        glyphs.push_back({ std::uint16_t(MIDDLE_FORMS + i),
            EncodeGlyph(middle.strokes, Metrics(int(std::lround(middle.width)), cell), MONOGRAM_STYLE), 0 });
    }

    // The frames enclose the widest letters with a margin; each is drawn from its pen, centred
    // on the base line, and the line of the frame is centred like the letters' line.
    const double reach = FRAME_MARGIN + MONOGRAM_STYLE.width;
    const double p = (2 * widestSide + widestMiddle) / 2 + reach;
    const double q = cell / 2.0 + reach;
    const std::vector<Polyline> frames = Frames(p, q);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const Box box = BoundsOf({ frames[f] });
        const std::vector<Polyline> strokes = Moved({ frames[f] }, -box.left);
        const int height = int(std::lround(box.Height()));
        glyphs.push_back({ std::uint16_t(FRAMES + f),
            EncodeGlyph(strokes, Metrics(int(std::lround(box.Width())), height), MONOGRAM_STYLE), 0 });
    }
    SortByCode(glyphs);
    return glyphs;
}

} // namespace fontgen
