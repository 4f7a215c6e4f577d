#pragma once
// Ids of Tavelnor's string table that the code names.

#include "system/types.h"

// Hoop names and sizes of the hoop table.
constexpr UINT IDS_HOOP_TY1 = 10130;
constexpr UINT IDS_HOOP_TY2 = 10131;
constexpr UINT IDS_HOOP_TY3 = 10132;
constexpr UINT IDS_HOOP_TY4 = 10133;
constexpr UINT IDS_HOOP_TY5 = 10134;
constexpr UINT IDS_HOOP_TY6 = 10135;
constexpr UINT IDS_HOOP_TY7 = 10136;
constexpr UINT IDS_HOOP_TY8 = 10137;
constexpr UINT IDS_HOOP_SIZE_100X40 = 10138;
constexpr UINT IDS_HOOP_SIZE_140X140 = 10139;
constexpr UINT IDS_HOOP_SIZE_200X200 = 10140;
constexpr UINT IDS_HOOP_SIZE_140X200 = 10141;
constexpr UINT IDS_HOOP_SIZE_200X280 = 10142;
constexpr UINT IDS_HOOP_SIZE_100X90 = 10143;
constexpr UINT IDS_HOOP_SIZE_184X184 = 10144;
constexpr UINT IDS_HOOP_SIZE_200X360 = 10145;

// File dialogs.
constexpr UINT IDS_FILTER_OPEN = 10400;
constexpr UINT IDS_FILTER_SAVE_PICTURE = 10401;
constexpr UINT IDS_FILTER_SAVE = 10402;
constexpr UINT IDS_UNTITLED = 10403;

// Message boxes.
constexpr UINT IDS_CONFIRM = 10500;
constexpr UINT IDS_WARNING = 10501;
constexpr UINT IDS_TOO_MANY_PATTERNS = 10512;
constexpr UINT IDS_LARGER_THAN_SELECTED_HOOP = 10513;
constexpr UINT IDS_REPLACE_BACKGROUND = 10514;
constexpr UINT IDS_TOO_MANY_STITCHES = 10517;
constexpr UINT IDS_TOO_MANY_LAYERS = 10518;
constexpr UINT IDS_LARGER_THAN_HOOP = 10519;
constexpr UINT IDS_SAVE_FAILED = 10520;
constexpr UINT IDS_OPEN_FAILED = 10521;
constexpr UINT IDS_STIPPLING_DESIGN = 10525;
constexpr UINT IDS_SAVE_CHANGES = 10527;
constexpr UINT IDS_CUTWORK_DESIGN = 10528;
constexpr UINT IDS_FERRYDESK_MISSING = 10530;
constexpr UINT IDS_HELP_MISSING = 10532;

// The context menu of the edit view.
constexpr UINT IDS_EDIT_MENU = 306;

// Texts that the system holds inline, with ids of Tavelnor's reserved range.
constexpr UINT IDS_TITLE_OPEN = 16000;
constexpr UINT IDS_TITLE_SAVE_AS = 16001;
constexpr UINT IDS_ABOUT_TITLE = 16002;
constexpr UINT IDS_ABOUT_VERSION = 16003;
constexpr UINT IDS_APP_TITLE = 16004;
constexpr UINT IDS_MENU_CUT = 16005;
constexpr UINT IDS_MENU_COPY = 16006;
constexpr UINT IDS_MENU_PASTE = 16007;

// Design list rows.
constexpr UINT IDS_DESIGN = 10000;
constexpr UINT IDS_SIZE = 10001;
constexpr UINT IDS_ANGLE = 10002;

// The Folders pane and the places of the design browser.
constexpr UINT IDS_FOLDERS_PANE = 156;
constexpr UINT IDS_FOLDER_DESIGNS = 10110;
constexpr UINT IDS_FOLDER_BUILT_IN = 10111;
constexpr UINT IDS_FOLDER_MACHINE_USB = 10112;
constexpr UINT IDS_FOLDER_DESIGN_FOLDER = 10114;
constexpr UINT IDS_FOLDER_RECENT = 10117;
constexpr UINT IDS_FOLDER_DOCUMENTS = 10118;
constexpr UINT IDS_FOLDER_FAVORITES = 10119;
constexpr UINT IDS_FOLDER_MACHINE = 10120;
constexpr UINT IDS_FOLDER_PC = 10121;
constexpr UINT IDS_FOLDER_NOT_CONNECTED = 10122;
constexpr UINT IDS_FOLDER_DESKTOP = 10124;
