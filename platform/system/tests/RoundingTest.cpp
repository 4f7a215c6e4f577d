/*
 * Checks RoundToInt on halves, values next to a half, values beyond 32 bits, infinities and NaN,
 * which gives 0.
 */
#include "system/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Rounding, RoundsHalfAwayFromZeroAndClampsTheRest)
{
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    // 0.49999999999999994 is the largest double below one half. Adding 0.5 to it gives exactly
    // 1.0, so rounding by floor(x + 0.5) would fail here.
    struct Case {
        double value;
        std::int32_t expected;
    } const cases[] = {
        {0.0, 0}, {0.5, 1}, {-0.5, -1}, {1.4999999, 1}, {2.5, 3}, {-2.5, -3},
        {0.49999999999999994, 0}, {-0.49999999999999994, 0}, {-7.6, -8}, {10.4, 10},
        {2147483647.4, hi}, {2147483647.5, hi}, {-2147483648.4, lo}, {-2147483648.5, lo},
        {1e300, hi}, {-1e300, lo}, {INFINITY, hi}, {-INFINITY, lo}, {NAN, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundToInt(c.value), c.expected);
        // Converting a double that does not fit is undefined, so std::round is compared for small
        // values alone.
        if (std::isfinite(c.value) && std::fabs(c.value) < 1e9) {
            EXPECT_EQ(RoundToInt(c.value), std::int32_t(std::round(c.value)));
        }
    }
}
