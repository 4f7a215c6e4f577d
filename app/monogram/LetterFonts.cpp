/*
 * Looks up font files, name ids and size factors in constant tables. Two numberings meet here: the
 * font index, which is the position in FONTS, and the position in the ribbon's gallery, which
 * LetterFontOfGalleryIndex translates. The lookups check their range and answer with a fallback
 * instead of failing.
 */
#include "monogram/LetterFonts.h"

#include "resources/StringIds.h"

#include <array>

namespace {

// The file name starts with a backslash, which DataFilePath takes off.
struct tagLetterFont {
    std::u16string_view file;
    UINT nameId;
};

// The position is the font index, so the order must agree with the LETTER_FONT_ constants and with
// the values in GALLERY_FONTS. It is not the gallery's order: Typist is 3 and Bauhaus 4 here, but
// Bauhaus comes third after Gothic in the gallery.
constexpr std::array<tagLetterFont, LETTER_FONT_COUNT> FONTS {{
    {u"\\Gothic.uni", IDS_FONT_GOTHIC},
    {u"\\Script.uni", IDS_FONT_SCRIPT},
    {u"\\Cheltenham.uni", IDS_FONT_CHELTENHAM},
    {u"\\Typist.uni", IDS_FONT_TYPIST},
    {u"\\Bauhaus.uni", IDS_FONT_BAUHAUS},
    {u"\\Hollowblock.uni", IDS_FONT_HOLLOWBLOCK},
    {u"\\Galant.uni", IDS_FONT_GALANT},
    {u"\\BrushScript.uni", IDS_FONT_BRUSH},
    {u"\\FirstGrade.uni", IDS_FONT_FIRST_GRADE},
    {u"\\MicroGothic.uni", IDS_FONT_MICRO_GOTHIC},
    {u"\\Jupiter.uni", IDS_FONT_JUPITER},
    {u"\\Border.uni", IDS_FONT_BORDER},
    {u"\\NormalSew.uni", IDS_FONT_NORMAL_SEW},
    {u"", IDS_FONT_TWO_LETTERS}, // the monogram dialog opens its own font
    {u"", IDS_FONT_THREE_LETTERS},
    {u"\\mssans.uni", IDS_FONT_CYRILLIC1},
    {u"\\troman.uni", IDS_FONT_CYRILLIC2},
    {u"\\crsiva.uni", IDS_FONT_CYRILLIC3},
}};

// Both arrays are indexed by size index: small, medium, large.
struct tagSizeRow {
    std::array<int, 3> design;
    std::array<int, 3> display;
};

// Rows 19-22 are not used by the text control; they are kept so that the row numbers hold.
constexpr std::array<tagSizeRow, 24> SIZES {{
    {{72, 130, 210}, {152, 180, 210}},
    {{70, 126, 210}, {156, 176, 210}},
    {{76, 145, 218}, {156, 195, 218}},
    {{64, 127, 191}, {144, 157, 191}},
    {{64, 127, 191}, {144, 157, 191}},
    {{64, 127, 191}, {144, 157, 191}},
    {{72, 130, 210}, {152, 180, 210}},
    {{65, 129, 193}, {156, 159, 193}},
    {{63, 126, 188}, {143, 156, 188}},
    {{90, 90, 90}, {245, 285, 325}},
    {{66, 131, 191}, {116, 161, 191}},
    {{181, 181, 181}, {320, 320, 320}},
    {{100, 100, 100}, {150, 150, 150}},
    {{100, 100, 100}, {100, 100, 100}},
    {{100, 100, 100}, {100, 100, 100}},
    {{64, 127, 190}, {114, 157, 190}},
    {{64, 127, 190}, {114, 157, 190}},
    {{64, 127, 190}, {114, 157, 190}},
    {{72, 130, 210}, {122, 180, 210}},
    {{72, 130, 210}, {122, 180, 210}},
    {{72, 130, 210}, {122, 180, 210}},
    {{72, 130, 210}, {122, 180, 210}},
    {{72, 130, 210}, {122, 180, 210}},
    {{100, 100, 100}, {100, 100, 100}},
}};

constexpr int DEFAULT_SIZE_FACTOR = 100;

// Gallery position -> font index.
constexpr std::array<int, 14> GALLERY_FONTS {0, 1, 2, 4, 6, 3, 7, 8, 5, 10, 9, 15, 16, 17};

} // namespace

std::u16string_view LetterFontFile(int fontIndex)
{
    return fontIndex >= 0 && fontIndex < LETTER_FONT_COUNT ? FONTS[std::size_t(fontIndex)].file : std::u16string_view();
}

UINT LetterFontNameId(int fontIndex)
{
    return fontIndex >= 0 && fontIndex < LETTER_FONT_COUNT ? FONTS[std::size_t(fontIndex)].nameId : 0;
}

// Position 3 gives font 4, Bauhaus, and positions 11 to 13 give the Cyrillic fonts 15 to 17. From
// 14 on, and below 0, the number comes back unchanged.
int LetterFontOfGalleryIndex(int galleryIndex)
{
    if (galleryIndex < 0 || galleryIndex >= int(GALLERY_FONTS.size()))
        return galleryIndex;
    return GALLERY_FONTS[std::size_t(galleryIndex)];
}

// The row is normally the font index, and 18 for kana and kanji. Row 9 at medium gives 90 from the
// design table and 285 from the display table.
int LetterSizeFactor(LetterSizeTable table, int row, int sizeIndex)
{
    if (row < 0 || row >= int(SIZES.size()) || sizeIndex < 0 || sizeIndex > 2)
        return DEFAULT_SIZE_FACTOR;
    const tagSizeRow& sizes = SIZES[std::size_t(row)];
    return (table == LetterSizeTable::Design ? sizes.design : sizes.display)[std::size_t(sizeIndex)];
}

std::filesystem::path DataFilePath(const std::filesystem::path& folder, std::u16string_view name)
{
    // With the backslash left on, Windows would take the name as starting at the drive's root and
    // drop the folder, and elsewhere the backslash would become part of the file name. Only one is
    // removed.
    if (!name.empty() && name.front() == u'\\')
        name.remove_prefix(1);
    return folder / std::filesystem::path(std::u16string(name));
}
