/*
 * Converts text between UTF-8 and UTF-16 by way of single code points, and compares, measures and
 * copies UTF-16 text. The decoders check the input and put U+FFFD in place of what is malformed,
 * so conversion doesn't fail. The append helpers don't check and rely on the decoders for valid
 * code points.
 */
#include "system/Utf16.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

constexpr char16_t REPLACEMENT = 0xFFFD;

bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Above U+FFFF the 20 bits left after subtracting 0x10000 are split in two halves: U+1F600 gives
// 0xF600, so 0xD800 + 0x3D and 0xDC00 + 0x200, the pair D83D DE00.
void appendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out.push_back(char16_t(c));
        return;
    }
    c -= 0x10000;
    out.push_back(char16_t(0xD800 + (c >> 10)));
    out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
}

// The lead byte carries the top bits and each following byte six more: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input, as no sequence yields more units than it has bytes.
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        const std::uint8_t lead = p[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte, which rules out overlong forms,
        // surrogates and values past U+10FFFF (the table of well-formed sequences).
        int length = 0;
        std::uint8_t low = 0x80, high = 0xBF;
        char32_t c = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
            // E0 followed by less than A0 would be an overlong form; ED followed by more than 9F
            // would encode a surrogate.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
            // F0 90 starts at U+10000 and F4 8F ends at U+10FFFF, the limits of four-byte forms.
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        }
        ++i;
        // Continuation bytes without a lead, C0, C1 and F5 to FF start no sequence; each is
        // replaced alone.
        if (length == 0) {
            out.push_back(REPLACEMENT);
            continue;
        }
        int k = 1;
        for (; k < length && i < n; ++k, ++i) {
            const std::uint8_t b = p[i];
            // Only the second byte has the narrowed range. On a break i stays on the offending
            // byte: E2 82 41 gives one U+FFFD and then "A".
            if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF))
                break;
            c = (c << 6) | (b & 0x3F);
        }
        if (k == length)
            appendUtf16(out, c);
        else
            out.push_back(REPLACEMENT); // the byte that broke the sequence starts anew
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // The reverse of the split in appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // U+1F600. The extra step of i skips the low half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            c = REPLACEMENT;
        }
        appendUtf8(out, c);
    }
    return out;
}

int compareIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t x = asciiLower(a[i]);
        const char16_t y = asciiLower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With equal beginnings the shorter text sorts first.
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && compareIgnoringAsciiCase(a, b) == 0;
}

std::size_t utf16Length(const char16_t* text)
{
    return text ? std::char_traits<char16_t>::length(text) : 0;
}

std::size_t utf16Length(std::span<const char16_t> buffer)
{
    return std::size_t(std::find(buffer.begin(), buffer.end(), u'\0') - buffer.begin());
}

bool copyInto(std::span<char16_t> buffer, std::u16string_view text)
{
    if (buffer.empty())
        return text.empty();
    // One unit is kept for the terminator: a buffer of 4 takes "abc" from "abcd" and the result is
    // false.
    const std::size_t n = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.begin(), n, buffer.begin());
    buffer[n] = u'\0';
    return n == text.size();
}

} // namespace platform
