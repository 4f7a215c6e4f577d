// The Write a Design dialog's tables: the ready check's reading of the machine state and the
// right-click menu per kind, place and selection.

#include "manage/ManageMenus.h"
#include "model/machine/MachineLink.h"
#include "write/ReadyCheck.h"
#include "write/WriteDesignMenu.h"

#include <gtest/gtest.h>

// In this table only type 0 with kind 0 gives status 0. Both bytes count: type 0 becomes locked
// with kind 1, dialog open with kind 6 and a plain error with kind 7. Types 10 and 255 end as
// MACHINE_ERROR.
TEST(WriteDesignRules, OnlyAnIdleMachineIsReady)
{
    const struct {
        int type, kind, status;
    } cases[] = {
        {0, 0, 0}, {4, 0, MACHINE_SEWING}, {8, 3, MACHINE_WINDING}, {2, 0, MACHINE_FAULT}, {0, 1, MACHINE_LOCKED},
        {0, 6, MACHINE_DIALOG_OPEN}, {0, 7, MACHINE_ERROR}, {10, 1, MACHINE_ERROR}, {255, 0, MACHINE_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " kind " << c.kind);
        EXPECT_EQ(ReadyStateStatus(BYTE(c.type), BYTE(c.kind)), c.status);
    }
}

// A menu is compared as two lists, entry by entry and in order. The first holds the commands. The
// second repeats rename and delete for the level 1 folders EMB under kind 0 and ORD under kind 2,
// while kind 1 leaves it empty for ORD. Depth matters as well: folder "a" under kind 0 gets all
// three commands at level 2 and no menu at level 5.
TEST(WriteDesignRules, TheMenuFollowsKindPlaceAndSelection)
{
    using S = WriteSelection;
    const std::vector<UINT> item = {ID_MACHINE_OPEN, ID_MACHINE_RENAME, ID_MACHINE_DELETE};
    const std::vector<UINT> file = {ID_MACHINE_RENAME, ID_MACHINE_DELETE};
    const std::vector<UINT> background = {ID_MACHINE_MAKE_FOLDER};
    const std::vector<UINT> open = {ID_MACHINE_OPEN};
    const struct {
        int kind;
        WORD storage;
        int level;
        S selection;
        const char16_t* folder;
        tagWriteMenu menu;
    } cases[] = {
        {0, 1, -1, S::File, u"", {}},
        {0, 1, 2, S::File, u"", {file, {}}},
        {0, 2, 5, S::Folder, u"a", {}},
        {0, 2, 2, S::Folder, u"a", {item, {}}},
        {0, 2, 1, S::Folder, u"EMB", {item, file}},
        {2, 2, 1, S::Folder, u"ORD", {item, file}},
        {0, 0, 0, S::Folder, u"Built-in", {open, {}}},
        {0, 2, 0, S::None, u"", {}},
        {0, 2, 3, S::None, u"", {background, {}}},
        {1, 1, 1, S::None, u"", {}},
        {1, 1, 2, S::Folder, u"a", {}},
        {1, 2, 0, S::Folder, u"Built-in", {open, {}}},
        {1, 2, 1, S::Folder, u"ORD", {item, {}}},
        {1, 2, 2, S::None, u"", {background, {}}},
        {1, 2, 5, S::None, u"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.storage << " " << c.level << " " << int(c.selection));
        EXPECT_EQ(GetWriteDesignMenu(c.kind, c.storage, c.level, c.selection, c.folder), c.menu);
    }
}
