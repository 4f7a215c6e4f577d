/*
 * Keys a character by two fixed ranges first, then by strict code page conversion.
 */
#include "model/lettering/WideCharToByteCode.h"

#include "system/CodePage.h"

WORD WideCharToByteCode(char16_t ch, unsigned codePage)
{
    if (ch >= 0x0020 && ch <= 0x007D)
        return ch;
    // U+FF71 gives 0x71 + 0x40 = 0xB1, whatever the code page.
    if (ch >= 0xFF61 && ch <= 0xFF9F)
        return WORD((ch & 0xFF) + 0x40);
    const auto bytes = platform::fromUtf16(codePage, std::u16string_view(&ch, 1), platform::Conversion::Strict);
    if (!bytes)
        return 0;
    if (bytes->size() == 2)
        return WORD(BYTE((*bytes)[0]) << 8 | BYTE((*bytes)[1]));
    if (bytes->size() == 1)
        return BYTE((*bytes)[0]);
    return 0;
}
