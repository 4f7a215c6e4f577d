/*
 * Makes new glyphs from existing ones by adding, moving or dropping strokes, which gives accented,
 * joined, slashed, slanted and scaled letters. Each function leaves its input alone and returns a
 * new glyph, so calls can be chained. The cell edges left and right are handled apart from the
 * strokes: Shifted and Joined change them, the others keep them. Since y runs down here, the
 * bottom of a Box, its smallest y, is the upper edge of the drawing, and its top is the lower
 * edge.
 */
#include "GlyphComposition.h"

#include <cmath>
#include <numbers>

namespace fontgen {

namespace {

constexpr double BASE_LINE = 9;
constexpr double MARK_GAP = 2; // between a letter and the mark over it
constexpr double DOT_SIZE = 3; // strokes no larger are dots

// A small closed stroke that the encoder sews as a dot.
Polyline Dot(Vec at)
{
    // Five points make a closed loop 1 unit across; with two points or fewer the encoder would
    // keep it as a plain line.
    return { at + Vec { 0, -0.5 }, at + Vec { 0.5, 0 }, at + Vec { 0, 0.5 }, at + Vec { -0.5, 0 }, at + Vec { 0, -0.5 } };
}

Polyline Ring(Vec centre, double radius)
{
    Polyline ring;
    // Nine points for eight sides: the last one repeats the angle of the first and closes the
    // ring.
    for (int i = 0; i <= 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        ring.push_back(centre + Vec { radius * std::cos(a), radius * std::sin(a) });
    }
    return ring;
}

// The mark's strokes with (0, 0) at the middle of its foot, y down.
std::vector<Polyline> MarkStrokes(Mark mark)
{
    switch (mark) {
    case Mark::Grave:
        return { { { -2, -3 }, { 1, 0 } } };
    case Mark::Acute:
        return { { { 2, -3 }, { -1, 0 } } };
    case Mark::Circumflex:
        return { { { -3, 0 }, { 0, -3 }, { 3, 0 } } };
    case Mark::Caron:
        return { { { -3, -3 }, { 0, 0 }, { 3, -3 } } };
    case Mark::Tilde:
        return { { { -4, -1 }, { -2, -3 }, { 2, -1 }, { 4, -3 } } };
    case Mark::Diaeresis:
        return { Dot({ -2.5, -1 }), Dot({ 2.5, -1 }) };
    case Mark::Ring:
        return { Ring({ 0, -2 }, 2) };
    case Mark::Breve:
        return { { { -3, -3 }, { -2, -1 }, { 0, 0 }, { 2, -1 }, { 3, -3 } } };
    case Mark::DotAbove:
        return { Dot({ 0, -1 }) };
    case Mark::Cedilla:
        return { { { 0, 0 }, { 0, 2 }, { 2, 3 }, { 1, 5 }, { -2, 5 } } };
    case Mark::Ogonek:
        return { { { 0, 0 }, { -2, 2 }, { -1, 4 }, { 1, 4 } } };
    }
    return {};
}

void Append(SourceGlyph& glyph, const std::vector<Polyline>& strokes, Vec at)
{
    for (const Polyline& stroke : strokes) {
        Polyline moved;
        for (const Vec& p : stroke)
            moved.push_back(p + at);
        glyph.strokes.push_back(std::move(moved));
    }
}

} // namespace

SourceGlyph Shifted(const SourceGlyph& glyph, Vec by)
{
    SourceGlyph out { glyph.left + by.x, glyph.right + by.x, {} };
    Append(out, glyph.strokes, by);
    return out;
}

SourceGlyph WithMark(const SourceGlyph& base, Mark mark)
{
    // The centre comes from the strokes and not from the cell, so the mark sits over the ink even
    // when the side bearings differ.
    const Box box = BoundsOf(base.strokes);
    SourceGlyph out = base;
    if (mark == Mark::Cedilla)
        Append(out, MarkStrokes(mark), { box.Centre().x, BASE_LINE });
    else if (mark == Mark::Ogonek)
        Append(out, MarkStrokes(mark), { box.right - 1, BASE_LINE });
    else
        Append(out, MarkStrokes(mark), { box.Centre().x, box.bottom - MARK_GAP });
    return out;
}

SourceGlyph Joined(const SourceGlyph& first, const SourceGlyph& second, double overlap)
{
    SourceGlyph out = first;
    // Brings the second letter's left edge to overlap units inside the first's right edge. With
    // right = 9, left = -8 and overlap = 2 the shift is 15, and the second cell starts at 7.
    const double shift = first.right - second.left - overlap;
    Append(out, second.strokes, { shift, 0 });
    out.right = second.right + shift;
    return out;
}

SourceGlyph Turned(const SourceGlyph& glyph)
{
    const Vec middle = BoundsOf(glyph.strokes).Centre();
    SourceGlyph out { glyph.left, glyph.right, {} };
    for (const Polyline& stroke : glyph.strokes) {
        Polyline turned;
        for (const Vec& p : stroke)
            turned.push_back(middle * 2 - p);
        out.strokes.push_back(std::move(turned));
    }
    return out;
}

SourceGlyph WithoutDots(const SourceGlyph& glyph)
{
    SourceGlyph out { glyph.left, glyph.right, {} };
    for (const Polyline& stroke : glyph.strokes) {
        const Box box = BoundsOf({ stroke });
        // The longer side decides, so a thin stem is kept; a stroke exactly 3 units large is
        // dropped.
        if (std::max(box.Width(), box.Height()) > DOT_SIZE)
            out.strokes.push_back(stroke);
    }
    return out;
}

SourceGlyph WithStemBar(const SourceGlyph& glyph)
{
    const Box box = BoundsOf(glyph.strokes);
    // One unit below the middle, as y runs down: strokes from -12 to 9 give -0.5, and the bar
    // climbs from 1.5 on the left to -2.5 on the right.
    const double middle = (box.bottom + box.top) / 2 + 1;
    // A glyph narrower than 4 units is taken as a single stem and crossed at its centre; a wider
    // one is crossed at its left edge.
    const double stem = box.Width() < 4 ? box.Centre().x : box.left;
    SourceGlyph out = glyph;
    out.strokes.push_back({ { stem - 3, middle + 2 }, { stem + 3, middle - 2 } });
    return out;
}

SourceGlyph WithSlash(const SourceGlyph& glyph)
{
    const Box box = BoundsOf(glyph.strokes);
    SourceGlyph out = glyph;
    // Runs from lower left to upper right, 1 unit past the box at each end.
    out.strokes.push_back({ { box.left - 1, box.top + 1 }, { box.right + 1, box.bottom - 1 } });
    return out;
}

SourceGlyph Slanted(const SourceGlyph& glyph, double slant)
{
    SourceGlyph out { glyph.left, glyph.right, {} };
    for (const Polyline& stroke : glyph.strokes) {
        Polyline leaned;
        // Points on the base line stay put and those below it move left: at y = 13 a slant of 0.25
        // shifts x by -1.
        for (const Vec& p : stroke)
            leaned.push_back({ p.x + slant * (BASE_LINE - p.y), p.y });
        out.strokes.push_back(std::move(leaned));
    }
    return out;
}

SourceGlyph Scaled(const SourceGlyph& glyph, double factor, double baseLine)
{
    // The middle is that of the cell, so strokes set off centre keep their side, at a distance
    // changed by the factor.
    const double middle = (glyph.left + glyph.right) / 2;
    SourceGlyph out { glyph.left, glyph.right, {} };
    for (const Polyline& stroke : glyph.strokes) {
        Polyline scaled;
        for (const Vec& p : stroke)
            scaled.push_back({ middle + (p.x - middle) * factor, baseLine + (p.y - baseLine) * factor });
        out.strokes.push_back(std::move(scaled));
    }
    return out;
}

} // namespace fontgen
