/*
 * Declares the library's C entry points by stripping the pointer from each caller-side function
 * type, which leaves a plain function type that can declare a function. The definitions must
 * repeat these signatures: functions with C linkage cannot be overloaded, so a differing parameter
 * list fails to compile.
 */
#pragma once
// The twenty entry points of libcordhatch.so, declared from the function types that callers
// bind them by, so that the two cannot drift apart.

#include "model/machine/MachineLink.h"

#include <type_traits>

// Keeps the marked functions in the library's dynamic symbol table even when the build hides
// symbols by default.
#define CORDHATCH_EXPORT __attribute__((visibility("default")))

extern "C" {
// C linkage keeps the names unmangled, so callers can look them up by their plain text.
CORDHATCH_EXPORT std::remove_pointer_t<PFN_RegisterMachineDeviceNotification> RegisterMachineDeviceNotification;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_GetConnectedDevice> GetConnectedDevice;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_GetMachineType> GetMachineType;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_GetStatus> GetStatus;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_SetStatus> SetStatus;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_UploadList> UploadList;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_DownloadFile> DownloadFile;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_UploadFile> UploadFile;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_EraseFile> EraseFile;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_RenameFile> RenameFile;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_SelectFile> SelectFile;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_CreateFolder> CreateFolder;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_RenameFolder> RenameFolder;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_DeleteFolder> DeleteFolder;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_DownloadData> DownloadData;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_UploadData> UploadData;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_GetRemoteStatus> GetRemoteStatus;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_GetSewingStatus> GetSewingStatus;
CORDHATCH_EXPORT std::remove_pointer_t<PFN_GetSewStartPosition> GetSewStartPosition;
// Callers must release returned blocks here, because their own runtime may use another heap.
CORDHATCH_EXPORT std::remove_pointer_t<PFN_GlobalHeapFree> GlobalHeapFree;
}
