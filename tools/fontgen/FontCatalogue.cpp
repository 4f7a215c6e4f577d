/*
 * Holds the fixed table that decides which text fonts are made, and from which source, style and
 * size. One source may serve several entries that differ in width, treatment or character set.
 */
#include "FontCatalogue.h"

#include <cstring>

namespace fontgen {

namespace {

// Widths are in font units, 10 to the millimetre, so Satin(20) gives a column 2 mm wide.
constexpr StitchStyle Satin(double width, bool tapered = false) { return { Treatment::Satin, width, tapered }; }
// Sideways shift per unit of height: the top of a capital 21 source units high moves 5.25 to the
// right.
constexpr double CURSIVE_SLANT = 0.25;

// C = 100 makes 10.0 mm capitals at factor 100; the other sizes are those at which the
// design sizes of their row sew closest to 1/4, 1/2 and 3/4 inch.
const tagTextFontEntry TEXT_FONTS[] = {
    { "Gothic.uni", "futural", Satin(20), 92, CharSet::Latin },
    { "Script.uni", "scripts", Satin(16), 93, CharSet::Latin },
    { "Cheltenham.uni", "rowmans", Satin(22), 87, CharSet::Latin },
    { "Typist.uni", "rowmans", Satin(14), 100, CharSet::Latin, true },
    { "Bauhaus.uni", "futural", Satin(28), 100, CharSet::Latin },
    { "Hollowblock.uni", "futural", { Treatment::Outline, 30, false }, 100, CharSet::Capitals },
    { "Galant.uni", "cursive", Satin(16), 92, CharSet::Latin },
    { "BrushScript.uni", "scripts", Satin(24, true), 99, CharSet::Latin },
    { "FirstGrade.uni", "futural", Satin(18), 101, CharSet::Latin },
    { "MicroGothic.uni", "futural", { Treatment::Running, 0, false }, 71, CharSet::Plain },
    { "Jupiter.uni", "rowmans", Satin(26), 99, CharSet::Capitals },
    { "mssans.uni", "timesr", Satin(20), 100, CharSet::Cyrillic },
    { "troman.uni", "timesr", Satin(14), 100, CharSet::Cyrillic },
    { "crsiva.uni", "timesr", Satin(16), 100, CharSet::Cyrillic, false, CURSIVE_SLANT },
};

} // namespace

// The span refers to a static table, so callers may keep it and its entries.
std::span<const tagTextFontEntry> TextFonts() { return TEXT_FONTS; }

bool IsComplexSource(const char* source)
{
    // The names are compared by content, since equal literals need not share an address.
    for (const char* complex : { "timesr", "cyrillic", "japanese" }) {
        if (std::strcmp(source, complex) == 0)
            return true;
    }
    return false;
}

} // namespace fontgen
