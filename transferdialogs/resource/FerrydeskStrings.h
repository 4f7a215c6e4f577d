#pragma once
// Ferrydesk's string table: the English texts built in, replaced by the language library that
// the library shares with the application. The exports make it current while they run.

#include "system/types.h"

namespace platform {
class Strings;
}

// Result-code messages: 12500 + code for the codes below 0x8000, 12520 + (code - 0x8000) for
// the machine's codes.
constexpr UINT IDS_COMM_NO_DEFINED_ERROR = 12500;
constexpr UINT IDS_COMM_MACHINE_ERROR = 12520;

constexpr UINT IDS_TRANSFER_TITLE_FIRST = 13000; // by operation, 13000-13007
constexpr UINT IDS_TRANSFER_TEXT_FIRST = 13500; // by operation, 13500-13507
constexpr UINT IDS_TRANSFER_TITLE_OTHER = 13007;

constexpr UINT IDS_CAPTION_CONFIRM_DELETING = 13030;
constexpr UINT IDS_CAPTION_ERROR = 13032;
constexpr UINT IDS_CAPTION_CONFIRM = 13033;
constexpr UINT IDS_CAPTION_COMM_ERROR = 13034;
constexpr UINT IDS_NEW_FOLDER = 13040;

constexpr UINT IDS_CONFIRM_DELETE = 13510;

constexpr UINT IDS_NAME_EMPTY = 13520;
constexpr UINT IDS_NAME_LEADING_STOP = 13521;
constexpr UINT IDS_NAME_BAD_CHARACTER = 13523;
constexpr UINT IDS_NAME_RESERVED = 13524;
constexpr UINT IDS_NAME_TOO_LONG = 13529;

// The File Manager's inline texts: its caption, buttons and menu items.
constexpr UINT IDS_MANAGE_TITLE = 16100;
constexpr UINT IDS_MANAGE_SEND = 16101;
constexpr UINT IDS_MANAGE_RECEIVE = 16102;
constexpr UINT IDS_MANAGE_OPEN = 16103;
constexpr UINT IDS_MANAGE_UP = 16104;
constexpr UINT IDS_MANAGE_STYLE = 16105;
constexpr UINT IDS_MANAGE_DELETE = 16106;
constexpr UINT IDS_MANAGE_MAKE_FOLDER = 16107;
constexpr UINT IDS_MANAGE_CLOSE = 16108;
constexpr UINT IDS_MANAGE_OK = 16109;
constexpr UINT IDS_MANAGE_BUTTON1 = 16110;
constexpr UINT IDS_MENU_OPEN = 16111;
constexpr UINT IDS_MENU_RENAME = 16112;
constexpr UINT IDS_MENU_DELETE = 16113;
constexpr UINT IDS_MENU_CHECK_ALL = 16114;
constexpr UINT IDS_MENU_UNCHECK_ALL = 16115;
constexpr UINT IDS_MENU_MAKE_FOLDER = 16116;

platform::Strings& FerrydeskStrings();
