/*
 * Builds the Japanese stitch font from a source whose glyphs are found by record position.
 * Characters first maps records to Unicode characters, then derives what is not taken from a
 * record directly: small kana by scaling, ヴ by borrowing a voicing mark, and the corner brackets
 * from fixed strokes. BuildKanjiFont re-keys that set by code page 932 and passes it to
 * BuildTextFont with sizes that fit the square glyphs.
 */
#include "KanjiFont.h"

#include "GlyphComposition.h"
#include "TextFont.h"
#include "model/lettering/WideCharToByteCode.h"
#include "system/CodePage.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace fontgen {

namespace {

// The highest record used is 192, for ポ: 88 + 80 + 24.
constexpr std::size_t JAPANESE_RECORDS = 193;
constexpr double SQUARE_BASE_LINE = 13; // the glyphs fill the square -13..13
constexpr double SQUARE_HEIGHT = 26;
constexpr double SMALL_KANA = 0.7;
// Both scripts keep the same order, so one offset serves the plain and the voiced kana: か is
// record 38 and カ is 118.
constexpr int KATAKANA_AFTER_HIRAGANA = 80; // records
constexpr std::size_t HIRAGANA_RECORD = 33;
constexpr std::size_t VOICED_RECORD = 88;
constexpr std::size_t GA_RECORD = 168, KA_RECORD = 118; // ガ and カ: their difference is ゛

// The kana in the font's grid of five: a space where the grid repeats a kana.
constexpr std::u16string_view HIRAGANA = u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもや ゆ よらりるれろわゐ ゑをん";
constexpr std::u16string_view KATAKANA = u"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤ ユ ヨラリルレロワヰ ヱヲン";
constexpr std::u16string_view VOICED_HIRAGANA = u"がぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ";
constexpr std::u16string_view VOICED_KATAKANA = u"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";

struct tagRecordChar {
    std::size_t record;
    char16_t ch;
};

// Punctuation and kanji; record 2 repeats 一 (record 18).
const tagRecordChar OTHERS[] = { { 0, u'。' }, { 1, u'、' }, { 3, u'日' }, { 4, u'円' }, { 5, u'年' }, { 6, u'大' },
    { 7, u'国' }, { 8, u'人' }, { 9, u'東' }, { 10, u'中' }, { 11, u'本' }, { 12, u'京' }, { 13, u'出' }, { 14, u'時' },
    { 15, u'上' }, { 16, u'者' }, { 17, u'十' }, { 18, u'一' }, { 19, u'二' }, { 20, u'三' }, { 21, u'四' },
    { 22, u'五' }, { 23, u'六' }, { 24, u'七' }, { 25, u'入' }, { 26, u'九' } };

// Small kana, each drawn from its full form.
constexpr std::u16string_view SMALL = u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
// Pairs with SMALL by position, so the two strings must keep the same length and order.
constexpr std::u16string_view FULL = u"あいうえおつやゆよわアイウエオツヤユヨワカケ";

std::vector<Polyline> Difference(const SourceGlyph& whole, const SourceGlyph& part)
{
    std::vector<Polyline> rest;
    for (const Polyline& stroke : whole.strokes) {
        const bool shared = std::any_of(part.strokes.begin(), part.strokes.end(), [&](const Polyline& other) {
            // Exact comparison works because the coordinates are whole numbers from the same
            // source. A stroke with its points in another order counts as different.
            return other.size() == stroke.size()
                && std::equal(other.begin(), other.end(), stroke.begin(),
                    [](const Vec& a, const Vec& b) { return a.x == b.x && a.y == b.y; });
        });
        if (!shared)
            rest.push_back(stroke);
    }
    return rest;
}

void Place(std::map<char16_t, SourceGlyph>& set, const std::vector<SourceGlyph>& font, std::size_t first,
    std::u16string_view chars)
{
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // A space is skipped but still uses up a record: や is at index 35 and ゆ at 37, which puts
        // them in records 68 and 70.
        if (chars[i] != u' ')
            set[chars[i]] = font.at(first + i);
    }
}

std::map<char16_t, SourceGlyph> Characters(const std::vector<SourceGlyph>& font)
{
    std::map<char16_t, SourceGlyph> set;
    for (const tagRecordChar& other : OTHERS)
        set[other.ch] = font.at(other.record);
    Place(set, font, HIRAGANA_RECORD, HIRAGANA);
    Place(set, font, HIRAGANA_RECORD + KATAKANA_AFTER_HIRAGANA, KATAKANA);
    Place(set, font, VOICED_RECORD, VOICED_HIRAGANA);
    Place(set, font, VOICED_RECORD + KATAKANA_AFTER_HIRAGANA, VOICED_KATAKANA);
    // Needs the full kana in place, as at throws for a missing one. Scaling about the base line
    // keeps the foot at 13, while a top at -13 comes down to -5.2.
    for (std::size_t i = 0; i < SMALL.size(); ++i)
        set[SMALL[i]] = Scaled(set.at(FULL[i]), SMALL_KANA, SQUARE_BASE_LINE);
    // A copy, so the marks added below do not change ウ itself.
    SourceGlyph vu = set.at(u'ウ');
    for (const Polyline& mark : Difference(font.at(GA_RECORD), font.at(KA_RECORD)))
        vu.strokes.push_back(mark);
    set[u'ヴ'] = vu;
    const SourceGlyph& stop = set.at(u'。');
    // The brackets take their cell edges from 。, and the second is the first turned half round
    // about (0, 0).
    set[u'「'] = { stop.left, stop.right, { { { 4, -11 }, { -4, -11 }, { -4, 3 } } } };
    set[u'」'] = { stop.left, stop.right, { { { -4, 11 }, { 4, 11 }, { 4, -3 } } } };
    return set;
}

} // namespace

std::vector<stitchfont::FontGlyph> BuildKanjiFont(const std::vector<SourceGlyph>& japanese)
{
    // Checked up front so that a short font fails with a clear message and not inside a lookup.
    if (japanese.size() < JAPANESE_RECORDS)
        throw std::runtime_error("the Japanese font needs 193 records");
    GlyphSet byCode;
    for (const auto& [ch, glyph] : Characters(japanese)) {
        const WORD code = WideCharToByteCode(ch, platform::CODE_PAGE_JAPANESE);
        if (code == 0)
            throw std::runtime_error("a kana without a code page 932 code");
        // From here on the key holds a code page value and no longer a Unicode character.
        byCode[char16_t(code)] = glyph;
    }
    tagTextFontParams params;
    params.style = { Treatment::Satin, 14, false };
    params.capital = KANA_CAPITAL;
    // The full square of 26 units stands in for the capital height, and its lower edge at 13 for
    // the base line, in place of the Latin fonts' 9.
    params.sourceCapital = SQUARE_HEIGHT;
    params.sourceBaseLine = SQUARE_BASE_LINE;
    params.complex = true;
    params.spaces = false;
    return BuildTextFont(byCode, params);
}

} // namespace fontgen
