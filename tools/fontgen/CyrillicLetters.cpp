#include "CyrillicLetters.h"

#include "GlyphComposition.h"

#include <stdexcept>

namespace fontgen {

namespace {

constexpr std::size_t CYRILLIC_RECORDS = 95;
constexpr double SOURCE_BASE_LINE = 9;
constexpr double SMALL_LETTER_HEIGHT = 14.0 / 21.0; // of the capitals' height

// The Hershey Cyrillic font keeps its letters at the places of the Latin letters they sound
// like, and a few at punctuation places: the ASCII character of U+0410 + i, capitals then
// small letters.
constexpr char ALPHABET_PLACES[] = "ABVGD[HZIEKLMNOPRSTYFX`JQW]$_CU^"
                                   "abvgd{hzieklmnoprstyfx%jqw|&~cu}";

SourceGlyph Record(const std::vector<SourceGlyph>& font, char ascii) { return font[std::size_t(ascii - 0x20)]; }

} // namespace

GlyphSet CyrillicLetters(const std::vector<SourceGlyph>& cyrillic, const std::vector<SourceGlyph>& latin)
{
    if (cyrillic.size() < CYRILLIC_RECORDS)
        throw std::runtime_error("the Cyrillic font needs 95 records");
    GlyphSet set = AsciiLetters(latin);
    set[u'’'] = Record(latin, '\'');
    set[u'‐'] = Record(latin, '-');
    for (std::size_t i = 0; i + 1 < sizeof ALPHABET_PLACES; ++i)
        set[char16_t(u'А' + i)] = Record(cyrillic, ALPHABET_PLACES[i]);
    // The font draws Й without its breve, like И, and has only the capital Э, also in the place
    // of the small one, which is made from it at the small letters' height.
    set[u'Й'] = WithMark(set[u'Й'], Mark::Breve);
    set[u'э'] = Scaled(set[u'Э'], SMALL_LETTER_HEIGHT, SOURCE_BASE_LINE);
    set[u'Ё'] = WithMark(set[u'Е'], Mark::Diaeresis);
    set[u'ё'] = WithMark(set[u'е'], Mark::Diaeresis);
    return set;
}

} // namespace fontgen
