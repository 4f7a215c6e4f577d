/*
 * A tracker with corner handles only: the middle of the top edge, where an edge handle would sit,
 * hits nothing.
 */
#include "model/edit/EditTracker.h"

#include <gtest/gtest.h>

using platform::RectTracker;

TEST(EditTracker, TheEditTrackerHasOnlyCornerHandles)
{
    CEditTracker tracker({0, 0, 300, 300}, RectTracker::RESIZE_OUTSIDE);
    tracker.m_handleSize = 10;
    EXPECT_EQ(tracker.handleMask(), 0x0Fu);
    EXPECT_EQ(tracker.hitTest({150, -5}), RectTracker::HIT_NOTHING);
    EXPECT_EQ(tracker.hitTest({305, 305}), RectTracker::HIT_BOTTOM_RIGHT);
}
