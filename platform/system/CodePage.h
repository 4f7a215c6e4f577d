#pragma once
// Conversion between 8-bit code pages and UTF-16, and the process's "ANSI code page".
//
// Code pages are Windows code page numbers: 65001 is UTF-8, any other n is iconv's "CP<n>"
// (1252, 932, ...). Windows-1252's five unassigned bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to
// U+0081, U+008D, U+008F, U+0090 and U+009D and back, as on Windows.
//
// Strict conversion fails on any byte sequence that the code page does not define and on any
// character it cannot represent (an unpaired surrogate included). Lossy conversion replaces,
// the way Windows' default conversion does: each undecodable byte becomes U+FFFD, each
// unrepresentable character (a surrogate pair counts as one) becomes '?'. Lossy conversion
// fails only for a code page that iconv does not know.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Conversion { Strict, Lossy };

constexpr unsigned CODE_PAGE_WESTERN = 1252;
constexpr unsigned CODE_PAGE_JAPANESE = 932;
constexpr unsigned CODE_PAGE_UTF8 = 65001;

std::optional<std::u16string> toUtf16(unsigned codePage, std::string_view bytes, Conversion mode);
std::optional<std::string> fromUtf16(unsigned codePage, std::u16string_view text, Conversion mode);

// The code page of 8-bit text from and to the machine and the fonts: 1252 until set (932 for
// the Japanese interface). Process-wide; safe to read from any thread.
unsigned ansiCodePage();
void setAnsiCodePage(unsigned codePage);

// Sets the ANSI code page for its lifetime and then restores the one before (tests).
class ScopedAnsiCodePage {
public:
    explicit ScopedAnsiCodePage(unsigned codePage) : m_saved(ansiCodePage()) { setAnsiCodePage(codePage); }
    ~ScopedAnsiCodePage() { setAnsiCodePage(m_saved); }
    ScopedAnsiCodePage(const ScopedAnsiCodePage&) = delete;
    ScopedAnsiCodePage& operator=(const ScopedAnsiCodePage&) = delete;

private:
    unsigned m_saved;
};

// Lossy conversions with the current ANSI code page; empty when the code page is unknown.
std::u16string ansiToUtf16(std::string_view bytes);
std::string utf16ToAnsi(std::u16string_view text);

} // namespace platform
