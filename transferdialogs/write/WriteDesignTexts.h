#pragma once
// The texts of the Write a Design dialog and its rename dialog in Ferrydesk's string table.

#include "desktop/QtText.h"
#include "desktop/Strings.h"
#include "system/types.h"

#include <QString>

constexpr UINT IDS_CAPTION_SAVE_AS = 13031;
constexpr UINT IDS_ALREADY_EXISTS = 13511;
constexpr UINT IDS_HINT_MACHINE_OR_DRIVE = 13512;
constexpr UINT IDS_HINT_DRIVE = 13513;
constexpr UINT IDS_HINT_MACHINE = 13514;
constexpr UINT IDS_EXCEEDING_MAXIMUM_CS = 13525;
constexpr UINT IDS_NOTHING_TO_DELETE = 13530;
constexpr UINT IDS_UNSUPPORTED_MACHINE = 12502;

// The texts the two dialogs and the list's menu hold inline.
enum : UINT {
    IDS_WRITE_TITLE = platform::FERRYDESK_INLINE_IDS_FIRST + 500,
    IDS_WRITE_SEND,
    IDS_WRITE_RENAME,
    IDS_WRITE_OPEN,
    IDS_WRITE_UP,
    IDS_WRITE_STYLE,
    IDS_WRITE_MAKE_FOLDER,
    IDS_WRITE_READY_TO_SEW,
    IDS_WRITE_OK,
    IDS_WRITE_CLOSE,
    IDS_WRITE_CANCEL,
    IDS_RENAME_TITLE,
    IDS_RENAME_LABEL,
    IDS_MENU_OPEN,
    IDS_MENU_RENAME,
    IDS_MENU_DELETE,
    IDS_MENU_MAKE_FOLDER,
};

// A text of the table for the dialogs' widgets.
inline QString LoadText(UINT id) { return platform::toQString(platform::loadString(id)); }
