#pragma once
// The document's file dialog: Peekwell's preview dialog when the library is there, else the
// standard file dialog with the same choices.

#include "system/types.h"

#include <string>
#include <string_view>

// path gives the starting folder and receives the chosen path, whole. 1 when the user chose a
// file.
int PreviewFileDialog(BOOL open, std::u16string& path, std::u16string_view defaultExtension, std::u16string_view filter,
    std::u16string_view fileName, std::u16string_view title, HWND owner);
