#pragma once
// UTF-16 text helpers: conversion to and from UTF-8, comparison ignoring ASCII case, and the
// bounded length and copy that fixed-size text fields need.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Malformed UTF-8 (overlong forms, encoded surrogates, values past U+10FFFF, cut sequences)
// becomes U+FFFD, one for each maximal ill-formed part.
std::u16string utf8ToUtf16(std::string_view utf8);

// An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

constexpr char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c;
}

// Compares code unit by code unit with A-Z folded to a-z; <0, 0 or >0.
int compareIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);
bool equalsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// Length of zero-terminated text; 0 for null.
std::size_t utf16Length(const char16_t* text);
// Length up to the first NUL, or the whole buffer when it holds none: never reads past it.
std::size_t utf16Length(std::span<const char16_t> buffer);

// Copies text into a fixed-size field, always zero-terminated (nothing for an empty buffer).
// False when the text had to be cut to fit.
bool copyInto(std::span<char16_t> buffer, std::u16string_view text);

} // namespace platform
