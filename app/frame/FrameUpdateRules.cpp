/*
 * Decides from a snapshot of the frame which commands are enabled and which carry a tick or a
 * radio mark. One constant table gives each command id a rule, a mark and an undo value;
 * FindFrameCommand looks an id up in it, and FrameCommandState works its rule and mark against a
 * FrameState. The two are separate, so a disabled command can still be shown ticked. Nothing here
 * changes state: the answer depends only on the table row and the snapshot passed in.
 */
#include "frame/FrameUpdateRules.h"

#include "AppCommands.h"
#include "desktop/CommandIds.h"
#include "desktop/PrintCommands.h"
#include "model/undo/Record.h"

#include <algorithm>
#include <array>

namespace {

constexpr int ZOOM_LOW = 10;
constexpr int ZOOM_HIGH = 200;
constexpr int MICRO_GOTHIC_ITEM = 10;

using enum FrameRule;
using M = FrameMark;

// Without a third or fourth argument a row has no mark and no undo record. The undo value is only
// carried in the row; it plays no part in the state worked out below.
constexpr FrameCommand command(UINT id, FrameRule rule, FrameMark mark = M::None, int undo = RECORD_NONE)
{
    return {id, rule, mark, undo};
}

// A command in neither this list nor the looks has no rule, and FindFrameCommand returns null for
// it. An id listed twice would be found by its first row only.
constexpr auto LISTED = std::to_array<FrameCommand>({
    command(platform::ID_FILE_NEW, EditScreen, M::None, RECORD_INITIAL),
    command(UINT(platform::ID_FILE_PRINT), PrintView),
    command(UINT(platform::ID_FILE_PRINT_DIRECT), PrintView),
    command(UINT(platform::ID_FILE_PRINT_PREVIEW), PrintView, M::PrintPreview),
    command(UINT(platform::ID_FILE_PRINT_SETUP), Always),
    command(ID_APP_ABOUT, Always),
    command(ID_HELP, Always),
    command(platform::ID_APP_EXIT, Always),
    command(ID_HOOP_SELECT, EditScreen, M::None, RECORD_HOOP),
    command(ID_INSERT_DESIGN, EditScreen),
    command(ID_INSERT_MONOGRAM, Always),
    command(ID_FONT_SELECT, EditScreen),
    command(ID_INSERT_TWO_LETTERS, EditScreen),
    command(ID_INSERT_THREE_LETTERS, EditScreen),
    command(ID_WRITE_DESIGN, WriteDesign),
    command(ID_FILE_MANAGER, FileManager),
    command(ID_DATA_COPY, Selection, M::None, RECORD_COPY),
    command(ID_DATA_DELETE, AnyNodes, M::None, RECORD_DELETE),
    command(ID_DATA_DELETE_ALL, AnyNodes, M::None, RECORD_DELETE),
    command(ID_DATA_UNDO, Undo),
    command(ID_DATA_REDO, Redo),
    command(ID_MODIFY_FLIPH, Selection, M::None, RECORD_MIRROR),
    command(ID_MODIFY_FLIPV, Selection, M::None, RECORD_MIRROR),
    command(ID_MODIFY_SIZE, SingleSelection, M::None, RECORD_RESIZE),
    command(ID_MODIFY_ROTATE, SingleSelection, M::None, RECORD_MOVE),
    command(ID_DATA_COLOR_CHANGE, AnyNodes, M::None, RECORD_COLOR),
    command(ID_DATA_COLOR_CUSTOM, Always),
    command(ID_MODIFY_ARC_PLUS, Arc, M::None, RECORD_ARC_SPACING),
    command(ID_MODIFY_ARC_MINUS, Arc, M::None, RECORD_ARC_SPACING),
    command(ID_MODIFY_SPACE_PLUS, Spacing, M::None, RECORD_ARC_SPACING),
    command(ID_MODIFY_SPACE_MINUS, Spacing, M::None, RECORD_ARC_SPACING),
    command(ID_DATA_ARRANGE_CENTER, Selection, M::None, RECORD_CENTER),
    command(ID_DATA_ARRANGE_CORNER, Selection, M::None, RECORD_CORNER),
    command(ID_DATA_ARRANGE_ORDER, SewingOrder, M::SewingOrder),
    command(ID_ZOOM_IN, ZoomIn),
    command(ID_ZOOM_OUT, ZoomOut),
    command(ID_ZOOM_FIT, EditScreen, M::FitInWindow),
    command(ID_VIEW_DESIGNLIST, Always, M::DesignList),
    command(ID_VIEW_STATUS_BAR, Always, M::StatusBar),
    command(ID_VIEW_BACKCOLOR, BackColor),
    command(ID_VIEW_BACKCOLOR_DEF, EditScreen),
    command(ID_VIEW_BACKIMAGE, BackImage, M::BackImage),
    command(ID_FONT_SIZE, FontSize),
    command(ID_MONO_LAYOUT, EditScreen, M::LayoutHorizontal),
    command(ID_MONO_LAYOUT2, EditScreen, M::LayoutVertical),
    command(ID_SPACE_SIZE, EditScreen),
    command(ID_FONT_BORDER, EditScreen),
    command(ID_FONT_NORMALSEW, EditScreen),
    command(ID_SELECT_PAGE_HOOP, SelectScreen, M::GroupView),
    command(ID_SELECT_PAGE_NEXT, GroupView),
    command(ID_SELECT_PAGE_PREV, GroupView),
    command(ID_SELECT_LARGEIMAGE, SelectScreen, M::FitToDesign),
    command(ID_SELECT_KINDICON, SelectScreen, M::ShowInformation),
    command(ID_SELECT_FOLDER_UP, SelectScreen),
    command(ID_SELECT_CLOSE, SelectScreen),
    command(ID_OPEN_DESIGN_SHOP, Always),
});

// Both ends count, hence the 1: ids 100 to 107 would be 8 looks.
constexpr UINT LOOK_COUNT = ID_VIEW_APPLOOK_WINDOWS_7 - ID_VIEW_APPLOOK_FIRST + 1;

// The listed commands, then the application looks.
constexpr auto COMMANDS = [] {
    std::array<FrameCommand, LISTED.size() + LOOK_COUNT> all {};
    std::copy(LISTED.begin(), LISTED.end(), all.begin());
    // The rows are generated, so the look ids must follow one another without a gap; a new one
    // past the last id named above would be left out.
    for (UINT i = 0; i < LOOK_COUNT; ++i)
        all[LISTED.size() + i] = command(ID_VIEW_APPLOOK_FIRST + i, Always, M::Look);
    return all;
}();

bool enabled(FrameRule rule, const FrameState& s)
{
    // Sewing order mode shuts off the editing commands, while the ordering command itself tests
    // editScreen directly, so that the mode can be left again.
    const bool editing = s.editScreen && !s.sewingOrderMode;
    switch (rule) {
    case Always: return true;
    case EditScreen: return s.editScreen;
    case SelectScreen: return s.selectScreen;
    // Holds in the preview as well, so that the preview command can be used to leave it.
    case PrintView: return s.printPreview || s.editViewShown;
    case WriteDesign: return s.editScreen && s.nodeCount > 0 && s.dataManager;
    case FileManager: return s.editScreen && s.dataManager;
    case Selection: return editing && s.selectedCount > 0;
    case AnyNodes: return editing;
    case Undo: return editing && s.canUndo;
    case Redo: return editing && s.canRedo;
    case SingleSelection: return editing && s.selectedCount == 1;
    case Arc: return editing && s.selectionTakesArc;
    case Spacing: return editing && s.selectionIsLettering;
    // One design has no order to change, so two are needed.
    case SewingOrder: return s.editScreen && s.nodeCount >= 2;
    // The limits are strict: at 199 zooming in is still on, at 200 it is off.
    case ZoomIn: return s.editScreen && s.zoom < ZOOM_HIGH;
    case ZoomOut: return s.editScreen && s.zoom > ZOOM_LOW;
    // Off only while a picture is both there and shown; the shown flag without a picture does not
    // count.
    case BackColor: return s.editScreen && !(s.backgroundImageShown && s.hasPicture);
    case BackImage: return s.editScreen && s.hasPicture;
    // OnFontChoice fixes the size for gallery item 10, so the size box has nothing to choose
    // there.
    case FontSize: return s.editScreen && s.fontGalleryItem != MICRO_GOTHIC_ITEM;
    case GroupView: return s.selectScreen && s.groupView;
    }
    return false;
}

} // namespace

std::span<const FrameCommand> FrameCommands()
{
    return COMMANDS;
}

const FrameCommand* FindFrameCommand(UINT id)
{
    const auto found = std::find_if(COMMANDS.begin(), COMMANDS.end(), [id](const FrameCommand& c) { return c.id == id; });
    return found == COMMANDS.end() ? nullptr : &*found;
}

platform::CommandState FrameCommandState(const FrameCommand& command, const FrameState& s)
{
    platform::CommandState state;
    state.enabled = enabled(command.rule, s);
    switch (command.mark) {
    case M::None: break;
    case M::PrintPreview: state.checked = s.printPreview; break;
    // With fewer than two designs the tick goes off even though the mode flag is still set, in
    // step with the SewingOrder rule.
    case M::SewingOrder: state.checked = s.sewingOrderMode && s.nodeCount >= 2; break;
    case M::FitInWindow: state.checked = s.fitInWindow; break;
    case M::DesignList: state.checked = s.designListShown; break;
    case M::StatusBar: state.checked = s.statusBarShown; break;
    case M::BackImage: state.checked = s.backgroundImageShown && s.hasPicture; break;
    case M::LayoutHorizontal: state.radio = s.monogramLayout == 0; break;
    case M::LayoutVertical: state.radio = s.monogramLayout == 1; break;
    case M::GroupView: state.radio = s.groupView; break;
    case M::FitToDesign: state.checked = s.fitToDesign; break;
    case M::ShowInformation: state.checked = s.showInformation; break;
    // The snapshot's look holds the command id of the chosen look, so one row at most matches.
    case M::Look: state.radio = s.look == command.id; break;
    }
    return state;
}
