#pragma once
// The built-in thread palette: the rows a colour block names by its palette index.

#include "model/color/ColorData.h"

#include <span>

constexpr int PALETTE_ROW_COUNT = 79;
// Row 0, "Any", is a placeholder that is shown as black, named "Black" and numbered 2.
constexpr int PALETTE_ANY = 0;

extern const tagColorData g_BuiltinPalette[79];

// Rows 1..78, the real threads: the catalogue that thread lookups by number search.
extern const std::span<const tagColorData, PALETTE_ROW_COUNT - 1> g_PaletteThreads;

// The row of a palette index; an index outside 0..78 (it may come from a file) is row 0.
// Every palette lookup goes through this.
const tagColorData& PaletteRow(int index);

// The row whose colour, name and number are shown for a palette index: "Any" (and any
// index outside the table) is shown as row 1, "Black" number 2.
const tagColorData& PaletteShownRow(int index);
