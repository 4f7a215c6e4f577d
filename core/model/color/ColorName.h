#pragma once
// The name of a thread record as the colour lists store it: at most 30 bytes of 8-bit text.

#include "model/color/ColorData.h"

#include <cstddef>
#include <string_view>

constexpr std::size_t COLOR_NAME_MAX_BYTES = 30;

// The length of the longest prefix of text, at most maxBytes long, that ends on a whole
// character of the ANSI code page: a double-byte character of code page 932 is never split.
std::size_t WholeCharacterPrefix(std::string_view text, std::size_t maxBytes);

// Clears all 32 name bytes, then copies at most 30 bytes of name (cut at a whole character).
void SetColorName(tagColorData& color, std::string_view name);
