/*
 * Turns bytes into base64 text and back, both ways handling groups of three bytes as four
 * characters of six bits. The encoder indexes the alphabet directly, while the decoder looks each
 * character up in a table built from that alphabet at compile time, where three high values mark
 * skipped, padding and refused characters. Nothing is kept between calls, and a decoding failure
 * discards what was already decoded.
 */
#include "model/exchange/Base64.h"

#include <array>

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t CHARACTERS_PER_LINE = 64;
constexpr std::uint8_t NOT_BASE64 = 0xFF;
constexpr std::uint8_t SKIPPED = 0xFE;
constexpr std::uint8_t PADDING = 0xFD;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable()
{
    std::array<std::uint8_t, 256> table{};
    for (auto& v : table)
        v = NOT_BASE64;
    // Digits take 0 to 63, so they can never collide with the three marker values above them.
    for (std::uint8_t i = 0; i < 64; ++i)
        table[std::uint8_t(ALPHABET[i])] = i;
    for (char c : {'\r', '\n', ' ', '\t'})
        table[std::uint8_t(c)] = SKIPPED;
    table[std::uint8_t('=')] = PADDING;
    return table;
}

constexpr auto DECODE = MakeDecodeTable();

} // namespace

std::string EncodeBase64(std::span<const std::uint8_t> bytes)
{
    // The exact final size: 49 bytes give 17 groups, so 68 characters on 2 lines, and 72 with the
    // line ends.
    const std::size_t characters = (bytes.size() + 2) / 3 * 4;
    const std::size_t lines = (characters + CHARACTERS_PER_LINE - 1) / CHARACTERS_PER_LINE;
    std::string text;
    text.reserve(characters + 2 * lines);

    std::size_t onLine = 0;
    auto put = [&](char c) {
        text.push_back(c);
        if (++onLine == CHARACTERS_PER_LINE) {
            text += "\r\n";
            onLine = 0;
        }
    };
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        put(ALPHABET[(group >> 18) & 63]);
        put(ALPHABET[(group >> 12) & 63]);
        put(ALPHABET[(group >> 6) & 63]);
        put(ALPHABET[group & 63]);
    }
    // One byte left gives two characters and "==", two bytes give three and "=".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        const std::uint32_t group = (std::uint32_t(bytes[i]) << 16) | (rest == 2 ? std::uint32_t(bytes[i + 1]) << 8 : 0);
        put(ALPHABET[(group >> 18) & 63]);
        put(ALPHABET[(group >> 12) & 63]);
        put(rest == 2 ? ALPHABET[(group >> 6) & 63] : '=');
        put('=');
    }
    // A full last line was already ended by put, so this avoids an empty line; empty input stays
    // empty text.
    if (onLine > 0)
        text += "\r\n";
    return text;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int filled = 0; // characters of the current group, padding included
    int padding = 0;
    bool ended = false; // a padded group was the last one
    for (const char c : text) {
        const std::uint8_t v = DECODE[std::uint8_t(c)];
        if (v == SKIPPED)
            continue;
        if (v == NOT_BASE64 || ended)
            return std::nullopt;
        if (v == PADDING) {
            // Only the last two places of a group may be padding.
            if (filled < 2)
                return std::nullopt;
            ++padding;
        } else {
            if (padding > 0)
                return std::nullopt;
            // The first character lands in bits 18 to 23, the fourth in bits 0 to 5. "QQ==" builds
            // 0x410000 and yields the single byte 0x41.
            group |= std::uint32_t(v) << (18 - 6 * filled);
        }
        if (++filled < 4)
            continue;
        bytes.push_back(std::uint8_t(group >> 16));
        if (padding < 2)
            bytes.push_back(std::uint8_t(group >> 8));
        if (padding < 1)
            bytes.push_back(std::uint8_t(group));
        ended = padding > 0;
        group = 0;
        filled = 0;
        padding = 0;
    }
    if (filled != 0)
        return std::nullopt;
    return bytes;
}
