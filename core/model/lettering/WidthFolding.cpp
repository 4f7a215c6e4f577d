/*
 * Folds one UTF-16 unit at a time, full-width ASCII by subtraction and half-width katakana by
 * table lookup. Neither result falls in a folded range, so folding twice changes nothing more.
 */
#include "model/lettering/WidthFolding.h"

namespace {

constexpr char16_t FULL_WIDTH_FIRST = 0xFF01;
// U+FF5E lies just past the range and comes back unchanged.
constexpr char16_t FULL_WIDTH_LAST = 0xFF5D;
constexpr char16_t FULL_WIDTH_SHIFT = 0xFEE0; // U+FF01 - U+0021

constexpr char16_t HALF_KATAKANA_FIRST = 0xFF61;
constexpr char16_t HALF_KATAKANA_LAST = 0xFF9F;

// The full-width form of U+FF61 + i.
constexpr char16_t g_HalfKatakanaToFull[HALF_KATAKANA_LAST - HALF_KATAKANA_FIRST + 1] = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, // FF61..FF68
    0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, 0x30FC, // FF69..FF70
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, // FF71..FF78
    0x30B1, 0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, // FF79..FF80
    0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, // FF81..FF88
    0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, // FF89..FF90
    0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, 0x30EA, // FF91..FF98
    0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3, 0x309B, 0x309C, // FF99..FF9F
};

} // namespace

char16_t FoldWidth(char16_t ch)
{
    if (ch >= FULL_WIDTH_FIRST && ch <= FULL_WIDTH_LAST)
        return char16_t(ch - FULL_WIDTH_SHIFT);
    // U+FF71 gives index 16, which holds U+30A2. A voiced mark is folded by itself, U+FF9E to
    // U+309B, and is not joined to the kana before it.
    if (ch >= HALF_KATAKANA_FIRST && ch <= HALF_KATAKANA_LAST)
        return g_HalfKatakanaToFull[ch - HALF_KATAKANA_FIRST];
    return ch;
}
