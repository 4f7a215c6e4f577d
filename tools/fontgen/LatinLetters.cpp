/*
 * Builds the glyph map of a Latin text font by copying a source font's printable ASCII and
 * deriving the other characters from it. LatinLetters starts from AsciiLetters, then writes
 * punctuation, accented letters, ligatures and barred letters into the same map, reading their
 * parts back through At. A part must therefore be in the map before the step that uses it. The two
 * sharp s glyphs are drawn here as point lists.
 */
#include "LatinLetters.h"

#include "GlyphComposition.h"

#include <stdexcept>

namespace fontgen {

// Index i is the same letter in both page arrays, except that İ stands opposite ı; keep the two in
// step. The extern declarations in the header give these const arrays external linkage.
const char16_t LATIN_CAPITALS_PAGE[44] = { u'À', u'Á', u'Â', u'Ã', u'Ä', u'Å', u'Æ', u'Ç', u'È', u'É', u'Ê', u'Ë', u'Ì',
    u'Í', u'Î', u'Ï', u'Ñ', u'Ò', u'Ó', u'Ô', u'Õ', u'Ö', u'Ø', u'Ù', u'Ú', u'Û', u'Ü', u'ẞ', u'Ą', u'Ć', u'Ę', u'Ğ',
    u'İ', u'Ĳ', u'Ł', u'Ń', u'Ň', u'Œ', u'Ś', u'Ş', u'Ý', u'Ź', u'Ż', u'Ž' };
const char16_t LATIN_SMALL_PAGE[44] = { u'à', u'á', u'â', u'ã', u'ä', u'å', u'æ', u'ç', u'è', u'é', u'ê', u'ë', u'ì',
    u'í', u'î', u'ï', u'ñ', u'ò', u'ó', u'ô', u'õ', u'ö', u'ø', u'ù', u'ú', u'û', u'ü', u'ß', u'ą', u'ć', u'ę', u'ğ',
    u'ı', u'ĳ', u'ł', u'ń', u'ň', u'œ', u'ś', u'ş', u'ý', u'ź', u'ż', u'ž' };

namespace {

constexpr std::size_t ASCII_RECORDS = 95; // U+0020..U+007E
constexpr double LIGATURE_OVERLAP = 3;

struct tagMarked {
    char16_t code;
    char16_t base; // U+0131 stands for the dotless i made from 'i'
    Mark mark;
};

// The small i rows use ı, so the accent takes the place of the dot instead of sitting over it.
// Bases are ASCII or ı, never another marked letter, so the order of the rows does not matter.
const tagMarked MARKED_LETTERS[] = {
    { u'À', 'A', Mark::Grave }, { u'Á', 'A', Mark::Acute }, { u'Â', 'A', Mark::Circumflex },
    { u'Ã', 'A', Mark::Tilde }, { u'Ä', 'A', Mark::Diaeresis }, { u'Å', 'A', Mark::Ring },
    { u'Ç', 'C', Mark::Cedilla }, { u'È', 'E', Mark::Grave }, { u'É', 'E', Mark::Acute },
    { u'Ê', 'E', Mark::Circumflex }, { u'Ë', 'E', Mark::Diaeresis }, { u'Ì', 'I', Mark::Grave },
    { u'Í', 'I', Mark::Acute }, { u'Î', 'I', Mark::Circumflex }, { u'Ï', 'I', Mark::Diaeresis },
    { u'Ñ', 'N', Mark::Tilde }, { u'Ò', 'O', Mark::Grave }, { u'Ó', 'O', Mark::Acute },
    { u'Ô', 'O', Mark::Circumflex }, { u'Õ', 'O', Mark::Tilde }, { u'Ö', 'O', Mark::Diaeresis },
    { u'Ù', 'U', Mark::Grave }, { u'Ú', 'U', Mark::Acute }, { u'Û', 'U', Mark::Circumflex },
    { u'Ü', 'U', Mark::Diaeresis }, { u'Ą', 'A', Mark::Ogonek }, { u'Ć', 'C', Mark::Acute },
    { u'Ę', 'E', Mark::Ogonek }, { u'Ğ', 'G', Mark::Breve }, { u'İ', 'I', Mark::DotAbove },
    { u'Ń', 'N', Mark::Acute }, { u'Ň', 'N', Mark::Caron }, { u'Ś', 'S', Mark::Acute },
    { u'Ş', 'S', Mark::Cedilla }, { u'Ý', 'Y', Mark::Acute }, { u'Ź', 'Z', Mark::Acute },
    { u'Ż', 'Z', Mark::DotAbove }, { u'Ž', 'Z', Mark::Caron },
    { u'à', 'a', Mark::Grave }, { u'á', 'a', Mark::Acute }, { u'â', 'a', Mark::Circumflex },
    { u'ã', 'a', Mark::Tilde }, { u'ä', 'a', Mark::Diaeresis }, { u'å', 'a', Mark::Ring },
    { u'ç', 'c', Mark::Cedilla }, { u'è', 'e', Mark::Grave }, { u'é', 'e', Mark::Acute },
    { u'ê', 'e', Mark::Circumflex }, { u'ë', 'e', Mark::Diaeresis }, { u'ì', u'ı', Mark::Grave },
    { u'í', u'ı', Mark::Acute }, { u'î', u'ı', Mark::Circumflex }, { u'ï', u'ı', Mark::Diaeresis },
    { u'ñ', 'n', Mark::Tilde }, { u'ò', 'o', Mark::Grave }, { u'ó', 'o', Mark::Acute },
    { u'ô', 'o', Mark::Circumflex }, { u'õ', 'o', Mark::Tilde }, { u'ö', 'o', Mark::Diaeresis },
    { u'ù', 'u', Mark::Grave }, { u'ú', 'u', Mark::Acute }, { u'û', 'u', Mark::Circumflex },
    { u'ü', 'u', Mark::Diaeresis }, { u'ą', 'a', Mark::Ogonek }, { u'ć', 'c', Mark::Acute },
    { u'ę', 'e', Mark::Ogonek }, { u'ğ', 'g', Mark::Breve }, { u'ń', 'n', Mark::Acute },
    { u'ň', 'n', Mark::Caron }, { u'ś', 's', Mark::Acute }, { u'ş', 's', Mark::Cedilla },
    { u'ý', 'y', Mark::Acute }, { u'ź', 'z', Mark::Acute }, { u'ż', 'z', Mark::DotAbove },
    { u'ž', 'z', Mark::Caron },
};

struct tagJoined {
    char16_t code;
    char16_t first, second;
};

// The ĳ is joined from the dotted i and j, so both dots stay.
const tagJoined JOINED_LETTERS[] = {
    { u'Æ', 'A', 'E' }, { u'Œ', 'O', 'E' }, { u'Ĳ', 'I', 'J' }, { u'æ', 'a', 'e' }, { u'œ', 'o', 'e' }, { u'ĳ', 'i', 'j' },
};

// The sharp s, small and capital, in the fonts' units.
const SourceGlyph SMALL_SHARP_S { -8, 9,
    { { { -5, 9 }, { -5, -7 }, { -4, -10 }, { -2, -12 }, { 1, -12 }, { 3, -11 }, { 4, -9 }, { 4, -7 }, { 2, -5 },
        { 0, -4 }, { 3, -3 }, { 5, -1 }, { 6, 2 }, { 6, 4 }, { 5, 7 }, { 3, 9 }, { 0, 9 } } } };
// y grows downwards: the stroke starts on the base line at 9 and rises to -12, 21 units in height.
const SourceGlyph CAPITAL_SHARP_S { -9, 10,
    { { { -6, 9 }, { -6, -7 }, { -4, -11 }, { 0, -12 }, { 6, -12 }, { 1, -4 }, { 4, -4 }, { 6, -2 }, { 7, 1 },
        { 7, 4 }, { 5, 7 }, { 2, 9 }, { -1, 9 } } } };

// Throws instead of adding an empty glyph, as operator[] would. The returned reference stays valid
// while more glyphs are added, since std::map does not move its elements.
const SourceGlyph& At(const GlyphSet& set, char16_t code)
{
    const auto found = set.find(code);
    if (found == set.end())
        throw std::logic_error("base letter missing");
    return found->second;
}

} // namespace

GlyphSet AsciiLetters(const std::vector<SourceGlyph>& font)
{
    // Guards the indexing below and also the apostrophe lookup in LatinLetters, which reads
    // font[7] after this has run. Records past the 95th are ignored.
    if (font.size() < ASCII_RECORDS)
        throw std::runtime_error("a Latin font needs 95 records");
    GlyphSet set;
    // Record 0, the space, is left out; i = 1 is U+0021 and i = 94 is U+007E.
    for (std::size_t i = 1; i < ASCII_RECORDS; ++i) {
        if (char16_t(0x20 + i) != u'\'')
            set[char16_t(0x20 + i)] = font[i];
    }
    return set;
}

GlyphSet LatinLetters(const std::vector<SourceGlyph>& font)
{
    GlyphSet set = AsciiLetters(font);
    const SourceGlyph apostrophe = font[u'\'' - 0x20];
    set[u'’'] = apostrophe;
    set[u'‘'] = At(set, u'`');
    set[u'¡'] = Turned(At(set, u'!'));
    set[u'¿'] = Turned(At(set, u'?'));
    const SourceGlyph& stop = At(set, u'.');
    // Moves the full stop so that its centre lies at y = 2: one centred at 8 is shifted by -6,
    // which is upwards.
    set[u'·'] = Shifted(stop, { 0, 2 - BoundsOf(stop.strokes).Centre().y });
    set[u'‖'] = Joined(At(set, u'|'), At(set, u'|'), (At(set, u'|').right - At(set, u'|').left) / 2);
    // Must come before the marked letters, because ì, í, î and ï look up ı.
    set[u'ı'] = WithoutDots(At(set, u'i'));
    for (const tagMarked& letter : MARKED_LETTERS)
        set[letter.code] = WithMark(At(set, letter.base), letter.mark);
    for (const tagJoined& letter : JOINED_LETTERS)
        set[letter.code] = Joined(At(set, letter.first), At(set, letter.second), LIGATURE_OVERLAP);
    set[u'Ł'] = WithStemBar(At(set, u'L'));
    set[u'ł'] = WithStemBar(At(set, u'l'));
    set[u'Ø'] = WithSlash(At(set, u'O'));
    set[u'ø'] = WithSlash(At(set, u'o'));
    set[u'ß'] = SMALL_SHARP_S;
    set[u'ẞ'] = CAPITAL_SHARP_S;
    return set;
}

} // namespace fontgen
