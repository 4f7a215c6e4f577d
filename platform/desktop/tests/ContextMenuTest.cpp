/*
 * Edits a menu and then shows it through scripted picks, which take the place of a user.
 */
#include "desktop/ContextMenu.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ContextMenu, ScriptedMenusLogWhatWasOfferedAndPickOnlyWhatCanBeChosen)
{
    // The empty item is a separator. Once Open is removed the separator is at index 0, and after
    // its removal Rename is there, so the second attempt fails.
    ContextMenu menu({{43026, u"Open"}, {}, {43010, u"Rename"}, {43011, u"Delete"}});
    EXPECT_TRUE(menu.remove(43026));
    EXPECT_TRUE(menu.removeSeparatorAt(0));
    EXPECT_FALSE(menu.removeSeparatorAt(0));
    EXPECT_TRUE(menu.setGrayed(43011, true));
    EXPECT_FALSE(menu.remove(1));

    ScriptedContextMenus menus;
    // Picks are used up one per menu shown. A pick that is grayed or absent gives 0, as does the
    // fourth menu, which has no pick left and counts as unscripted.
    menus.pick(43010);
    menus.pick(43011); // grayed
    menus.pick(43026); // removed
    EXPECT_EQ(showContextMenu(0, menu, {0, 0}), 43010u);
    EXPECT_EQ(showContextMenu(0, menu, {0, 0}), 0u);
    EXPECT_EQ(showContextMenu(0, menu, {0, 0}), 0u);
    EXPECT_EQ(showContextMenu(0, menu, {0, 0}), 0u);
    EXPECT_EQ(menus.unscripted(), 1u);
    ASSERT_EQ(menus.shown().size(), 4u);
    const auto& items = menus.shown()[0].items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, u"Rename");
    EXPECT_TRUE(items[1].grayed);
}
