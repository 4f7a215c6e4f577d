/*
 * Pins down EncodeBase64 and DecodeBase64: output in lines of at most 64 characters, each closed
 * with CR LF, and a decoder that skips blanks, tabs and line breaks but gives no result for
 * malformed text.
 */
#include "model/exchange/Base64.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(Base64, EncodesKnownGroupsWithPadding)
{
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"Man", "TWFu\r\n"},
        {"Ma", "TWE=\r\n"},
        {"M", "TQ==\r\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(EncodeBase64(Bytes(c.bytes)), c.text);
    }
}

TEST(Base64, BreaksLinesAfterSixtyFourCharacters)
{
    const std::vector<std::uint8_t> exact(48, 0xAB); // 64 characters
    const std::string one = EncodeBase64(exact);
    ASSERT_EQ(one.size(), 66u);
    EXPECT_EQ(one.substr(64), "\r\n");

    const std::string two = EncodeBase64(std::vector<std::uint8_t>(49, 0xAB));
    // The 49th byte starts a second line with one padded group of 4 characters.
    ASSERT_EQ(two.size(), 64u + 2 + 4 + 2);
    EXPECT_EQ(two.substr(64, 2), "\r\n");
    EXPECT_EQ(two.substr(70), "\r\n");
}

TEST(Base64, RoundTripsEverySize)
{
    // Sizes around the 3-byte group and the 48-byte line, where padding and line breaks change.
    for (std::size_t size : {1u, 2u, 3u, 47u, 48u, 49u, 1000u}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = std::uint8_t(i * 37 + 11);
        const auto decoded = DecodeBase64(EncodeBase64(bytes));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, bytes);
    }
}

TEST(Base64, DecoderSkipsLineBreaksBlanksAndTabs)
{
    // Blanks may fall inside a group and between the padding characters.
    const auto decoded = DecodeBase64(" TW\tFu\r\n\nT Q=\t=\r\n ");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, Bytes("ManM"));
}

TEST(Base64, DecoderRefusesMalformedText)
{
    for (const char* text : {"TWF", "TW=u", "TQ==TWFu", "TWFu!", "TQ=", "=TWF", "T===", "TWFu\v", "TWFu\xC3\xA9", "TWFu-_"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DecodeBase64(text));
    }
    // The explicit length keeps the NUL in the text; a plain literal would end there.
    EXPECT_FALSE(DecodeBase64(std::string_view("TW\0u", 4)));
}

} // namespace
