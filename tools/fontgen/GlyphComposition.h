#pragma once
// Glyphs made from other glyphs, in the fonts' own units (y down, base line at 9).

#include "HersheyFont.h"

namespace fontgen {

// Marks drawn over or under a base letter.
enum class Mark { Grave, Acute, Circumflex, Tilde, Diaeresis, Ring, Cedilla, Ogonek, Breve, DotAbove, Caron };

SourceGlyph Shifted(const SourceGlyph& glyph, Vec by);
// The base letter with the mark centred over it (or, for cedilla and ogonek, under it).
SourceGlyph WithMark(const SourceGlyph& base, Mark mark);
// Two letters side by side, the second overlapping the first by overlap units.
SourceGlyph Joined(const SourceGlyph& first, const SourceGlyph& second, double overlap);
// Turned half round about the middle of its strokes (¡ from !).
SourceGlyph Turned(const SourceGlyph& glyph);
// Without its small strokes (ı from i).
SourceGlyph WithoutDots(const SourceGlyph& glyph);
// With a slash through it: across the stem (Ł) or across the whole letter (Ø).
SourceGlyph WithStemBar(const SourceGlyph& glyph);
SourceGlyph WithSlash(const SourceGlyph& glyph);
// Leaned forward: x moves by slant per unit of height above the base line.
SourceGlyph Slanted(const SourceGlyph& glyph, double slant);
// Scaled about the middle of its cell on the base line; the cell keeps its width.
SourceGlyph Scaled(const SourceGlyph& glyph, double factor, double baseLine);

} // namespace fontgen
