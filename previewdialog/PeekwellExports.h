#pragma once
// The exports of libpeekwell.so, the file-open dialog with preview, as its callers bind them.

#include "system/types.h"

#include <cstddef>

extern "C" {

// Switches the library's texts to a language (1033, 1041); false for any other.
using PeekwellChangeLanguageFunction = BOOL (*)(WORD language);

// The dialog: pathInOut gives the starting folder and receives the chosen path, zero-terminated,
// in at most PEEKWELL_PATH_CAPACITY characters. 1 when a file was chosen.
using PeekwellDialogFunction = int (*)(BOOL open, BOOL metric, int previewMode, char16_t* pathInOut,
    const char16_t* title, const char16_t* defaultExtension, const char16_t* fileName, DWORD flags,
    const char16_t* filter, HWND parent);
}

constexpr char PEEKWELL_LIBRARY[] = "libpeekwell.so";
constexpr char PEEKWELL_CHANGE_LANGUAGE[] = "ChangeLanguage";
constexpr char PEEKWELL_DIALOG[] = "PeekwellDialog";
// Room for any path the system can open (PATH_MAX), with its terminating zero.
constexpr std::size_t PEEKWELL_PATH_CAPACITY = 4096;
