#pragma once
// What crosses the boundary of the machine link library: result codes, the machine's control
// codes and selectors, the records handed back and the function types of the library's exports.
// Shared by the library, its callers and the machine simulator.

#include "system/types.h"

#include <cstddef>
#include <cstdint>

// ---- Result codes ------------------------------------------------------------------------------

constexpr int COMM_OK = 0;
constexpr int COMM_NOT_CONNECTED = 1; // callers' code when no machine is found
constexpr int COMM_UNSUPPORTED_MACHINE = 2;
constexpr int COMM_TIMEOUT = 3;
constexpr int COMM_CANCELLED = 4; // callers' code for a cancelled transfer
constexpr int COMM_PORT_NOT_READY = 5; // a channel's status before it is attached; never returned
constexpr int COMM_IO_FAILED = 6;
constexpr int COMM_READ_FAILED = 7;
constexpr int COMM_WRITE_FAILED = 8;
constexpr int COMM_BAD_OP = 9; // callers' code for an operation they do not know
constexpr int COMM_NO_MEMORY = 10;
constexpr int COMM_NOTHING_TO_DO = 11;
constexpr int COMM_BAD_NAME = 12;
constexpr int COMM_NO_DRIVER = 13;

constexpr int MACHINE_ERROR = 0x8000;
constexpr int MACHINE_FAULT = 0x8001;
constexpr int MACHINE_BUSY = 0x8002;
constexpr int MACHINE_SEWING = 0x8003;
constexpr int MACHINE_OCCUPIED = 0x8004;
constexpr int MACHINE_WINDING = 0x8005;
constexpr int MACHINE_LOCKED = 0x8006;
constexpr int MACHINE_LINK_BUSY = 0x8007; // the editor's code while its USB manager is busy
constexpr int MACHINE_MESSAGE_SHOWN = 0x8008;
constexpr int MACHINE_HELP_OPEN = 0x8009;
constexpr int MACHINE_SETTINGS_OPEN = 0x800A;
constexpr int MACHINE_DIALOG_OPEN = 0x800B;
constexpr int MACHINE_FILE_BUSY = 0x800C;
constexpr int MACHINE_NAME_REFUSED = 0x800D;
constexpr int MACHINE_REFUSED = 0x800E;
constexpr int MACHINE_NO_USB_DRIVE = 0x800F;
constexpr int MACHINE_MEMORY_FULL = 0x8010;
constexpr int MACHINE_SAVE_FAILED = 0x8011;
constexpr int MACHINE_OPEN_FAILED = 0x8012;
constexpr int MACHINE_DELETE_FAILED = 0x8013;
constexpr int MACHINE_RENAME_FAILED = 0x8014;
constexpr int MACHINE_SELECT_FAILED = 0x8015;
constexpr int MACHINE_FOLDER_FAILED = 0x8016;
constexpr int MACHINE_DATA_NOT_READY = 0x8017;
constexpr int MACHINE_DATA_FAILED = 0x8018;
constexpr int MACHINE_MODE_MISMATCH = 0x8019;
constexpr int MACHINE_CARRIAGE_NOT_HOME = 0x801A;
constexpr int MACHINE_STRAIGHT_PLATE = 0x801B;
constexpr int MACHINE_DUAL_FEED = 0x801C;
constexpr int MACHINE_NO_NEEDLE_PLATE = 0x801D;
constexpr int MACHINE_NEEDLE_DOWN = 0x801E;
constexpr int MACHINE_TWIN_NEEDLE = 0x801F;
constexpr int MACHINE_RESUME_PENDING = 0x8020;

// ---- The device and its protocol ---------------------------------------------------------------

// Device-interface class of the machine.
inline constexpr char GUID_DEVINTERFACE_SEWING_MACHINE[] = "{54A49E03-3C05-4EC0-80A0-63F21C214296}";

constexpr std::size_t MACHINE_PARAMETER_SIZE = 4; // input of every request
constexpr std::size_t MACHINE_REPLY_SIZE = 8; // output of every request
constexpr std::size_t MACHINE_BULK_BLOCK = 512; // bulk data moves in whole blocks of this size

// Control codes: device type 0x8000, buffered, any access, functions 0x801 to 0x81B.
constexpr DWORD IOCTL_MACHINE_IDENTIFY = 0x80002004;
constexpr DWORD IOCTL_MACHINE_GET_STATUS = 0x80002008;
constexpr DWORD IOCTL_MACHINE_SET_STATUS = 0x8000200C;
constexpr DWORD IOCTL_MACHINE_LIST_NAME = 0x8000201C;
constexpr DWORD IOCTL_MACHINE_LIST_READ = 0x80002020;
constexpr DWORD IOCTL_MACHINE_WRITE_NAME = 0x80002024;
constexpr DWORD IOCTL_MACHINE_WRITE_FILE = 0x80002028;
constexpr DWORD IOCTL_MACHINE_READ_NAME = 0x8000202C;
constexpr DWORD IOCTL_MACHINE_READ_FILE = 0x80002030;
constexpr DWORD IOCTL_MACHINE_FILE_NAME = 0x80002034;
constexpr DWORD IOCTL_MACHINE_ERASE_FILE = 0x80002038;
constexpr DWORD IOCTL_MACHINE_RENAME_FILE = 0x8000203C;
constexpr DWORD IOCTL_MACHINE_SELECT_FILE = 0x80002040;
constexpr DWORD IOCTL_MACHINE_FOLDER_NAME = 0x80002044;
constexpr DWORD IOCTL_MACHINE_CREATE_FOLDER = 0x80002048;
constexpr DWORD IOCTL_MACHINE_RENAME_FOLDER = 0x8000204C;
constexpr DWORD IOCTL_MACHINE_DELETE_FOLDER = 0x80002050;
constexpr DWORD IOCTL_MACHINE_REMOTE_STATUS = 0x80002054;
constexpr DWORD IOCTL_MACHINE_DATA_OUT_ID = 0x80002058;
constexpr DWORD IOCTL_MACHINE_DATA_OUT = 0x8000205C;
constexpr DWORD IOCTL_MACHINE_DATA_IN_ID = 0x80002060;
constexpr DWORD IOCTL_MACHINE_DATA_IN = 0x80002064;
constexpr DWORD IOCTL_MACHINE_SEWING_STATUS = 0x80002068;
constexpr DWORD IOCTL_MACHINE_SEW_START = 0x8000206C;
// Device type 0x22; sent without buffers after a failed bulk transfer.
constexpr DWORD IOCTL_MACHINE_RESET = 0x00222004;

// Reply byte 0 of most requests; any other value means "not yet, ask again".
constexpr BYTE MACHINE_ANSWER_REFUSED = 0;
constexpr BYTE MACHINE_ANSWER_ACCEPTED = 1;

// First parameter byte of an identify request.
constexpr BYTE MACHINE_IDENTIFY_REQUEST = 7;

// ---- Selectors, flags and ids ------------------------------------------------------------------

// GetStatus selectors.
constexpr BYTE MACHINE_QUERY_PROGRESS = 1; // 2 working, below 100 done, 100..127 a failure
constexpr BYTE MACHINE_QUERY_STATE_TYPE = 3;
constexpr BYTE MACHINE_QUERY_STATE_KIND = 4;

// Progress values.
constexpr BYTE MACHINE_PROGRESS_WORKING = 2;
constexpr BYTE MACHINE_PROGRESS_FAILED = 100; // 100..127 name the failure
constexpr BYTE MACHINE_PROGRESS_LAST_FAILURE = 127;

// SetStatus selectors and the bits of MACHINE_SET_PC_FLAGS.
constexpr BYTE MACHINE_SET_PC_FLAGS = 1;
constexpr BYTE MACHINE_SET_TRANSFER_DONE = 2;
constexpr WORD PC_FLAG_ACTIVE = 1;
constexpr WORD PC_FLAG_DIGITIZER = 4;

// Expected ids of GetConnectedDevice.
constexpr BYTE MACHINE_ID_R5XAU = 0; // machine type 5
constexpr BYTE MACHINE_ID_R5XF = 2; // machine type 10

// GetConnectedDevice: the lock time-out that waits without limit, and what *state tells.
constexpr DWORD MACHINE_LOCK_INFINITE = 0xFFFFFFFF;
constexpr int MACHINE_SCAN_FOUND = 0;
constexpr int MACHINE_SCAN_NONE = 1;
constexpr int MACHINE_SCAN_OTHER = 2; // some device answered with another id or refused

// Storage ids.
constexpr WORD STORAGE_BUILT_IN = 1;
constexpr WORD STORAGE_USB_DRIVE = 2;
constexpr WORD STORAGE_USB_DRIVE2 = 3;

// Data ids (MACHINE_DATA_ID): low byte first on the wire.
constexpr WORD MACHINE_DATA_ID_OFFERED_DESIGN = 0x0003; // {3, 0}: the design the machine offers for conversion
constexpr WORD MACHINE_DATA_ID_RETURNED_DESIGN = 0x0002; // {2, 0}: the converted design sent back
constexpr BYTE MACHINE_DATA_MODE_LIMIT = 4; // a refused id of a lower mode is a mode mismatch

// Sewing states that come with a start position.
constexpr BYTE MACHINE_SEWING_STATE_READY = 2;
constexpr BYTE MACHINE_SEWING_STATE_RESUME = 11;

// ---- Records -----------------------------------------------------------------------------------

// MACHINE_DEVICE_INFO: the identify reply bytes 2..7; byte 1 is the machine id.
constexpr std::size_t MACHINE_DEVICE_INFO_SIZE = 6;
constexpr std::size_t MACHINE_DEVICE_INFO_ID = 1;

struct tagRemoteStatus {
    BYTE state = 0; // reply byte 2
    BYTE subState = 0; // reply byte 0
};
using REMOTE_STATUS = tagRemoteStatus;
static_assert(sizeof(REMOTE_STATUS) == 2);

struct tagSewingStatus {
    BYTE state = 0; // 0xFF when the request failed
    BYTE startFlag = 0; // states 2 and 11 only
    BYTE reply2 = 0;
    BYTE reply3 = 0;
    BYTE reply4[4] = {}; // reply bytes 4..7 as they came
    std::int16_t startX = 0; // states 2 and 11 only
    std::int16_t startY = 0;
};
using SEWING_STATUS = tagSewingStatus;
static_assert(sizeof(SEWING_STATUS) == 12);
static_assert(offsetof(SEWING_STATUS, reply4) == 4 && offsetof(SEWING_STATUS, startX) == 8
              && offsetof(SEWING_STATUS, startY) == 10);

// MACHINE_LIST_ENTRY: a 4-byte entry count, then the entries, each reached by the offset field
// of the one before: {u32 offset to the next entry, i32 file size (-1 for a folder), 8 bytes not
// interpreted, NUL-terminated 8-bit name}. All integers little-endian.
constexpr std::size_t MACHINE_LIST_HEADER_SIZE = 4;
constexpr std::size_t MACHINE_LIST_ENTRY_NAME = 16; // offset of the name inside an entry
constexpr std::int32_t MACHINE_LIST_FOLDER_SIZE = -1;

// A file larger than this is refused for lack of memory rather than refused outright.
constexpr DWORD MACHINE_SMALL_FILE_LIMIT = 0x80000;

// ---- The library and its exports ---------------------------------------------------------------

inline constexpr char CORDHATCH_LIBRARY[] = "libcordhatch.so";

using PFN_RegisterMachineDeviceNotification = HDEVNOTIFY (*)(HWND recipient);
using PFN_GetConnectedDevice = HANDLE (*)(BYTE* info, DWORD lockTimeout, int* state, BYTE expectedId);
using PFN_GetMachineType = int (*)(HANDLE device, BYTE* info);
using PFN_GetStatus = int (*)(HANDLE device, BYTE selector, BYTE* value);
using PFN_SetStatus = int (*)(HANDLE device, BYTE selector, WORD value);
using PFN_UploadList = int (*)(HANDLE device, WORD storage, const char16_t* folderPath, void** list,
                               int* size);
using PFN_DownloadFile = int (*)(HANDLE device, WORD storage, const char16_t* filePath, const void* data,
                                 DWORD size);
using PFN_UploadFile = int (*)(HANDLE device, WORD storage, const char16_t* filePath, void** data,
                               int* size);
using PFN_EraseFile = int (*)(HANDLE device, WORD storage, const char16_t* filePath);
using PFN_RenameFile = int (*)(HANDLE device, WORD storage, const char16_t* filePath,
                               const char16_t* newName);
using PFN_SelectFile = int (*)(HANDLE device, WORD storage, const char16_t* filePath);
using PFN_CreateFolder = int (*)(HANDLE device, WORD storage, const char16_t* parentPath,
                                 const char16_t* name);
using PFN_RenameFolder = int (*)(HANDLE device, WORD storage, const char16_t* folderPath,
                                 const char16_t* newName);
using PFN_DeleteFolder = int (*)(HANDLE device, WORD storage, const char16_t* folderPath);
using PFN_DownloadData = int (*)(HANDLE device, WORD dataId, const void* data, DWORD size);
using PFN_UploadData = int (*)(HANDLE device, WORD dataId, void** data, int* size, BYTE* flags);
using PFN_GetRemoteStatus = int (*)(HANDLE device, REMOTE_STATUS* status);
using PFN_GetSewingStatus = int (*)(HANDLE device, SEWING_STATUS* status);
using PFN_GetSewStartPosition = int (*)(HANDLE device, std::int16_t* x, std::int16_t* y, BYTE* flag);
using PFN_GlobalHeapFree = int (*)(void** block);
