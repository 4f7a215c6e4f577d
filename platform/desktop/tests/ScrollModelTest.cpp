/*
 * Works out which scroll bars a window needs, how much client area they leave and how far the
 * content can move. ScrollModel does the arithmetic from a window size and a total size.
 * ScrollView feeds it from a real widget and turns wheel events into scrolling, so its results
 * should match the model's.
 */
#include "desktop/ScrollModel.h"
#include "desktop/ScrollView.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

using namespace platform;

TEST(ScrollModel, BarsAppearWhereTheTotalDoesNotFit)
{
    constexpr int BAR = ScrollModel::DEFAULT_BAR_THICKNESS;
    // A bar takes room from the other direction, so one bar can force the second. At 16 pixels a
    // bar, a total of 301 x 190 needs the horizontal bar, which leaves 184 of the 200 rows, too
    // few for 190. An exact fit needs no bar.
    const struct {
        const char* name;
        Size total;
        Size window;
        bool horizontal, vertical;
        Size client;
    } cases[] = {
        {"fits", {300, 200}, {300, 200}, false, false, {300, 200}},
        {"too wide", {301, 100}, {300, 200}, true, false, {300, 200 - BAR}},
        {"too tall", {100, 201}, {300, 200}, false, true, {300 - BAR, 200}},
        {"too wide, and the bar makes it too tall", {301, 190}, {300, 200}, true, true, {300 - BAR, 200 - BAR}},
        {"too tall, and the bar makes it too wide", {290, 201}, {300, 200}, true, true, {300 - BAR, 200 - BAR}},
        {"no scroll sizes", {0, 0}, {300, 200}, false, false, {300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollModel model;
        model.setWindowSize(c.window);
        model.setScrollSizes(c.total);
        EXPECT_EQ(model.hasHorizontalBar(), c.horizontal);
        EXPECT_EQ(model.hasVerticalBar(), c.vertical);
        EXPECT_EQ(model.clientSize(), c.client);
    }
}

TEST(ScrollModel, PageIsATenthOfTheTotalAndLineATenthOfThePage)
{
    ScrollModel model;
    model.setScrollSizes({2220, 1999});
    // Both divisions drop the remainder: 1999 / 10 gives a page of 199, and 199 / 10 gives a line
    // of 19.
    EXPECT_EQ(model.page(), (Size {222, 199}));
    EXPECT_EQ(model.line(), (Size {22, 19}));
}

TEST(ScrollModel, PositionStaysWithinTheRange)
{
    ScrollModel model;
    model.setWindowSize({316, 216});
    model.setScrollSizes({1000, 800}); // both bars: client 300 x 200
    EXPECT_EQ(model.maxPosition(), (POINT {700, 600}));
    // The furthest position is total less client, 1000 - 300 and 800 - 200. So 900 is held at 700
    // while 50 stands.
    EXPECT_TRUE(model.scrollTo({900, 50}));
    EXPECT_EQ(model.position(), (POINT {700, 50}));
    // Already at the right end, so nothing moves and the call says so. The next one goes from 700
    // by -800, held at 0, and from 50 to 40.
    EXPECT_FALSE(model.scrollBy(10, 0));
    EXPECT_TRUE(model.scrollBy(-800, -10));
    EXPECT_EQ(model.position(), (POINT {0, 40}));
    // A larger window takes the bars away and the position with them.
    model.setWindowSize({1200, 1000});
    EXPECT_EQ(model.position(), (POINT {0, 0}));
    EXPECT_FALSE(model.scrollTo({5, 5}));
}

TEST(ScrollView, FollowsItsModelAndScrollsWithTheWheel)
{
    ScrollView view;
    view.widget().resize(316, 216);
    // Qt holds back the resize event of a hidden widget until it is shown, so this comes before
    // the client size is checked.
    view.widget().show();
    view.setScrollSizes({1000, 800});
    EXPECT_EQ(view.clientSize(), (Size {300, 200}));
    view.scrollToPosition({100, 100});
    EXPECT_EQ(view.scrollPosition(), (POINT {100, 100}));
    // One notch down: three lines of 8 pixels.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view.widget(), &wheel);
    EXPECT_EQ(view.scrollPosition(), (POINT {100, 124}));
    // The whole 1000 x 800 now fits, so the view returns to the origin by itself.
    view.widget().resize(2000, 2000);
    EXPECT_EQ(view.scrollPosition(), (POINT {0, 0}));
}
