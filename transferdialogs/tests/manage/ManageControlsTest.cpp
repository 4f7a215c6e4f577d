// The File Manager's enabling rules and right-click menus, per mode, level and selection.

#include "manage/ManageControls.h"
#include "manage/ManageMenus.h"

#include "lists/FileNameRules.h"
#include "lists/FolderInfo.h"
#include "model/machine/MachineLink.h"

#include <gtest/gtest.h>

namespace {

// Gives the common starting point of the table: a PC list on the Desktop and a machine list in
// "\EMB" on a USB drive. Fields not set here keep the defaults of the struct. The path stays
// "\EMB" for whatever level is passed, so in rows that change just the level, the level alone
// makes the difference.
tagManageListState State(int pcLevel, int pcChecked, int machineLevel, int machineChecked)
{
    tagManageListState s;
    s.pcLevel = pcLevel;
    s.pcLocationKind = PC_LOCATION_DESKTOP;
    s.pcChecked = pcChecked;
    s.machineLevel = machineLevel;
    s.machineChecked = machineChecked;
    s.storage = STORAGE_USB_DRIVE;
    s.machinePath = u"\\EMB";
    return s;
}

} // namespace

// Each row pairs a state of the two lists with the controls it should enable, and the loop at the
// end compares them field by field.
TEST(ManageControls, TheEnablingTable)
{
    struct Case {
        const char* name;
        tagManageListState state;
        tagManageControls expected;
    };
    std::vector<Case> cases;
    // Starts from default controls and lets the row's lambda change them, so a row spells out just
    // what differs from the defaults. The state is taken by value, which lets a block below pass
    // its s, alter it and pass it again.
    const auto add = [&cases](const char* name, tagManageListState state, auto change) {
        tagManageControls expected;
        change(expected);
        cases.push_back({name, std::move(state), expected});
    };
    add("both at the top, nothing checked", State(0, 0, 0, 0), [](tagManageControls&) {});
    add("folders on both sides, both checked", State(2, 1, 2, 1), [](tagManageControls& c) {
        c.pcUp = c.pcMakeFolder = c.machineUp = c.machineMakeFolder = true;
        c.send = c.receive = c.pcDelete = c.machineDelete = true;
    });
    // One PC file is checked, yet send stays off because the machine list is at level 0. Deleting
    // on the PC does not depend on the machine side and stays on.
    add("the machine at its top level takes nothing", State(2, 1, 0, 0), [](tagManageControls& c) {
        c.pcUp = c.pcMakeFolder = c.pcDelete = true;
    });
    // At level 5 the way up is still open and only making a folder is off.
    add("no new machine folder below level 4", State(1, 0, 5, 0), [](tagManageControls& c) {
        c.pcUp = c.pcMakeFolder = c.machineUp = true;
    });
    {
        tagManageListState s = State(2, 1, 2, 1);
        // Written in another case than the "(TempSave)" of the menu tests, so the comparison must
        // ignore case. Send and the new machine folder go off, while receiving from the folder and
        // deleting in it stay on.
        s.machinePath = u"\\emb\\(TEMPSAVE)";
        add("the temporary folder takes nothing, in any case", s, [](tagManageControls& c) {
            c.pcUp = c.pcMakeFolder = c.machineUp = true;
            c.receive = c.pcDelete = c.machineDelete = true;
        });
    }
    {
        tagManageListState s = State(1, 0, 1, 3);
        // Three machine files are checked, which would otherwise allow receiving. The kind of the
        // PC location turns off receive alone: deleting on the machine is still allowed.
        s.pcLocationKind = PC_LOCATION_COMPUTER;
        add("no receiving into the drive list", s, [](tagManageControls& c) {
            c.pcUp = c.pcMakeFolder = c.machineUp = c.machineMakeFolder = c.machineDelete = true;
        });
    }
    {
        tagManageListState s = State(1, 2, 0, 0);
        s.listMode = LIST_MODE_STITCH_PATTERNS;
        // Both the storage and the location kind say built-in memory. That is what lets patterns
        // be sent at level 0, where the USB drive row above refuses designs.
        s.storage = STORAGE_BUILT_IN;
        s.machineLocationKind = STORAGE_BUILT_IN;
        add("patterns go to the built-in memory from its level 0; no folders there", s, [](tagManageControls& c) {
            c.pcUp = c.pcMakeFolder = c.send = c.pcDelete = true;
        });
        // The same state one level down: the way up is added, and making a folder remains off.
        s.machineLevel = 1;
        add("no pattern folder in the built-in memory", s, [](tagManageControls& c) {
            c.pcUp = c.pcMakeFolder = c.machineUp = c.send = c.pcDelete = true;
        });
    }
    {
        tagManageListState s = State(0, 0, 0, 0);
        // The one row that expects the style buttons to be hidden, so the default for styleShown
        // is shown.
        s.listMode = LIST_MODE_ORD;
        add("no style buttons for .ord+ files", s, [](tagManageControls& c) { c.styleShown = false; });
    }
    for (const Case& c : cases) {
        // Puts the row's name into the failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        const tagManageControls got = GetManageControls(c.state);
        // Compared one field at a time so that a failure names the control. A field added to
        // tagManageControls is not checked until it gets its own line here.
        EXPECT_EQ(got.pcUp, c.expected.pcUp);
        EXPECT_EQ(got.pcMakeFolder, c.expected.pcMakeFolder);
        EXPECT_EQ(got.machineUp, c.expected.machineUp);
        EXPECT_EQ(got.machineMakeFolder, c.expected.machineMakeFolder);
        EXPECT_EQ(got.send, c.expected.send);
        EXPECT_EQ(got.receive, c.expected.receive);
        EXPECT_EQ(got.pcDelete, c.expected.pcDelete);
        EXPECT_EQ(got.machineDelete, c.expected.machineDelete);
        EXPECT_EQ(got.styleShown, c.expected.styleShown);
    }
}

TEST(ManageMenus, ThePcListMenus)
{
    // Level and kind are varied separately. At level 1 the drive list gives no menu even with a
    // folder selected, while the Desktop and Documents folders do give one. A negative level gives
    // an empty menu, like level 0 with nothing selected. A folder has the open command and a file
    // does not.
    const struct {
        const char* name;
        int level;
        int kind;
        MenuSelection selection;
        // Compared as a whole, so the order of the commands counts too. A 0 among them stands
        // between two groups, and {} is an empty menu.
        tagManageMenu expected;
    } cases[] = {
        {"top level, an item", 0, PC_LOCATION_NONE, MenuSelection::Folder, {0, {ID_PC_OPEN}, {}}},
        {"top level, nothing", 0, PC_LOCATION_NONE, MenuSelection::None, {}},
        {"the drive list", 1, PC_LOCATION_COMPUTER, MenuSelection::Folder, {}},
        {"a negative level", -1, PC_LOCATION_DESKTOP, MenuSelection::None, {}},
        {"a file", 1, PC_LOCATION_DESKTOP, MenuSelection::File,
            {0, {ID_PC_RENAME, ID_PC_DELETE, 0, ID_PC_CHECK_ALL, ID_PC_UNCHECK_ALL}, {}}},
        {"a folder", 2, PC_LOCATION_NONE, MenuSelection::Folder,
            {0, {ID_PC_OPEN, ID_PC_RENAME, ID_PC_DELETE, 0, ID_PC_CHECK_ALL, ID_PC_UNCHECK_ALL}, {}}},
        {"nothing in a folder", 1, PC_LOCATION_DOCUMENTS, MenuSelection::None,
            {1, {ID_PC_MAKE_FOLDER, 0, ID_PC_CHECK_ALL, ID_PC_UNCHECK_ALL}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetPcListMenu(c.level, c.kind, c.selection), c.expected);
    }
}

TEST(ManageMenus, TheMachineListMenus)
{
    // The three command lists that several rows share. Rows that differ from them by a command
    // write their own list out.
    const std::vector<UINT> full = {ID_MACHINE_OPEN, ID_MACHINE_RENAME, ID_MACHINE_DELETE, 0, ID_MACHINE_CHECK_ALL,
        ID_MACHINE_UNCHECK_ALL};
    const std::vector<UINT> checks = {ID_MACHINE_CHECK_ALL, ID_MACHINE_UNCHECK_ALL};
    const std::vector<UINT> background = {ID_MACHINE_MAKE_FOLDER, 0, ID_MACHINE_CHECK_ALL, ID_MACHINE_UNCHECK_ALL};
    // In the temporary folder a file loses rename, and the 0 between the groups goes with it. At
    // level 1 with the path "\" the folder "EMB" keeps the full list but has rename and delete in
    // the third list as well. "emb" has nothing there, so this comparison respects case.
    const struct {
        const char* name;
        // The rows with 1 are those for stitch patterns. With the built-in memory they offer the
        // check commands alone, even when a folder is selected.
        int listMode;
        WORD storage;
        int level;
        // The folder being listed, not the selected one: the selected item's name is passed
        // separately in folder.
        const char16_t* path;
        MenuSelection selection;
        const char16_t* folder;
        tagManageMenu expected;
    } cases[] = {
        {"a file", 0, STORAGE_BUILT_IN, 2, u"\\EMB\\x", MenuSelection::File, u"",
            {0, {ID_MACHINE_RENAME, ID_MACHINE_DELETE, 0, ID_MACHINE_CHECK_ALL, ID_MACHINE_UNCHECK_ALL}, {}}},
        {"a file in the temporary folder cannot be renamed", 0, STORAGE_BUILT_IN, 2, u"\\EMB\\(TempSave)",
            MenuSelection::File, u"", {0, {ID_MACHINE_DELETE, ID_MACHINE_CHECK_ALL, ID_MACHINE_UNCHECK_ALL}, {}}},
        {"nothing in the temporary folder", 0, STORAGE_BUILT_IN, 2, u"\\EMB\\(TempSave)", MenuSelection::None, u"",
            {1, checks, {}}},
        {"patterns in the built-in memory: checks only", 1, STORAGE_BUILT_IN, 1, u"\\ORD\\(UserST)",
            MenuSelection::Folder, u"a", {4, checks, {}}},
        {"a pattern folder at level 0", 1, STORAGE_USB_DRIVE, 0, u"", MenuSelection::Folder, u"USB",
            {0, {ID_MACHINE_OPEN}, {}}},
        {"nothing at level 0", 1, STORAGE_USB_DRIVE, 0, u"", MenuSelection::None, u"", {}},
        {"a pattern folder", 1, STORAGE_USB_DRIVE, 2, u"\\ORD", MenuSelection::Folder, u"ORD", {0, full, {}}},
        {"deep folders", 0, STORAGE_USB_DRIVE, 5, u"\\EMB\\a\\b\\c", MenuSelection::Folder, u"d", {4, checks, {}}},
        {"the EMB root folder stays", 0, STORAGE_USB_DRIVE, 1, u"\\", MenuSelection::Folder, u"EMB",
            {0, full, {ID_MACHINE_RENAME, ID_MACHINE_DELETE}}},
        {"emb in small letters is a folder like any", 0, STORAGE_USB_DRIVE, 1, u"\\", MenuSelection::Folder, u"emb",
            {0, full, {}}},
        {"a location at level 0", 0, STORAGE_USB_DRIVE, 0, u"", MenuSelection::Folder, u"Built-in",
            {0, {ID_MACHINE_OPEN}, {}}},
        {"nothing in a folder", 0, STORAGE_USB_DRIVE, 2, u"\\EMB", MenuSelection::None, u"", {1, background, {}}},
        {"a negative level", 0, STORAGE_USB_DRIVE, -1, u"", MenuSelection::File, u"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole menus are compared, so a command in the wrong group or order fails the row.
        EXPECT_EQ(GetMachineListMenu(c.listMode, c.storage, c.level, c.path, c.selection, c.folder), c.expected);
    }
}
