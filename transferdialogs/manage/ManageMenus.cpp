/*
 * Picks a popup and its items from the level of a list, the kind of row selected and, for the
 * machine, the mode, storage and folder. Both functions are pure: they test the special places
 * first and fall through to the full background popup. Unwanted items are either cut from a copy
 * of a constant list or kept and named as greyed.
 */
#include "manage/ManageMenus.h"

#include "lists/FileNameRules.h"
#include "lists/FolderInfo.h"
#include "manage/ManageControls.h"
#include "model/machine/MachineLink.h"

#include <algorithm>

namespace {

constexpr int MACHINE_MENU_DEPTH = 5; // from this level only the check items
constexpr int POPUP_ITEM = 0;
constexpr int POPUP_BACKGROUND = 1;
constexpr int POPUP_CHECKS = 4;

const std::vector<UINT> PC_ITEM_POPUP = {ID_PC_OPEN, ID_PC_RENAME, ID_PC_DELETE, ID_MENU_SEPARATOR, ID_PC_CHECK_ALL,
    ID_PC_UNCHECK_ALL};
const std::vector<UINT> PC_BACKGROUND_POPUP = {ID_PC_MAKE_FOLDER, ID_MENU_SEPARATOR, ID_PC_CHECK_ALL,
    ID_PC_UNCHECK_ALL};
const std::vector<UINT> MACHINE_ITEM_POPUP = {ID_MACHINE_OPEN, ID_MACHINE_RENAME, ID_MACHINE_DELETE,
    ID_MENU_SEPARATOR, ID_MACHINE_CHECK_ALL, ID_MACHINE_UNCHECK_ALL};
const std::vector<UINT> MACHINE_BACKGROUND_POPUP = {ID_MACHINE_MAKE_FOLDER, ID_MENU_SEPARATOR, ID_MACHINE_CHECK_ALL,
    ID_MACHINE_UNCHECK_ALL};
const std::vector<UINT> MACHINE_CHECKS_POPUP = {ID_MACHINE_CHECK_ALL, ID_MACHINE_UNCHECK_ALL};

tagManageMenu Without(int popup, std::vector<UINT> items, std::initializer_list<UINT> removed)
{
    // The list comes by value, so the constants stay whole. Removal goes by id, so naming
    // ID_MENU_SEPARATOR takes out every separator in the list.
    std::erase_if(items, [removed](UINT id) { return std::find(removed.begin(), removed.end(), id) != removed.end(); });
    return {popup, std::move(items), {}};
}

} // namespace

tagManageMenu GetPcListMenu(int level, int locationKind, MenuSelection selection)
{
    if (level < 0 || (level == 1 && locationKind == PC_LOCATION_COMPUTER))
        return {};
    // At level 0 a file and a folder row get the same single item.
    if (level == 0)
        return selection == MenuSelection::None ? tagManageMenu {} : tagManageMenu {POPUP_ITEM, {ID_PC_OPEN}, {}};
    switch (selection) {
    case MenuSelection::File: return Without(POPUP_ITEM, PC_ITEM_POPUP, {ID_PC_OPEN});
    case MenuSelection::Folder: return {POPUP_ITEM, PC_ITEM_POPUP, {}};
    case MenuSelection::None: break;
    }
    return {POPUP_BACKGROUND, PC_BACKGROUND_POPUP, {}};
}

tagManageMenu GetMachineListMenu(int listMode, WORD storage, int level, const std::u16string& machinePath,
    MenuSelection selection, const std::u16string& folderName)
{
    if (level < 0)
        return {};
    const bool temporary = IsTemporaryFolder(machinePath);
    if (selection == MenuSelection::File) {
        // This leaves delete, check all and uncheck all, now without a separator between them.
        if (temporary)
            return Without(POPUP_ITEM, MACHINE_ITEM_POPUP, {ID_MACHINE_OPEN, ID_MENU_SEPARATOR, ID_MACHINE_RENAME});
        return Without(POPUP_ITEM, MACHINE_ITEM_POPUP, {ID_MACHINE_OPEN});
    }
    const bool patterns = listMode == LIST_MODE_STITCH_PATTERNS;
    // Tested after the file case, so a selected file keeps its rename and delete items at level 5
    // and deeper, while folders and the background lose theirs.
    if (level >= MACHINE_MENU_DEPTH || (patterns && storage == STORAGE_BUILT_IN))
        return {POPUP_CHECKS, MACHINE_CHECKS_POPUP, {}};
    if (selection == MenuSelection::Folder) {
        // The comparison is exact, so a folder shown as "emb" is not held back. The two items stay
        // in the menu but greyed.
        if (!patterns && level == 1 && (folderName == u"EMB" || folderName == u"ORD"))
            return {POPUP_ITEM, MACHINE_ITEM_POPUP, {ID_MACHINE_RENAME, ID_MACHINE_DELETE}};
        if (level == 0)
            return {POPUP_ITEM, {ID_MACHINE_OPEN}, {}};
        return {POPUP_ITEM, MACHINE_ITEM_POPUP, {}};
    }
    if (level == 0)
        return {};
    // Only the two check items remain, still under the background popup and not under
    // POPUP_CHECKS.
    if (!patterns && temporary)
        return Without(POPUP_BACKGROUND, MACHINE_BACKGROUND_POPUP, {ID_MACHINE_MAKE_FOLDER, ID_MENU_SEPARATOR});
    return {POPUP_BACKGROUND, MACHINE_BACKGROUND_POPUP, {}};
}
