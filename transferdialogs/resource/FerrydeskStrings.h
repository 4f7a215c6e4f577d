#pragma once
// Ferrydesk's string table: the English texts built in, replaced by the language library that
// the library shares with the application. The exports make it current while they run.

#include "desktop/Strings.h"
#include "system/types.h"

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
enum : UINT {
    IDS_MANAGE_TITLE = platform::FERRYDESK_INLINE_IDS_FIRST + 100,
    IDS_MANAGE_SEND,
    IDS_MANAGE_RECEIVE,
    IDS_MANAGE_OPEN,
    IDS_MANAGE_UP,
    IDS_MANAGE_STYLE,
    IDS_MANAGE_DELETE,
    IDS_MANAGE_MAKE_FOLDER,
    IDS_MANAGE_CLOSE,
    IDS_MANAGE_OK,
    IDS_MANAGE_BUTTON1,
    IDS_MANAGE_MENU_OPEN,
    IDS_MANAGE_MENU_RENAME,
    IDS_MANAGE_MENU_DELETE,
    IDS_MANAGE_MENU_CHECK_ALL,
    IDS_MANAGE_MENU_UNCHECK_ALL,
    IDS_MANAGE_MENU_MAKE_FOLDER,
};

platform::Strings& FerrydeskStrings();
