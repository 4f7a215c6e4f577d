/*
 * Sends right clicks to a status bar widget and checks the menu it offers and the effect of the
 * choice. The widget works on the StatusBar it was given, so results are read from the bar.
 * ScriptedContextMenus stands in for the user, answering and logging each menu.
 */
#include "desktop/ContextMenu.h"
#include "desktop/StatusBar.h"
#include "desktop/StatusBarWidget.h"

#include <QContextMenuEvent>
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// A right click offers the labelled text elements, ticked while shown; choosing one toggles it.
TEST(StatusBarWidget, TheRightClickMenuShowsAndHidesTheLabelledTexts)
{
    platform::StatusBar bar;
    bar.addText(220, u"Hoop size");
    bar.addSeparator();
    bar.addText(221, u"Stitches");
    bar.addText(222, u"");
    bar.addProgress(144, 0, 10, true);
    bar.setElementVisible(221, false);
    platform::StatusBarWidget widget(bar);
    platform::ScriptedContextMenus menus;

    const auto rightClick = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 205));
        QCoreApplication::sendEvent(&widget, &event);
    };
    // Queued before the click, because the menu is answered while the event is still being
    // handled. The element was visible, so choosing it hides it.
    menus.pick(220);
    rightClick();
    ASSERT_EQ(menus.shown().size(), 1u);
    const auto& items = menus.shown()[0].items();
    ASSERT_EQ(items.size(), 2u) << "the unlabelled text, the separator and the progress are not offered";
    EXPECT_EQ(items[0].text, u"Hoop size");
    EXPECT_TRUE(items[0].checked);
    EXPECT_EQ(items[1].command, 221u);
    EXPECT_FALSE(items[1].checked);
    EXPECT_FALSE(bar.find(220)->visible);

    menus.pick(221);
    rightClick();
    EXPECT_TRUE(bar.find(221)->visible);
    // With no pick left the menu closes without a choice, and both elements keep their state.
    rightClick(); // dismissed
    EXPECT_FALSE(bar.find(220)->visible);
    EXPECT_TRUE(bar.find(221)->visible);
}

} // namespace
