/*
 * Checks the scroll position in a plain model and then in the widget. The model clamps its
 * position to the range and tells whether a call moved it. The widget passes user actions to
 * onScroll and leaves its own position alone until the owner sets it.
 */
#include "desktop/ScrollBar.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace platform;

TEST(ScrollBar, ThePositionStaysInTheRange)
{
    ScrollBarModel model;
    model.setRange(0, 7);
    EXPECT_TRUE(model.setPosition(9));
    EXPECT_EQ(model.position(), 7);
    EXPECT_FALSE(model.setPosition(7));
    // Narrowing the range pulls the position along, here from 7 to 3, without a call to
    // setPosition.
    model.setRange(0, 3);
    EXPECT_EQ(model.position(), 3);
    model.setRange(0, -5); // fewer rows than a page: one position
    EXPECT_EQ(model.maximum(), 0);
    EXPECT_EQ(model.position(), 0);
}

TEST(ScrollBar, ActionsAreReportedAndOnlyTheOwnerMovesTheBar)
{
    ScrollBar bar(Qt::Vertical);
    bar.setBarRange(0, 20);
    bar.setBarPosition(5);
    std::vector<std::pair<ScrollAction, int>> seen;
    bar.onScroll = [&seen](ScrollAction action, int thumb) { seen.emplace_back(action, thumb); };
    // Qt's own slider would move on these actions. Here the value must still be 5 after all three,
    // since the callback only records them.
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(bar.value(), 5);
    EXPECT_EQ(bar.barPosition(), 5);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, ScrollAction::LineDown);
    EXPECT_EQ(seen[1].first, ScrollAction::PageUp);
    EXPECT_EQ(seen[2].first, ScrollAction::Bottom);
    // An owner that sets the position from inside the callback must win: the bar ends at 12, not
    // at a value Qt works out for the step.
    bar.onScroll = [&bar](ScrollAction, int) { bar.setBarPosition(12); };
    bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar.value(), 12);
}
