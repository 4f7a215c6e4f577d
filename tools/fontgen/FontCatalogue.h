#pragma once
// The text fonts of the data files: their sources, styles, sizes and character sets.

#include "StitchStyle.h"

#include <span>

namespace fontgen {

enum class CharSet {
    Latin, // ASCII, the keyboard's punctuation and the accented letters of pages 3 and 4
    Capitals, // the same without small letters
    Plain, // the same without accented letters
    Cyrillic, // ASCII and the Russian alphabet
};

struct tagTextFontEntry {
    const char* file;
    const char* source; // Hershey font, without its .jhf
    StitchStyle style;
    int capital; // font units of a capital's height
    CharSet charSet;
    bool monospaced = false;
    double slant = 0;
};

std::span<const tagTextFontEntry> TextFonts();

// The fonts whose stems are drawn as parallel strokes.
bool IsComplexSource(const char* source);

} // namespace fontgen
