/*
 * Table tests for the readers that turn an edit box's text into a number and, where needed, a
 * corrected text.
 */
#include "frame/EditBoxValues.h"

#include <gtest/gtest.h>

namespace {

struct BoxCase {
    std::u16string text;
    std::optional<int> value;
    std::u16string corrected;
};

// No value means the text is refused. An empty correction means the box may keep its text, as with
// " 120 ", whose spaces are accepted.
void Check(std::optional<BoxValue> (*read)(std::u16string_view), const std::vector<BoxCase>& cases)
{
    for (const BoxCase& c : cases) {
        const std::optional<BoxValue> got = read(c.text);
        ASSERT_EQ(got.has_value(), c.value.has_value()) << std::string(c.text.begin(), c.text.end());
        if (!got)
            continue;
        EXPECT_EQ(got->value, *c.value);
        EXPECT_EQ(got->corrected, c.corrected);
    }
}

TEST(EditBoxValues, ResizeClampsAndCorrectsTheText)
{
    Check(ResizeBoxValue, {
        {u"150", 120, u"120"},
        {u"50", 80, u"80"},
        {u"-5", 80, u"80"},
        {u"95", 95, u""},
        {u" 120 ", 120, u""},
        {u"abc", std::nullopt, u""},
        {u"", std::nullopt, u""},
        {u"12a", std::nullopt, u""},
        {u"99999999999", std::nullopt, u""},
    });
}

TEST(EditBoxValues, RotateBringsTheAngleIntoOneTurn)
{
    // Results lie from 0 to 359: -30 becomes 330, and 720 becomes 0. The lowest int leaves
    // remainder -128, and adding 360 gives 232.
    Check(RotateBoxValue, {
        {u"-30", 330, u"330"},
        {u"720", 0, u"0"},
        {u"-360", 0, u"0"},
        {u"359", 359, u""},
        {u"+45", 45, u""},
        {u"+-45", std::nullopt, u""},
        {u"abc", std::nullopt, u""},
        {u"", std::nullopt, u""},
        {u"-2147483648", 232, u"232"},
    });
}

} // namespace
