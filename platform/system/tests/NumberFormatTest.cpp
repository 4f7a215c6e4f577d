/*
 * Checks that fixed-point formatting gives the same text as printf, including sign, rounding,
 * padding and values that are not finite.
 */
#include "system/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST(NumberFormat, FormatsAsPrintfFixedWithoutTheLocale)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Width is a minimum: 12 at width 4 gains two spaces, while 12345 keeps its five digits.
    const struct {
        double value;
        int precision;
        int width;
        const char* text;
    } cases[] = {
        {10.0, 1, 2, "10.0"},
        {2.54, 2, 3, "2.54"},
        {12.0, 0, 4, "  12"},
        {-3.25, 1, 0, "-3.2"}, // halves to even, as printf
        {0.05, 1, 1, "0.1"},
        {12345.0, 0, 4, "12345"},
        {-0.0, 1, 0, "-0.0"},
        {std::numeric_limits<double>::quiet_NaN(), 1, 4, " nan"},
        {inf, 2, 0, "inf"},
        {-inf, 0, 5, " -inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::formatFixed(c.value, c.precision, c.width), c.text);
    }
}

TEST(NumberFormat, GrowsToFitHugeValues)
{
    const std::string text = platform::formatFixed(1e300, 0, 4);
    // 1e300 has 301 digits before the point.
    EXPECT_EQ(text.size(), 301u);
    EXPECT_EQ(text.substr(0, 3), "100");
    // A sign, 301 digits, the point and two decimals make 305.
    EXPECT_EQ(platform::formatFixed(-1e300, 2).size(), 305u);
}
