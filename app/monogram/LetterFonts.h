#pragma once
// The stitch fonts of the letter tools: their files in the data-file folder, their names, and
// the letter sizes by font row and size index.

#include "system/types.h"

#include <filesystem>
#include <string_view>

constexpr int LETTER_FONT_COUNT = 18; // font indexes 0..17
constexpr int LETTER_FONT_GOTHIC = 0;
constexpr int LETTER_FONT_SCRIPT = 1;
constexpr int LETTER_FONT_HOLLOWBLOCK = 5;
constexpr int LETTER_FONT_MICRO_GOTHIC = 9;
constexpr int LETTER_FONT_JUPITER = 10;
constexpr int LETTER_FONT_BORDER = 11;
constexpr int LETTER_FONT_NORMAL_SEW = 12;
constexpr int LETTER_FONT_TWO_LETTERS = 13;
constexpr int LETTER_FONT_THREE_LETTERS = 14;
constexpr int LETTER_KANJI_FONT_INDEX = 18; // the size row of kana and kanji

constexpr char16_t KANJI_FONT_FILE[] = u"\\minchou.knj";
constexpr char16_t TWO_LETTERS_FONT_FILE[] = u"\\TwoLetters.uni";
constexpr char16_t THREE_LETTERS_FONT_FILE[] = u"\\ThreeLetters.uni";

constexpr int LETTER_SIZE_SMALL = 0;
constexpr int LETTER_SIZE_MEDIUM = 1;
constexpr int LETTER_SIZE_LARGE = 2;

enum class LetterSizeTable { Design, Display };

// The file of a font index ("\Gothic.uni"); empty for 13, 14 and indexes outside the table.
std::u16string_view LetterFontFile(int fontIndex);
// The string id of a font's name; 0 outside the table.
UINT LetterFontNameId(int fontIndex);

// The font index of a position in the ribbon's font gallery (which lists the fonts in an order
// of its own); positions past the table are font indexes already.
int LetterFontOfGalleryIndex(int galleryIndex);

// The size factor in per cent; 100 for a row outside 0..23 or a size index outside 0..2.
int LetterSizeFactor(LetterSizeTable table, int row, int sizeIndex);

// A data file named as the system names it ("\Gothic.uni"), in the folder: the name is joined
// without its backslash and keeps its case.
std::filesystem::path DataFilePath(const std::filesystem::path& folder, std::u16string_view name);
