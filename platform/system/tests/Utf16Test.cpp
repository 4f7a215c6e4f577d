/*
 * Checks the conversion between UTF-8 and UTF-16, the comparison that ignores ASCII case, and the
 * helpers for fixed-size character buffers. Malformed input never makes a conversion fail in these
 * tests: it turns into U+FFFD and the text around it is kept.
 */
#include "system/Utf16.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Utf16, Utf8RoundTripsEveryPlane)
{
    // The characters take one, two, three, four and one bytes in UTF-8. U+1F600 is a surrogate
    // pair in UTF-16, so the pair has to be joined before encoding.
    const std::u16string text = u"A\u00e9\u6f22\U0001F600z";
    const std::string utf8 = utf16ToUtf8(text);
    EXPECT_EQ(utf8, "A\xC3\xA9\xE6\xBC\xA2\xF0\x9F\x98\x80z");
    EXPECT_EQ(utf8ToUtf16(utf8), text);
}

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters)
{
    // A sequence that was valid up to the break gives one replacement: E6 BC cut short is one
    // U+FFFD. Where the second byte can never follow the lead, as in E0 80 AF, each byte gives its
    // own.
    struct Case {
        const char* name;
        std::string in;
        std::u16string out;
    } const cases[] = {
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut at the end", "a\xE6\xBC", u"a\uFFFD"},
        {"cut by ASCII", "\xE6\xBCz", u"\uFFFDz"},
        {"invalid lead", "\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToUtf16(c.in), c.out);
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters)
{
    const char16_t high[] = {u'a', 0xD83D, u'b'};
    const char16_t low[] = {0xDE00};
    // The literal is split because "\xBDb" would read the b as another hex digit.
    EXPECT_EQ(utf16ToUtf8({high, 3}), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(utf16ToUtf8({low, 1}), "\xEF\xBF\xBD");
    // A high surrogate as the last unit must not make the converter read beyond the view.
    EXPECT_EQ(utf16ToUtf8({high + 1, 1}), "\xEF\xBF\xBD");
}

TEST(Utf16, ComparesIgnoringOnlyAsciiCase)
{
    EXPECT_TRUE(equalsIgnoringAsciiCase(u"Gothic.UNI", u"gothic.uni"));
    // Letters outside ASCII are compared as they are, so the two cases of an accented e differ.
    EXPECT_FALSE(equalsIgnoringAsciiCase(u"\u00c9", u"\u00e9"));
    EXPECT_FALSE(equalsIgnoringAsciiCase(u"abc", u"ab"));
    EXPECT_LT(compareIgnoringAsciiCase(u"ab", u"ABC"), 0);
    EXPECT_GT(compareIgnoringAsciiCase(u"b", u"A"), 0);
    // '_' lies between the upper and lower case letters: the comparison folds to lower case.
    EXPECT_GT(compareIgnoringAsciiCase(u"A", u"_"), 0);
}

TEST(Utf16, LengthStopsAtTheBufferEnd)
{
    const char16_t unterminated[3] = {u'a', u'b', u'c'};
    const char16_t terminated[4] = {u'a', 0, u'c', 0};
    EXPECT_EQ(utf16Length(std::span<const char16_t>(unterminated)), 3u);
    EXPECT_EQ(utf16Length(std::span<const char16_t>(terminated)), 1u);
    EXPECT_EQ(utf16Length(terminated), 1u);
    EXPECT_EQ(utf16Length(static_cast<const char16_t*>(nullptr)), 0u);
}

TEST(Utf16, CopyIntoAlwaysTerminates)
{
    // The field starts without a zero, so the terminator has to come from copyInto. Four units
    // hold three characters and the zero; a cut text returns false.
    char16_t field[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_FALSE(copyInto(field, u"abcdef"));
    EXPECT_EQ(std::u16string(field), u"abc");
    EXPECT_TRUE(copyInto(field, u"ab"));
    EXPECT_EQ(std::u16string(field), u"ab");
    // An empty span has no room even for the terminator, so nothing may be written.
    EXPECT_FALSE(copyInto(std::span<char16_t>(), u"a"));
}
