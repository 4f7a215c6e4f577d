#pragma once
// The run-time binding of the machine link library's twenty exports.

#include "model/machine/MachineLink.h"

#include <filesystem>

struct tagMachineLinkExports {
    PFN_RegisterMachineDeviceNotification RegisterMachineDeviceNotification = nullptr;
    PFN_GetConnectedDevice GetConnectedDevice = nullptr;
    PFN_GetMachineType GetMachineType = nullptr;
    PFN_GetStatus GetStatus = nullptr;
    PFN_SetStatus SetStatus = nullptr;
    PFN_UploadList UploadList = nullptr;
    PFN_DownloadFile DownloadFile = nullptr;
    PFN_UploadFile UploadFile = nullptr;
    PFN_EraseFile EraseFile = nullptr;
    PFN_RenameFile RenameFile = nullptr;
    PFN_SelectFile SelectFile = nullptr;
    PFN_CreateFolder CreateFolder = nullptr;
    PFN_RenameFolder RenameFolder = nullptr;
    PFN_DeleteFolder DeleteFolder = nullptr;
    PFN_DownloadData DownloadData = nullptr;
    PFN_UploadData UploadData = nullptr;
    PFN_GetRemoteStatus GetRemoteStatus = nullptr;
    PFN_GetSewingStatus GetSewingStatus = nullptr;
    PFN_GetSewStartPosition GetSewStartPosition = nullptr;
    PFN_GlobalHeapFree GlobalHeapFree = nullptr;
};

// Binds the library once for the process, from any thread: loads it by absolute path from the
// library folder and fails unless all twenty exports resolve. A failed attempt may be repeated;
// once bound, the library stays loaded.
bool LoadUsbLibrary();
// The bound exports; null until LoadUsbLibrary has succeeded.
const tagMachineLinkExports* GetUsbLibrary();

// Where the library is looked for: the program's folder unless a setting names another
// (tests). Has no effect once the library is bound.
void SetUsbLibraryFolder(const std::filesystem::path& folder);
