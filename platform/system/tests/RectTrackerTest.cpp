/*
 * Pins down which hit code a point gets around a tracker rectangle whose handles are 10 wide and
 * lie outside it. The tests change the public members after construction, so every query has to
 * work from the current rectangle, style and handle size.
 */
#include "system/RectTracker.h"

#include <gtest/gtest.h>

using platform::RectTracker;

TEST(RectTracker, HitCodesWithHandlesOutside)
{
    RectTracker tracker({100, 100, 200, 300}, RectTracker::SOLID_LINE | RectTracker::RESIZE_OUTSIDE);
    tracker.m_handleSize = 10;
    // The right and bottom edges are exclusive: (199, 299) is still the middle, while (200, 150)
    // is outside and also misses the right handle, which sits around y 200. The top left handle
    // starts at 90, so x 90 hits and 89 misses.
    const struct {
        POINT p;
        int code;
    } cases[] = {
        {{95, 95}, RectTracker::HIT_TOP_LEFT}, {{90, 90}, RectTracker::HIT_TOP_LEFT}, {{89, 95}, RectTracker::HIT_NOTHING},
        {{200, 95}, RectTracker::HIT_TOP_RIGHT}, {{209, 90}, RectTracker::HIT_TOP_RIGHT},
        {{205, 305}, RectTracker::HIT_BOTTOM_RIGHT}, {{95, 305}, RectTracker::HIT_BOTTOM_LEFT},
        {{150, 95}, RectTracker::HIT_TOP}, {{205, 200}, RectTracker::HIT_RIGHT}, {{150, 305}, RectTracker::HIT_BOTTOM},
        {{95, 200}, RectTracker::HIT_LEFT}, {{120, 95}, RectTracker::HIT_NOTHING}, // between handles
        {{100, 100}, RectTracker::HIT_MIDDLE}, {{199, 299}, RectTracker::HIT_MIDDLE},
        {{200, 150}, RectTracker::HIT_NOTHING}, {{150, 400}, RectTracker::HIT_NOTHING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        EXPECT_EQ(tracker.hitTest(c.p), c.code);
    }
}

TEST(RectTracker, EdgeHandlesOnlyOnLongEdgesAndNoneWithoutTheStyle)
{
    RectTracker tracker({0, 0, 30, 100}, RectTracker::RESIZE_OUTSIDE); // reversed corners are normalised
    tracker.m_handleSize = 10;
    // The mask has one bit per hit code. With handles of 10, the sides 100 high get one in their
    // middle and those 30 wide do not.
    EXPECT_EQ(tracker.handleMask(), 0x0Fu | (1u << RectTracker::HIT_LEFT) | (1u << RectTracker::HIT_RIGHT));
    EXPECT_EQ(tracker.hitTest({15, -5}), RectTracker::HIT_NOTHING); // no top handle on a short edge
    // The same box with its corners swapped: (-5, -5) must stay top left.
    tracker.m_rect = {30, 100, 0, 0};
    EXPECT_EQ(tracker.hitTest({-5, -5}), RectTracker::HIT_TOP_LEFT);
    tracker.m_style = RectTracker::SOLID_LINE;
    EXPECT_EQ(tracker.hitTest({-5, -5}), RectTracker::HIT_NOTHING);
    EXPECT_EQ(tracker.hitTest({5, 5}), RectTracker::HIT_MIDDLE);
}
