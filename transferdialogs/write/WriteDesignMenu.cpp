/*
 * Picks the right-click menu through early returns, so the order of the checks decides which rule
 * wins when several apply.
 */
#include "write/WriteDesignMenu.h"

#include "lists/FileNameRules.h"
#include "manage/ManageMenus.h"
#include "model/machine/MachineLink.h"

namespace {

constexpr int MENU_DEPTH = 5; // no menu from this level

const std::vector<UINT> ITEM_POPUP = {ID_MACHINE_OPEN, ID_MACHINE_RENAME, ID_MACHINE_DELETE};
const std::vector<UINT> BACKGROUND_POPUP = {ID_MACHINE_MAKE_FOLDER};

} // namespace

tagWriteMenu GetWriteDesignMenu(int kind, WORD storage, int level, WriteSelection selection,
    const std::u16string& folderName)
{
    if (level < 0)
        return {};
    // Comes before the depth and storage checks, so a file at level 5 or in built-in storage still
    // gets rename and delete.
    if (selection == WriteSelection::File)
        return {{ID_MACHINE_RENAME, ID_MACHINE_DELETE}, {}};
    // From here only folders and the background remain: at level 4 a folder still gets its menu,
    // at level 5 none.
    if (level >= MENU_DEPTH)
        return {};
    if (kind == LIST_MODE_STITCH_PATTERNS) {
        if (storage == STORAGE_BUILT_IN)
            return {};
        if (selection == WriteSelection::Folder)
            return level == 0 ? tagWriteMenu {{ID_MACHINE_OPEN}, {}} : tagWriteMenu {ITEM_POPUP, {}};
        return level == 0 ? tagWriteMenu {} : tagWriteMenu {BACKGROUND_POPUP, {}};
    }
    if (selection == WriteSelection::Folder) {
        if (level == 0)
            return {{ID_MACHINE_OPEN}, {}};
        // The match is exact and case-sensitive; at level 2 a folder named EMB has nothing greyed.
        if (level == 1 && (folderName == u"EMB" || folderName == u"ORD"))
            return {ITEM_POPUP, {ID_MACHINE_RENAME, ID_MACHINE_DELETE}};
        return {ITEM_POPUP, {}};
    }
    return level == 0 ? tagWriteMenu {} : tagWriteMenu {BACKGROUND_POPUP, {}};
}
