// The exports: each holds the machine lock around one command sequence on a channel of its own,
// and nothing thrown leaves it.

#include "machinelink/CordhatchExports.h"

#include "machinelink/MachineChannel.h"
#include "machinelink/MachineInterface.h"
#include "machinelink/MachineMutex.h"
#include "system/DeviceNotifier.h"

#include <cstdlib>
#include <cstring>

namespace {

// A channel's initial status never reaches a caller: a request on a null or unknown handle has
// failed like any other.
int PublicStatus(int status)
{
    // The initial status remains when a sequence ends without issuing a command or recording a
    // failure of its own. Other codes pass through unchanged.
    return status == COMM_PORT_NOT_READY ? COMM_IO_FAILED : status;
}

// Runs one sequence under the machine lock and returns its status. The wait for the lock has no
// limit, so a call blocks while another holder is busy. The guard is declared before the channel,
// so the channel is gone before the lock is released. Anything thrown becomes COMM_NO_MEMORY,
// since an exception must not cross into a C caller and would end the process in a noexcept
// function.
template <typename Sequence>
int Locked(HANDLE device, Sequence&& sequence) noexcept
{
    try {
        const auto hold = g_MachineMutex.acquire(platform::WAIT_FOREVER);
        if (!hold)
            return COMM_IO_FAILED;
        CMachineChannel channel;
        // The result can be ignored: without a device the channel's commands and transfers fail by
        // themselves and record why.
        channel.Attach(device);
        return PublicStatus(sequence(channel));
    } catch (...) {
        return COMM_NO_MEMORY;
    }
}

// Copies what the channel received into a block of the caller's, freed with GlobalHeapFree.
int HandOut(const CMachineChannel& channel, void** block, int* size)
{
    const auto received = channel.Received();
    // Allocated with the C heap because GlobalHeapFree releases it with free; new or a container's
    // memory would not match. On failure the caller's pointer is nulled but size is left as it
    // was.
    void* copy = std::calloc(received.size(), 1);
    if (!copy) {
        *block = nullptr;
        return COMM_NO_MEMORY;
    }
    std::memcpy(copy, received.data(), received.size());
    *block = copy;
    *size = int(received.size());
    return COMM_OK;
}

} // namespace

HDEVNOTIFY RegisterMachineDeviceNotification(HWND recipient)
{
    try {
        // A null recipient registers nothing and gets 0, the same answer as an exception.
        return recipient ? platform::registerDeviceNotification(recipient, GUID_DEVINTERFACE_SEWING_MACHINE) : 0;
    } catch (...) {
        return 0;
    }
}

// Does not go through Locked, because it returns a handle instead of a status and lets the caller
// limit the wait for the lock. The outputs are reset first, so every early return leaves zeroed
// information and MACHINE_SCAN_NONE. A lock not obtained in time therefore reads the same as no
// machine found.
HANDLE GetConnectedDevice(BYTE* info, DWORD lockTimeout, int* state, BYTE expectedId)
{
    try {
        if (info)
            std::memset(info, 0, MACHINE_DEVICE_INFO_SIZE);
        if (state)
            *state = MACHINE_SCAN_NONE;
        // The caller's marker for no limit must be translated; converted as a number it would be
        // just a long wait.
        const auto timeout = lockTimeout == MACHINE_LOCK_INFINITE ? platform::WAIT_FOREVER
                                                                  : platform::Milliseconds(lockTimeout);
        const auto hold = g_MachineMutex.acquire(timeout);
        if (!hold)
            return 0;
        bool anotherMachine = false;
        const HANDLE device = FindMachine(expectedId, info, &anotherMachine);
        // A machine that matches wins over others seen in the same scan: MACHINE_SCAN_OTHER is
        // reported only when no handle was found.
        if (state)
            *state = device ? MACHINE_SCAN_FOUND : anotherMachine ? MACHINE_SCAN_OTHER : MACHINE_SCAN_NONE;
        return device;
    } catch (...) {
        return 0;
    }
}

// Asks for one fixed machine id. The information is cleared before the lock is taken and Identify
// fills it only on a match, so a failure of any kind leaves zeros.
int GetMachineType(HANDLE device, BYTE* info)
{
    if (info)
        std::memset(info, 0, MACHINE_DEVICE_INFO_SIZE);
    return Locked(device, [&](CMachineChannel& c) {
        c.Identify(MACHINE_ID_R5XAU, info);
        return c.Status();
    });
}

int GetStatus(HANDLE device, BYTE selector, BYTE* value)
{
    return Locked(device, [&](CMachineChannel& c) {
        const BYTE v = c.QueryStatus(selector);
        // A failed query stores 0xFF here, so the returned status decides whether the value means
        // anything. If the lock could not be had, the value is not written at all.
        if (value)
            *value = v;
        return c.Status();
    });
}

int SetStatus(HANDLE device, BYTE selector, WORD value)
{
    return Locked(device, [&](CMachineChannel& c) {
        c.SetMachineStatus(selector, value);
        return c.Status();
    });
}

// Upload means from the machine to the caller, Download the other way. On COMM_OK the caller owns
// the block and must give it to GlobalHeapFree.
int UploadList(HANDLE device, WORD storage, const char16_t* folderPath, void** list, int* size)
{
    // Checked before the lock, so a call that could not deliver its result neither waits nor
    // disturbs the machine.
    if (!list || !size)
        return COMM_NOTHING_TO_DO;
    return Locked(device, [&](CMachineChannel& c) {
        const auto path = c.ConvertName(folderPath);
        if (path && c.ListFolder(storage, *path))
            return HandOut(c, list, size);
        // Reached when the name was refused or the listing failed; either has left its reason in
        // the channel. Names are converted without looking at the device, so a bad name on an
        // unknown handle gives COMM_BAD_NAME.
        return c.Status();
    });
}

int DownloadFile(HANDLE device, WORD storage, const char16_t* filePath, const void* data, DWORD size)
{
    // An empty file is not sent: a size of 0 returns before the lock and leaves the machine as it
    // was.
    if (!data || size == 0)
        return COMM_NOTHING_TO_DO;
    return Locked(device, [&](CMachineChannel& c) {
        if (const auto path = c.ConvertName(filePath))
            c.WriteFile(storage, *path, data, size);
        return c.Status();
    });
}

int UploadFile(HANDLE device, WORD storage, const char16_t* filePath, void** data, int* size)
{
    if (!data || !size)
        return COMM_NOTHING_TO_DO;
    return Locked(device, [&](CMachineChannel& c) {
        const auto path = c.ConvertName(filePath);
        if (path && c.ReadFile(storage, *path))
            return HandOut(c, data, size);
        return c.Status();
    });
}

int EraseFile(HANDLE device, WORD storage, const char16_t* filePath)
{
    return Locked(device, [&](CMachineChannel& c) {
        // Shares ERASE_CODES with DeleteFolder, so a change to that table alters what both report.
        if (const auto path = c.ConvertName(filePath))
            c.FileAction(storage, *path, IOCTL_MACHINE_ERASE_FILE, CMachineChannel::ERASE_CODES);
        return c.Status();
    });
}

int RenameFile(HANDLE device, WORD storage, const char16_t* filePath, const char16_t* newName)
{
    return Locked(device, [&](CMachineChannel& c) {
        const auto path = c.ConvertName(filePath);
        // Both names are checked before anything reaches the machine.
        const auto name = path ? c.ConvertName(newName) : std::nullopt;
        // A new name exists only if the path was converted too, so both can be dereferenced here.
        if (name)
            c.RenameFile(storage, *path, *name);
        return c.Status();
    });
}

int SelectFile(HANDLE device, WORD storage, const char16_t* filePath)
{
    return Locked(device, [&](CMachineChannel& c) {
        if (const auto path = c.ConvertName(filePath))
            c.FileAction(storage, *path, IOCTL_MACHINE_SELECT_FILE, CMachineChannel::SELECT_CODES);
        return c.Status();
    });
}

int CreateFolder(HANDLE device, WORD storage, const char16_t* parentPath, const char16_t* name)
{
    return Locked(device, [&](CMachineChannel& c) {
        const auto parent = c.ConvertName(parentPath);
        const auto folder = parent ? c.ConvertName(name) : std::nullopt;
        // FolderAction takes its second name by pointer, so the converted text is passed by
        // address; it lives until the sequence returns. DeleteFolder passes null there because it
        // has no second name.
        if (folder)
            c.FolderAction(storage, *parent, IOCTL_MACHINE_CREATE_FOLDER, &*folder, CMachineChannel::CREATE_FOLDER_CODES);
        return c.Status();
    });
}

int RenameFolder(HANDLE device, WORD storage, const char16_t* folderPath, const char16_t* newName)
{
    return Locked(device, [&](CMachineChannel& c) {
        const auto path = c.ConvertName(folderPath);
        const auto name = path ? c.ConvertName(newName) : std::nullopt;
        if (name)
            c.FolderAction(storage, *path, IOCTL_MACHINE_RENAME_FOLDER, &*name, CMachineChannel::RENAME_CODES);
        return c.Status();
    });
}

int DeleteFolder(HANDLE device, WORD storage, const char16_t* folderPath)
{
    return Locked(device, [&](CMachineChannel& c) {
        if (const auto path = c.ConvertName(folderPath))
            c.FolderAction(storage, *path, IOCTL_MACHINE_DELETE_FOLDER, nullptr, CMachineChannel::ERASE_CODES);
        return c.Status();
    });
}

int DownloadData(HANDLE device, WORD dataId, const void* data, DWORD size)
{
    if (!data || size == 0)
        return COMM_NOTHING_TO_DO;
    return Locked(device, [&](CMachineChannel& c) {
        // The target is a number instead of a storage and path, so no name conversion can fail
        // before the transfer.
        c.WriteData(dataId, data, size);
        return c.Status();
    });
}

int UploadData(HANDLE device, WORD dataId, void** data, int* size, BYTE* flags)
{
    if (!data || !size)
        return COMM_NOTHING_TO_DO;
    return Locked(device, [&](CMachineChannel& c) {
        // The flags pointer goes on to ReadData as given, without a check here.
        if (c.ReadData(dataId, flags))
            return HandOut(c, data, size);
        return c.Status();
    });
}

// Even a short query takes the same lock as the transfers, so it waits until a running transfer
// has released it.
int GetRemoteStatus(HANDLE device, REMOTE_STATUS* status)
{
    return Locked(device, [&](CMachineChannel& c) {
        c.RemoteStatus(status);
        return c.Status();
    });
}

int GetSewingStatus(HANDLE device, SEWING_STATUS* status)
{
    return Locked(device, [&](CMachineChannel& c) {
        c.SewingStatus(status);
        return c.Status();
    });
}

int GetSewStartPosition(HANDLE device, std::int16_t* x, std::int16_t* y, BYTE* flag)
{
    return Locked(device, [&](CMachineChannel& c) {
        c.SewStart(x, y, flag);
        return c.Status();
    });
}

// Releases a block from HandOut and nulls the caller's pointer, so a second call with the same
// variable returns 0 instead of freeing twice. Returns 1 only when something was freed. Copies of
// the pointer held elsewhere are not cleared.
int GlobalHeapFree(void** block)
{
    if (!block || !*block)
        return 0;
    std::free(*block);
    *block = nullptr;
    return 1;
}
