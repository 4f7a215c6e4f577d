#pragma once
// 8-bit text from the machine, the fonts and the colour records, widened to UTF-16.

#include <cstdint>
#include <memory>
#include <span>

// Converts zero-terminated 8-bit text in the ANSI code page to a new zero-terminated UTF-16
// buffer. The text ends at its first NUL or at the end of the span, whichever comes first, so
// a field that arrives unterminated is never read past. Undecodable bytes become U+FFFD, as
// Windows' default conversion does; null when the ANSI code page cannot be converted.
std::unique_ptr<char16_t[]> AnsiToWideNew(std::span<const char> text);
std::unique_ptr<char16_t[]> AnsiToWideNew(std::span<const std::uint8_t> text);
