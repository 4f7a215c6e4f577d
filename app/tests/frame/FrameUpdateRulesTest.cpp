/*
 * Checks which frame commands are enabled, checked or radio-marked, without starting the program:
 * a plain FrameState and a command go into FrameCommandState and the answer is compared with a
 * table. States() builds the columns of the enabling table, and each string in ENABLED is a row
 * with one character for each state, so the order of the states and of the characters must stay
 * the same. The program's command list is compared with the table in both directions, so a command
 * present on one side only fails the test. Check and radio marks have their own list, where a
 * small function changes the edit state for each row.
 */
#include "frame/FrameUpdateRules.h"

#include "AppCommands.h"
#include "desktop/CommandIds.h"
#include "desktop/PrintCommands.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

namespace {

// The base of the other states: the edit screen with three nodes, nothing selected, something to
// undo and nothing to redo. Fields not set here keep FrameState's defaults; the status bar, for
// one, counts as shown, as the "status bar" row of MARKS relies on.
FrameState EditState()
{
    FrameState s;
    s.editScreen = true;
    s.editViewShown = true;
    s.nodeCount = 3;
    s.dataManager = true;
    s.canUndo = true;
    return s;
}

// The columns of the table below.
std::array<FrameState, 9> States()
{
    // Each column starts as a copy of the edit state and differs only in the fields set below;
    // column 0 stays as it is. A new state needs a larger array and one more character in every
    // row of ENABLED.
    std::array<FrameState, 9> states;
    states.fill(EditState());
    states[1].selectedCount = 1; // one selected lettering that takes an arc
    states[1].selectionTakesArc = true;
    states[1].selectionIsLettering = true;
    // Redo is made possible in this column only, which is why the row of ID_DATA_REDO has its
    // single x in third place.
    states[2].selectedCount = 2;
    states[2].canRedo = true;
    // The edit view stays shown in preview, unlike on the select screen below. Printing remains
    // enabled here and is off there.
    states[3].editScreen = false; // print preview
    states[3].printPreview = true;
    states[4].editScreen = false; // select screen in group view
    states[4].editViewShown = false;
    states[4].selectScreen = true;
    states[4].groupView = true;
    states[5].sewingOrderMode = true;
    // With one node selected, the row of ID_DATA_COPY is on in column 1 but off here, so this
    // column shows that the mode itself turns the selection commands off.
    states[5].selectedCount = 1;
    states[6].dataManager = false;
    states[6].nodeCount = 0;
    // Zoom 10 and zoom 200 are the ends of the range: Zoom Out is off in this column and Zoom In
    // in the next, while the opposite command stays on.
    states[7].zoom = 10;
    states[8].zoom = 200;
    // This column joins unrelated conditions that touch different commands: the zoom turns off
    // Zoom In, the shown picture turns off the background colour and turns on the image command,
    // and gallery item 10 turns off the font size.
    states[8].hasPicture = true;
    states[8].backgroundImageShown = true;
    states[8].fontGalleryItem = 10;
    return states;
}

// Enabled ('x') or not ('.') in: edit, one selected, two selected, print preview, select
// screen, sewing-order mode, no data manager and no nodes, zoom 10, zoom 200 with a shown
// picture and Micro Gothic.
const std::map<UINT, std::string> ENABLED = {
    {platform::ID_FILE_NEW, "xxx..xxxx"},
    {UINT(platform::ID_FILE_PRINT), "xxxx.xxxx"},
    {UINT(platform::ID_FILE_PRINT_DIRECT), "xxxx.xxxx"},
    {UINT(platform::ID_FILE_PRINT_PREVIEW), "xxxx.xxxx"},
    {UINT(platform::ID_FILE_PRINT_SETUP), "xxxxxxxxx"},
    {ID_APP_ABOUT, "xxxxxxxxx"},
    {ID_HELP, "xxxxxxxxx"},
    {platform::ID_APP_EXIT, "xxxxxxxxx"},
    {ID_HOOP_SELECT, "xxx..xxxx"},
    {ID_INSERT_DESIGN, "xxx..xxxx"},
    {ID_INSERT_MONOGRAM, "xxxxxxxxx"},
    {ID_FONT_SELECT, "xxx..xxxx"},
    {ID_INSERT_TWO_LETTERS, "xxx..xxxx"},
    {ID_INSERT_THREE_LETTERS, "xxx..xxxx"},
    {ID_WRITE_DESIGN, "xxx..x.xx"},
    {ID_FILE_MANAGER, "xxx..x.xx"},
    {ID_DATA_COPY, ".xx......"},
    {ID_DATA_DELETE, "xxx...xxx"},
    {ID_DATA_DELETE_ALL, "xxx...xxx"},
    {ID_DATA_UNDO, "xxx...xxx"},
    {ID_DATA_REDO, "..x......"},
    {ID_MODIFY_FLIPH, ".xx......"},
    {ID_MODIFY_FLIPV, ".xx......"},
    {ID_MODIFY_SIZE, ".x......."},
    {ID_MODIFY_ROTATE, ".x......."},
    {ID_DATA_COLOR_CHANGE, "xxx...xxx"},
    {ID_DATA_COLOR_CUSTOM, "xxxxxxxxx"},
    {ID_MODIFY_ARC_PLUS, ".x......."},
    {ID_MODIFY_ARC_MINUS, ".x......."},
    {ID_MODIFY_SPACE_PLUS, ".x......."},
    {ID_MODIFY_SPACE_MINUS, ".x......."},
    {ID_DATA_ARRANGE_CENTER, ".xx......"},
    {ID_DATA_ARRANGE_CORNER, ".xx......"},
    {ID_DATA_ARRANGE_ORDER, "xxx..x.xx"},
    {ID_ZOOM_IN, "xxx..xxx."},
    {ID_ZOOM_OUT, "xxx..xx.x"},
    {ID_ZOOM_FIT, "xxx..xxxx"},
    {ID_VIEW_DESIGNLIST, "xxxxxxxxx"},
    {ID_VIEW_STATUS_BAR, "xxxxxxxxx"},
    {ID_VIEW_BACKCOLOR, "xxx..xxx."},
    {ID_VIEW_BACKCOLOR_DEF, "xxx..xxxx"},
    {ID_VIEW_BACKIMAGE, "........x"},
    {ID_FONT_SIZE, "xxx..xxx."},
    {ID_MONO_LAYOUT, "xxx..xxxx"},
    {ID_MONO_LAYOUT2, "xxx..xxxx"},
    {ID_SPACE_SIZE, "xxx..xxxx"},
    {ID_FONT_BORDER, "xxx..xxxx"},
    {ID_FONT_NORMALSEW, "xxx..xxxx"},
    {ID_SELECT_PAGE_HOOP, "....x...."},
    {ID_SELECT_PAGE_NEXT, "....x...."},
    {ID_SELECT_PAGE_PREV, "....x...."},
    {ID_SELECT_LARGEIMAGE, "....x...."},
    {ID_SELECT_KINDICON, "....x...."},
    {ID_SELECT_FOLDER_UP, "....x...."},
    {ID_SELECT_CLOSE, "....x...."},
    {ID_OPEN_DESIGN_SHOP, "xxxxxxxxx"},
};

TEST(FrameUpdateRules, EnablingOfEveryCommandOverTheScreensAndStates)
{
    const auto states = States();
    for (const FrameCommand& command : FrameCommands()) {
        // The look commands have no rows in the table; the loop at the end of the test only checks
        // that they exist.
        if (command.id >= ID_VIEW_APPLOOK_FIRST && command.id <= ID_VIEW_APPLOOK_WINDOWS_7)
            continue;
        const auto expected = ENABLED.find(command.id);
        // Stops the test when a command has no row, since the iterator is used right below. The
        // string is then read by state number: for ID_ZOOM_OUT, "xxx..xx.x" has a dot at index 7,
        // the state with zoom 10.
        ASSERT_NE(expected, ENABLED.end()) << "no row for " << command.id;
        for (std::size_t i = 0; i < states.size(); ++i)
            EXPECT_EQ(FrameCommandState(command, states[i]).enabled, expected->second[i] == 'x')
                << command.id << " in state " << i;
    }
    // The opposite direction: a row left behind for a command that is no longer in the list fails
    // here.
    for (const auto& [id, row] : ENABLED)
        EXPECT_NE(FindFrameCommand(id), nullptr) << id;
    for (UINT id = ID_VIEW_APPLOOK_FIRST; id <= ID_VIEW_APPLOOK_WINDOWS_7; ++id)
        ASSERT_NE(FindFrameCommand(id), nullptr) << id;
    // Select Model is not among these rules, so the lookup gives null. The machine tests check its
    // enabling through the running application.
    EXPECT_EQ(FindFrameCommand(ID_BUTTON_MODELSELECT), nullptr);
}

TEST(FrameUpdateRules, GroupViewOffDisablesThePaging)
{
    // Only the select screen is set, so group view keeps its default of off. In the enabling table
    // the select screen has group view on, and there the paging commands are enabled.
    FrameState s;
    s.selectScreen = true;
    for (UINT id : {ID_SELECT_PAGE_NEXT, ID_SELECT_PAGE_PREV})
        EXPECT_FALSE(FrameCommandState(*FindFrameCommand(id), s).enabled);
    EXPECT_TRUE(FrameCommandState(*FindFrameCommand(ID_SELECT_PAGE_HOOP), s).enabled);
}

// One row of the marks test. The change is a plain function pointer, so the lambdas in the rows
// cannot capture anything.
struct MarkCase {
    const char* name;
    UINT id;
    void (*set)(FrameState&);
    bool checked;
    bool radio;
};

const MarkCase MARKS[] = {
    {"preview", UINT(platform::ID_FILE_PRINT_PREVIEW), [](FrameState& s) { s.printPreview = true; }, true, false},
    {"no preview", UINT(platform::ID_FILE_PRINT_PREVIEW), [](FrameState&) {}, false, false},
    {"sewing order", ID_DATA_ARRANGE_ORDER, [](FrameState& s) { s.sewingOrderMode = true; }, true, false},
    {"sewing order, one node", ID_DATA_ARRANGE_ORDER,
        [](FrameState& s) {
            // The mode alone is not enough: the edit state's three nodes give the check in the row
            // above, and a single node takes it away.
            s.sewingOrderMode = true;
            s.nodeCount = 1;
        },
        false, false},
    {"fit", ID_ZOOM_FIT, [](FrameState& s) { s.fitInWindow = true; }, true, false},
    {"design list", ID_VIEW_DESIGNLIST, [](FrameState& s) { s.designListShown = true; }, true, false},
    {"design list hidden", ID_VIEW_DESIGNLIST, [](FrameState&) {}, false, false},
    {"status bar", ID_VIEW_STATUS_BAR, [](FrameState&) {}, true, false},
    {"status bar hidden", ID_VIEW_STATUS_BAR, [](FrameState& s) { s.statusBarShown = false; }, false, false},
    {"image", ID_VIEW_BACKIMAGE,
        [](FrameState& s) {
            // The check needs both the picture and the flag; the next row sets the flag alone and
            // expects no check.
            s.hasPicture = true;
            s.backgroundImageShown = true;
        },
        true, false},
    {"image flag without picture", ID_VIEW_BACKIMAGE, [](FrameState& s) { s.backgroundImageShown = true; }, false,
        false},
    {"horizontal", ID_MONO_LAYOUT, [](FrameState&) {}, false, true},
    {"not vertical", ID_MONO_LAYOUT2, [](FrameState&) {}, false, false},
    {"vertical", ID_MONO_LAYOUT2, [](FrameState& s) { s.monogramLayout = 1; }, false, true},
    {"group view", ID_SELECT_PAGE_HOOP, [](FrameState& s) { s.groupView = true; }, false, true},
    {"large", ID_SELECT_LARGEIMAGE, [](FrameState& s) { s.fitToDesign = true; }, true, false},
    {"information", ID_SELECT_KINDICON, [](FrameState& s) { s.showInformation = true; }, true, false},
    {"look", ID_VIEW_APPLOOK_OFF_2007_BLACK, [](FrameState& s) { s.look = ID_VIEW_APPLOOK_OFF_2007_BLACK; }, false,
        true},
    {"other look", ID_VIEW_APPLOOK_OFF_2007_BLUE, [](FrameState& s) { s.look = ID_VIEW_APPLOOK_OFF_2007_BLACK; },
        false, false},
};

TEST(FrameUpdateRules, ChecksAndRadioMarks)
{
    for (const MarkCase& c : MARKS) {
        // A new edit state for each row, so a change made by one row does not reach the next.
        FrameState s = EditState();
        c.set(s);
        const platform::CommandState state = FrameCommandState(*FindFrameCommand(c.id), s);
        // Both marks are compared in each row, so a command that showed a radio mark in place of a
        // check, or the reverse, would fail.
        EXPECT_EQ(state.checked, c.checked) << c.name;
        EXPECT_EQ(state.radio, c.radio) << c.name;
    }
}

} // namespace
