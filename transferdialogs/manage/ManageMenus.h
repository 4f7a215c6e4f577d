#pragma once
// The File Manager's right-click menus: which items of which popup a list shows for what is
// selected and where the list stands.

#include "system/types.h"

#include <string>
#include <vector>

constexpr UINT IDR_PC_LIST_MENU = 2007;
constexpr UINT IDR_MACHINE_LIST_MENU = 3020;

constexpr UINT ID_PC_RENAME = 43010;
constexpr UINT ID_PC_DELETE = 43011;
constexpr UINT ID_PC_UNCHECK_ALL = 43016;
constexpr UINT ID_PC_CHECK_ALL = 43017;
constexpr UINT ID_PC_MAKE_FOLDER = 43019;
constexpr UINT ID_MACHINE_RENAME = 43020;
constexpr UINT ID_MACHINE_MAKE_FOLDER = 43021;
constexpr UINT ID_MACHINE_CHECK_ALL = 43022;
constexpr UINT ID_MACHINE_UNCHECK_ALL = 43023;
constexpr UINT ID_MACHINE_DELETE = 43024;
constexpr UINT ID_MACHINE_OPEN = 43025;
constexpr UINT ID_PC_OPEN = 43026;
constexpr UINT ID_MENU_SEPARATOR = 0;

enum class MenuSelection { None, File, Folder };

struct tagManageMenu {
    int popup = -1; // -1: no menu
    std::vector<UINT> items; // in order, ID_MENU_SEPARATOR for a separator
    std::vector<UINT> greyed;
    friend bool operator==(const tagManageMenu&, const tagManageMenu&) = default;
};

tagManageMenu GetPcListMenu(int level, int locationKind, MenuSelection selection);
// folderName is the selected folder's text; machinePath the list's folder.
tagManageMenu GetMachineListMenu(int listMode, WORD storage, int level, const std::u16string& machinePath,
    MenuSelection selection, const std::u16string& folderName);
