#pragma once
// The one- or two-byte code of a character, as the stitch fonts and the character tables key
// their glyphs.

#include "system/types.h"

// U+0020..U+007D give themselves and half-width katakana their Shift-JIS byte (low byte plus
// 0x40); any other character is converted with the code page: two bytes give lead x 256 +
// trail, one byte gives that byte, and a character the code page cannot represent gives 0.
WORD WideCharToByteCode(char16_t ch, unsigned codePage);
