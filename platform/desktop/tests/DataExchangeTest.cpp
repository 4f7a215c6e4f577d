/*
 * Checks how the text of a number field becomes an integer and what happens when it is refused.
 * Parsing decides first whether there is an integer at all, then the range is checked; each
 * failure has its own message, and the caller's variable changes only on success.
 */
#include "desktop/DataExchange.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The range text takes the lower and then the upper bound; the last entry is the caption of the
// boxes.
const StringEntry TEXTS[] = {
    {16900, u"Please enter an integer."},
    {16901, u"Please enter an integer between %d and %d."},
    {16902, u"Tavelnor"},
};
constexpr RangeCheckTexts CHECK {16900, 16901, 16902};

} // namespace

TEST(DataExchange, ParsesTheIntegersAFieldAccepts)
{
    struct Case {
        std::u16string_view text;
        std::optional<int> value;
    };
    // The limits of a 32-bit int are accepted and one above is refused instead of wrapping. The
    // smallest value is written as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {u"40", 40},
        {u" -7 ", -7},
        {u"+3", 3},
        {u"2147483647", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"2147483648", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"4 0", std::nullopt},
        {u"12a", std::nullopt},
        {u"\uFF11", std::nullopt}, // a full-width digit is not a digit here
    };
    for (const Case& c : cases) {
        // Narrowing the text to bytes only affects the label of a failure, not what is parsed.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(parseInteger(c.text), c.value);
    }
}

TEST(DataExchange, ARefusedValueShowsTheStandardMessageAndKeepsTheOldValue)
{
    const Strings strings(TEXTS);
    const StringsScope scope(strings);
    ScriptedMessageBoxes boxes;
    int value = 9;
    // Both bounds belong to the range, so 40 and 1 are taken without a message.
    EXPECT_TRUE(exchangeInteger(0, u"40", 1, 40, value, CHECK));
    EXPECT_EQ(value, 40);
    EXPECT_TRUE(exchangeInteger(0, u"1", 1, 40, value, CHECK));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(boxes.shown().empty());

    EXPECT_FALSE(exchangeInteger(0, u"41", 1, 40, value, CHECK));
    EXPECT_FALSE(exchangeInteger(0, u"0", 1, 40, value, CHECK));
    EXPECT_FALSE(exchangeInteger(0, u"abc", 1, 40, value, CHECK));
    // Still the 1 of the last accepted exchange, after three refusals.
    EXPECT_EQ(value, 1);
    ASSERT_EQ(boxes.shown().size(), 3u);
    EXPECT_EQ(boxes.shown()[0].stringId, 16901u);
    EXPECT_EQ(boxes.shown()[0].text, u"Please enter an integer between 1 and 40.");
    EXPECT_EQ(boxes.shown()[0].caption, u"Tavelnor");
    EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Warning);
    // The text abc is no integer, so it gets the plain message and not the one with the range.
    EXPECT_EQ(boxes.shown()[2].stringId, 16900u);
    EXPECT_EQ(boxes.shown()[2].text, u"Please enter an integer.");
}
