/*
 * Holds the thread table and the two ways of reading a row by palette index. Both lookups return a
 * reference into the constant table, so the result stays valid for the whole run, and neither can
 * fail: an index outside the table is replaced before it is used. They differ in what they fall
 * back to, the placeholder row or the first real thread. The row position is itself the palette
 * index, so moving or inserting a row changes the colour that stored indexes mean.
 */
#include "model/color/BuiltinPalette.h"

// {red, green, blue, maker id, thread number, name}
const tagColorData g_BuiltinPalette[79] = {
    {0, 0, 0, 0, -1, "Any"},
    {0, 0, 0, 0, 2, "Black"},
    {255, 255, 255, 0, 1, "White"},
    {255, 255, 23, 0, 204, "Yellow"},
    {255, 102, 0, 0, 203, "Orange"},
    {47, 89, 51, 0, 219, "Olive Green"},
    {35, 115, 54, 0, 226, "Green"},
    {101, 194, 200, 0, 217, "Sky"},
    {171, 90, 150, 0, 208, "Purple"},
    {246, 105, 160, 0, 201, "Pink"},
    {255, 0, 0, 0, 225, "Red"},
    {177, 112, 78, 0, 214, "Brown"},
    {11, 47, 132, 0, 207, "Blue"},
    {228, 195, 93, 0, 3, "Gold"},
    {72, 26, 5, 0, 205, "Dark Brown"},
    {172, 156, 199, 0, 209, "Pale Violet"},
    {252, 242, 148, 0, 210, "Pale Yellow"},
    {249, 153, 183, 0, 211, "Pale Pink"},
    {250, 179, 129, 0, 212, "Peach"},
    {201, 164, 128, 0, 213, "Beige"},
    {151, 5, 51, 0, 215, "Wine Red"},
    {160, 184, 204, 0, 216, "Pale Sky"},
    {127, 194, 28, 0, 218, "Yellow Green"},
    {229, 229, 229, 0, 220, "Silver Gray"},
    {136, 155, 155, 0, 221, "Gray"},
    {152, 214, 189, 0, 227, "Pale Aqua"},
    {178, 225, 227, 0, 228, "Baby Blue"},
    {54, 139, 160, 0, 229, "Powder Blue"},
    {79, 131, 171, 0, 230, "Bright Blue"},
    {56, 106, 145, 0, 231, "Slate Blue"},
    {7, 22, 80, 0, 232, "Navy Blue"},
    {249, 153, 162, 0, 233, "Salmon Pink"},
    {249, 103, 107, 0, 234, "Coral"},
    {227, 49, 31, 0, 235, "Burnt Orange"},
    {226, 161, 136, 0, 236, "Cinnamon"},
    {181, 148, 116, 0, 237, "Umber"},
    {228, 207, 153, 0, 238, "Blond"},
    {255, 203, 0, 0, 239, "Sunflower"},
    {225, 173, 212, 0, 240, "Orchid Pink"},
    {195, 0, 126, 0, 241, "Peony Purple"},
    {128, 0, 75, 0, 242, "Burgundy"},
    {84, 5, 113, 0, 243, "Royal Purple"},
    {177, 5, 37, 0, 244, "Cardinal Red"},
    {202, 224, 192, 0, 245, "Opal Green"},
    {137, 152, 86, 0, 246, "Moss Green"},
    {92, 148, 26, 0, 247, "Meadow Green"},
    {0, 49, 20, 0, 248, "Dark Green"},
    {93, 174, 148, 0, 249, "Aquamarine"},
    {76, 181, 143, 0, 250, "Emerald Green"},
    {0, 119, 114, 0, 251, "Peacock Green"},
    {89, 91, 97, 0, 252, "Dark Gray"},
    {255, 255, 242, 0, 253, "Ivory White"},
    {177, 88, 24, 0, 254, "Hazel"},
    {203, 138, 7, 0, 255, "Toast"},
    {152, 108, 128, 0, 256, "Salmon"},
    {152, 105, 45, 0, 257, "Cocoa Brown"},
    {77, 52, 25, 0, 258, "Sienna"},
    {76, 51, 11, 0, 259, "Sepia"},
    {51, 53, 10, 0, 260, "Dark Sepia"},
    {82, 58, 151, 0, 261, "Violet Blue"},
    {13, 33, 126, 0, 262, "Blue Ink"},
    {30, 119, 172, 0, 263, "Sola Blue"},
    {178, 221, 83, 0, 264, "Green Dust"},
    {243, 54, 137, 0, 265, "Crimson"},
    {222, 100, 158, 0, 266, "Floral Pink"},
    {152, 65, 97, 0, 267, "Wine"},
    {76, 86, 18, 0, 268, "Olive Drab"},
    {76, 136, 31, 0, 269, "Meadow"},
    {228, 222, 121, 0, 270, "Mustard"},
    {203, 138, 26, 0, 271, "Yellow Ocher"},
    {203, 162, 28, 0, 272, "Old Gold"},
    {255, 152, 5, 0, 273, "Honey Dew"},
    {252, 178, 87, 0, 274, "Tangerine"},
    {255, 229, 5, 0, 275, "Canary Yellow"},
    {240, 51, 31, 0, 202, "Vermilion"},
    {26, 132, 45, 0, 206, "Bright Green"},
    {56, 108, 174, 0, 222, "Ocean Blue"},
    {227, 196, 180, 0, 223, "Beige Gray"},
    {227, 172, 129, 0, 224, "Bamboo"},
};

// A view, not a copy: the catalogue holds the same rows as the palette.
constinit const std::span<const tagColorData, PALETTE_ROW_COUNT - 1> g_PaletteThreads(
    g_BuiltinPalette + 1, PALETTE_ROW_COUNT - 1);

// For callers that need the record as it stands, including the placeholder with its number -1.
// PaletteRow(0), PaletteRow(-1) and PaletteRow(79) all give "Any", while PaletteRow(78) gives
// "Bamboo", the last row.
const tagColorData& PaletteRow(int index)
{
    // Both bounds are tested because the index is signed; a negative one would otherwise read
    // before the table.
    if (index < 0 || index >= PALETTE_ROW_COUNT)
        index = PALETTE_ANY;
    return g_BuiltinPalette[index];
}

// For display, where the placeholder must not appear. Indexes 1 to 78 give the same row as
// PaletteRow; 0, -1 and 79 all give "Black".
const tagColorData& PaletteShownRow(int index)
{
    // The comparison is <= here, not <, so that the placeholder's own index is replaced as well as
    // the negative ones. Row 1 is a position, not a thread number: the thread numbered 1 is
    // "White", in row 2.
    if (index <= PALETTE_ANY || index >= PALETTE_ROW_COUNT)
        index = 1;
    return g_BuiltinPalette[index];
}
