#pragma once
// The steps the exports share: the folder the caller remembers, the folder handed back, and
// opening the machine.

#include "system/types.h"

#include <optional>
#include <string>

// The remembered folder in folderInOut: at most folderBytes / 2 units are read, and a folder
// without its NUL among them is no folder (empty).
std::u16string ReadRememberedFolder(const char16_t* folderInOut, DWORD folderBytes);
// Copies the folder with its NUL into folderInOut when (length + 1) x 2 <= folderBytes; false
// (the buffer unchanged) otherwise.
bool CopyFolderOut(const std::u16string& folder, char16_t* folderInOut, DWORD folderBytes);

// Binds the machine link library and opens the machine of the id: the handle (0 when none
// answered), or nothing when the library cannot be bound. With showOther, a machine of another
// id is reported to the parent first.
std::optional<HANDLE> OpenMachine(HWND parent, BYTE machineId, bool showOther);

// The exports run their dialogs only in the host's application, on its thread.
bool CanShowDialogs();
