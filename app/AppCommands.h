#pragma once
// Command ids of the editor's own commands.

#include "system/types.h"

// Deletes the selected designs.
constexpr UINT ID_DATA_DELETE = 32778;
constexpr UINT ID_ZOOM_FIT = 32798;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_HELP = 57670;

// The ribbon's commands, and the window's own: the main frame answers them.
constexpr UINT ID_HOOP_SELECT = 32771;
constexpr UINT ID_INSERT_DESIGN = 32772;
constexpr UINT ID_INSERT_MONOGRAM = 32773;
constexpr UINT ID_INSERT_TWO_LETTERS = 32774;
constexpr UINT ID_INSERT_THREE_LETTERS = 32775;
constexpr UINT ID_DATA_COPY = 32776;
constexpr UINT ID_DATA_DELETE_ALL = 32779;
constexpr UINT ID_DATA_UNDO = 32780;
constexpr UINT ID_DATA_REDO = 32781;
constexpr UINT ID_MODIFY_FLIPH = 32782;
constexpr UINT ID_MODIFY_FLIPV = 32783;
constexpr UINT ID_MODIFY_SIZE = 32784;
constexpr UINT ID_MODIFY_ROTATE = 32785;
constexpr UINT ID_DATA_COLOR_CHANGE = 32786;
constexpr UINT ID_MODIFY_ARC_PLUS = 32787;
constexpr UINT ID_MODIFY_ARC_MINUS = 32788;
constexpr UINT ID_MODIFY_SPACE_PLUS = 32789;
constexpr UINT ID_MODIFY_SPACE_MINUS = 32790;
constexpr UINT ID_FILE_MANAGER = 32792;
constexpr UINT ID_DATA_ARRANGE_CENTER = 32793;
constexpr UINT ID_DATA_ARRANGE_CORNER = 32794;
constexpr UINT ID_DATA_ARRANGE_ORDER = 32795;
constexpr UINT ID_ZOOM_IN = 32796;
constexpr UINT ID_ZOOM_OUT = 32797;
constexpr UINT ID_VIEW_DESIGNLIST = 32799;
constexpr UINT ID_VIEW_BACKCOLOR = 32800;
constexpr UINT ID_VIEW_BACKCOLOR_DEF = 32802;
constexpr UINT ID_VIEW_BACKIMAGE = 32803;
constexpr UINT ID_SELECT_PAGE_HOOP = 32804;
constexpr UINT ID_SELECT_PAGE_NEXT = 32805;
constexpr UINT ID_SELECT_PAGE_PREV = 32806;
constexpr UINT ID_SELECT_LARGEIMAGE = 32807;
constexpr UINT ID_SELECT_KINDICON = 32808;
constexpr UINT ID_SELECT_FOLDER_UP = 32809;
constexpr UINT ID_SELECT_CLOSE = 32810;
constexpr UINT ID_WRITE_DESIGN = 32813;
// The context category of the monogram tools.
constexpr UINT ID_MONOGRAM_TOOLS = 32814;
constexpr UINT ID_FONT_SELECT = 32815;
constexpr UINT ID_FONT_SIZE = 32817;
constexpr UINT ID_MONO_LAYOUT = 32818;
constexpr UINT ID_MONO_LAYOUT2 = 32819;
constexpr UINT ID_SPACE_SIZE = 32820;
constexpr UINT ID_FONT_BORDER = 32821;
constexpr UINT ID_FONT_NORMALSEW = 32822;
constexpr UINT ID_DATA_COLOR_CUSTOM = 32824;
constexpr UINT ID_BUTTON_MODELSELECT = 32827;
constexpr UINT ID_VIEW_STATUS_BAR = 59393;
// The application looks: 205 to 210 of the old menus, 211 to 219 of the ribbon's "Style" menu.
constexpr UINT ID_VIEW_APPLOOK_FIRST = 205;
constexpr UINT ID_VIEW_APPLOOK_OFF_2007_BLUE = 215;
constexpr UINT ID_VIEW_APPLOOK_OFF_2007_BLACK = 216;
constexpr UINT ID_VIEW_APPLOOK_OFF_2007_SILVER = 217;
constexpr UINT ID_VIEW_APPLOOK_OFF_2007_AQUA = 218;
constexpr UINT ID_VIEW_APPLOOK_WINDOWS_7 = 219;

// The main frame's own commands without a ribbon element.
// Opens the design download shop's page in the browser.
constexpr UINT ID_OPEN_DESIGN_SHOP = 32826;
