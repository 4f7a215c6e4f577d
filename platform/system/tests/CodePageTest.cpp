/*
 * Checks conversion between code page bytes and UTF-16, in both directions where the bytes allow
 * it. Strict conversion gives no result at the first thing it cannot map, while Lossy puts in a
 * replacement: "?" in bytes, U+FFFD in UTF-16. The ANSI helpers take their code page from a
 * process setting that a scope object can change.
 */
#include "system/CodePage.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(CodePage, WesternRoundTripsItsUpperHalf)
{
    const std::string bytes = "caf\xE9 \x80 \x9F \xFF";
    const auto text = toUtf16(1252, bytes, Conversion::Strict);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, u"caf\u00e9 \u20ac \u0178 \u00ff");
    EXPECT_EQ(fromUtf16(1252, *text, Conversion::Strict), bytes);
}

TEST(CodePage, WesternUnassignedBytesPassThroughBothWays)
{
    // The literals are split because a hex escape takes every hex digit after it: "\x81a" would be
    // read as one escape.
    const std::string bytes = "\x81" "a\x8D\x8F\x90" "b\x9D";
    const std::u16string text = u"\u0081a\u008d\u008f\u0090b\u009d";
    EXPECT_EQ(toUtf16(1252, bytes, Conversion::Strict), text);
    EXPECT_EQ(fromUtf16(1252, text, Conversion::Strict), bytes);
    // Other C1 controls are not in the code page.
    EXPECT_FALSE(fromUtf16(1252, u"\u0080", Conversion::Strict));
}

TEST(CodePage, StrictRefusesWhatLossyReplaces)
{
    const char16_t unpaired[] = {u'a', 0xD800, u'b'};
    struct Case {
        const char* name;
        std::u16string text;
        std::string lossy;
    } const cases[] = {
        {"kanji in 1252", u"a\u6f22b", "a?b"},
        {"pair as one character", u"a\U0001F600b", "a?b"},
        {"unpaired surrogate", std::u16string(unpaired, 3), "a?b"},
        {"surrogate at the end", std::u16string(unpaired, 2), "a?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(fromUtf16(1252, c.text, Conversion::Strict));
        EXPECT_EQ(fromUtf16(1252, c.text, Conversion::Lossy), c.lossy);
    }
}

TEST(CodePage, JapaneseRoundTripsKanjiAndHalfWidthKatakana)
{
    // 8A BF is one two-byte kanji, while B1 and DF are single bytes for half-width katakana.
    const std::string bytes = "A\x8A\xBF\xB1\xDF";
    const std::u16string text = u"A\u6f22\uff71\uff9f";
    EXPECT_EQ(toUtf16(932, bytes, Conversion::Strict), text);
    EXPECT_EQ(fromUtf16(932, text, Conversion::Strict), bytes);
}

TEST(CodePage, BrokenJapaneseBytesFailStrictAndAreReplacedLossy)
{
    // A lead byte cut by the end, and a lead byte followed by a byte that cannot trail.
    EXPECT_FALSE(toUtf16(932, "a\x8A", Conversion::Strict));
    EXPECT_EQ(toUtf16(932, "a\x8A", Conversion::Lossy), u"a\uFFFD");
    EXPECT_FALSE(toUtf16(932, "\x8A\x01z", Conversion::Strict));
    // Only the lead byte is replaced; the 0x01 after it is kept as a character of its own.
    EXPECT_EQ(toUtf16(932, "\x8A\x01z", Conversion::Lossy), u"\uFFFD\u0001z");
}

TEST(CodePage, UnknownCodePageFailsEvenLossy)
{
    EXPECT_FALSE(toUtf16(4242, "a", Conversion::Lossy));
    EXPECT_FALSE(fromUtf16(4242, u"a", Conversion::Lossy));
}

TEST(CodePage, LongTextConvertsWhole)
{
    const std::string bytes(5000, '\xE9');
    const auto text = toUtf16(1252, bytes, Conversion::Strict);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, std::u16string(5000, u'\u00e9'));
    // Code page 65001 is UTF-8, where each é takes two bytes, so 5000 characters give 10000.
    EXPECT_EQ(fromUtf16(65001, *text, Conversion::Strict)->size(), 10000u);
}

TEST(CodePage, AnsiHelpersFollowTheProcessCodePage)
{
    EXPECT_EQ(ansiCodePage(), 1252u);
    EXPECT_EQ(ansiToUtf16("\xB1"), u"\u00b1");
    ScopedAnsiCodePage japanese(932);
    EXPECT_EQ(ansiToUtf16("\xB1"), u"\uff71");
    // 932 has the kanji but no é, so the helper answers with "?" as a lossy conversion does.
    EXPECT_EQ(utf16ToAnsi(u"\u6f22\u00e9"), "\x8A\xBF?");
}
