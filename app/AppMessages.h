#pragma once
// The editor's private window messages that its workers send and post.

#include "system/types.h"

// wParam 1 and lParam 1 machine opened / 0 not found (after a connect); wParam 2 a volume came
// or went.
constexpr UINT WM_DEVICES_CHANGED = 0x1421;
// wParam 1 a machine transfer starts, 0 it ended.
constexpr UINT WM_MACHINE_BUSY = 0x1451;
// Sent: the block the machine offers for conversion, valid during the call (wParam the data,
// lParam its length; the payload owns the bytes).
constexpr UINT WM_CONVERT_AND_RETURN = 0x1453;

// From the design list to the edit view. Sent: the list positions to select (lParam their
// count; the payload a std::vector<int> of them, none for a count of 0).
constexpr UINT WM_SELECT_PATTERNS = 0x1501;
// Sent: the selected designs move before the list position in wParam.
constexpr UINT WM_DROP_PATTERN = 0x1502;

// Lettering. Posted to the main frame: a new lettering node to insert, the payload a
// tagInsertLettering (monogram/InsertLettering.h) that the frame moves the node out of; lParam 1
// from the monogram text control, 0 from the monogram dialog.
constexpr UINT WM_INSERT_LETTERING = 0x1401;
// To the monogram text control: wParam 0 and lParam not 0 remove every character.
constexpr UINT WM_CLEAR_LETTERS = 0x1402;
// To the monogram text control: wParam 32, lParam the space's width in mm.
constexpr UINT WM_INSERT_SPACE = 0x1403;

// Sent by the custom colour dialog to the window that opened it after each change: the user
// colour file was read or rewritten (lParam the list item to show, or -1).
constexpr UINT WM_CUSTOM_COLORS_CHANGED = 0x1411;

// Posted to the Monogram pane: its Keyboard button is pressed.
constexpr UINT WM_MONOGRAM_KEYBOARD = 0x1470;

// The main frame's commands.
// Write a Design's converted hand-off; the design's bytes are the payload (std::vector<BYTE>).
constexpr UINT WM_CONVERT_AND_WRITE = 0x1452;
// The frame runs the command of wParam when its loop next turns.
constexpr UINT WM_FRAME_COMMAND = 0x1460;

// The design browser. Posted to the select view: the design opened (the payload a
// tagInsertDesign). Posted to the list itself: make the thumbnail of file record wParam of
// listing lParam.
constexpr UINT WM_INSERT_DESIGN = 0x1431;
constexpr UINT WM_MAKE_THUMBNAIL = 0x1602;

// The design exchange chain, posted by the main frame to itself: the next design of the chain,
// all designs converted, and the digitizing application's error texts to show.
constexpr UINT WM_CONVERT_NEXT = 0x1454;
constexpr UINT WM_CONVERT_DONE = 0x1455;
constexpr UINT WM_SHOW_CONVERT_ERRORS = 0x511;
