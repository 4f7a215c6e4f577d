#pragma once
// The library's own pictures, drawn in code: the sixteen cells of the list bitmaps, the check
// boxes and the button icons.

#include "system/types.h"

#include <QImage>

constexpr UINT IDB_UNCHECKED = 3001; // 16 x 16
constexpr UINT IDB_CHECKED = 3002;
constexpr UINT IDB_LIST_SMALL = 3011; // 16 cells of 16 x 16
constexpr UINT IDB_LIST_LARGE = 3012; // 16 cells of 48 x 48

// Cells of the list bitmaps.
constexpr int LIST_IMAGE_DESKTOP = 0;
constexpr int LIST_IMAGE_COMPUTER = 1;
constexpr int LIST_IMAGE_DOCUMENTS = 2;
constexpr int LIST_IMAGE_MACHINE = 3;
constexpr int LIST_IMAGE_FOLDER = 4;
constexpr int LIST_IMAGE_MACHINE_USB = 5;
constexpr int LIST_IMAGE_NOT_CONNECTED = 6;
constexpr int LIST_IMAGE_FLOPPY = 7;
constexpr int LIST_IMAGE_FIXED_DISK = 8;
constexpr int LIST_IMAGE_OPTICAL = 9;
constexpr int LIST_IMAGE_REMOVABLE = 10;
constexpr int LIST_IMAGE_SVD_PLUS = 11;
constexpr int LIST_IMAGE_SVD = 12;
constexpr int LIST_IMAGE_SVP = 13;
constexpr int LIST_IMAGE_STX = 14;
constexpr int LIST_IMAGE_ORD_PLUS = 15;
constexpr int LIST_IMAGE_CELLS = 16;

// Button and static icons, 32 x 32 with alpha.
constexpr UINT IDI_MACHINE = 3006;
constexpr UINT IDI_PC = 3007;
constexpr UINT IDI_RECEIVE = 3008; // "<<"
constexpr UINT IDI_SEND = 3009; // ">>"
constexpr UINT IDI_DELETE = 3010;
constexpr UINT IDI_OPEN = 3016;
constexpr UINT IDI_UP = 3017;
constexpr UINT IDI_STYLE_ICONS = 3018;
constexpr UINT IDI_STYLE_DETAILS = 3019;
constexpr UINT IDI_FLASH_DRIVE = 3021;
constexpr UINT IDI_MAKE_FOLDER = 3022;
constexpr UINT IDI_MACHINE_AND_DRIVE = 3023;
constexpr int ICON_SIZE = 32;

// 24-bit pictures on white; a null image for an id that is none of the bitmaps.
QImage LoadFerrydeskBitmap(UINT id);
// A null image for an id that is none of the icons.
QImage LoadFerrydeskIcon(UINT id);
