#pragma once
// The exports of libferrydesk.so, the transfer dialogs, as the library defines them and its
// callers bind them. The machine id, last argument of most, is the id the connected machine
// must answer with.

#include "system/types.h"

extern "C" {

// Switches the library's texts to a language (1033, 1041); false for any other.
using FerrydeskChangeLanguageFunction = BOOL (*)(LANGID language);
// File Manager for designs and for user stitch patterns; mode 0 flash drives, 1 and 2 the machine.
using FerrydeskManageDialogFunction = int (*)(HWND parent, int mode, BYTE machineId);
using FerrydeskManageStxDialogFunction = int (*)(HWND parent, int mode, BYTE machineId);
// File Manager on the machine with its extra flag set.
using FerrydeskManageNameDialogFunction = int (*)(HWND parent, BYTE machineId);
// Write a Design for one design, without remembered folder or location.
using FerrydeskWriteDialogFunction = int (*)(const void* data, DWORD size, const char16_t* fileName, HWND parent,
    int mode, BYTE machineId);
// Write a Design with the remembered folder (folderBytes bytes of room), location and ready-to-sew
// state.
using FerrydeskWriteSendDialogFunction = int (*)(const void* data, DWORD size, const char16_t* fileName,
    BOOL offerReadyToSew, char16_t* folderInOut, DWORD folderBytes, int* storageInOut, int* readyToSewInOut,
    HWND parent, int mode, BYTE machineId);
// Write a Design for one user stitch pattern.
using FerrydeskWriteSendStxDialogFunction = int (*)(const void* data, DWORD size, const char16_t* fileName,
    char16_t* folderInOut, DWORD folderBytes, int* storageInOut, HWND parent, int mode, BYTE machineId);
// The communication error box for a code; its result, or 1 when nothing is shown.
using FerrydeskShowErrorMessageFunction = int (*)(HWND parent, int code);
// Writes the design to the machine's temporary folder without a dialog: 1 written, -1 failed.
using FerrydeskAutoSendFunction = int (*)(HWND parent, const void* data, DWORD size, BYTE machineId);
// Erases the temporary design from the machine without a dialog: 1 done, -1 failed.
using FerrydeskEasyDeleteFunction = int (*)(HWND parent, BYTE machineId);
}

constexpr char FERRYDESK_LIBRARY[] = "libferrydesk.so";
constexpr char FERRYDESK_CHANGE_LANGUAGE[] = "ChangeLanguage";
constexpr char FERRYDESK_MANAGE_DIALOG[] = "ManageDialog";
constexpr char FERRYDESK_MANAGE_STX_DIALOG[] = "ManageStxDialog";
constexpr char FERRYDESK_MANAGE_NAME_DIALOG[] = "ManageNameDialog";
constexpr char FERRYDESK_WRITE_DIALOG[] = "WriteDialog";
constexpr char FERRYDESK_WRITE_SEND_DIALOG[] = "WriteSendDialog";
constexpr char FERRYDESK_WRITE_SEND_STX_DIALOG[] = "WriteSendStxDialog";
constexpr char FERRYDESK_SHOW_ERROR_MESSAGE[] = "ShowErrorMessage";
constexpr char FERRYDESK_AUTO_SEND[] = "AutoSend";
constexpr char FERRYDESK_EASY_DELETE[] = "EasyDelete";
