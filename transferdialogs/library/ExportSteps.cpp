/*
 * Holds the steps between the exports' raw arguments and the dialogs: reading and returning the
 * folder buffer, opening the machine and checking that a dialog may be shown. The folder functions
 * check the buffer's size in bytes before they use its text. OpenMachine keeps a library that
 * cannot be bound apart from a machine that does not answer.
 */
#include "library/ExportSteps.h"

#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"
#include "resource/FerrydeskStrings.h"
#include "write/WriteDesignTexts.h"
#include "system/Utf16.h"

#include <QApplication>
#include <QThread>

#include <algorithm>
#include <span>

std::u16string ReadRememberedFolder(const char16_t* folderInOut, DWORD folderBytes)
{
    if (!folderInOut)
        return {};
    const std::span<const char16_t> units(folderInOut, folderBytes / sizeof(char16_t));
    const std::size_t length = platform::utf16Length(units);
    // A length equal to the whole buffer means no NUL was found. A buffer of 0 bytes ends here
    // too.
    if (length == units.size())
        return {};
    return std::u16string(folderInOut, length);
}

bool CopyFolderOut(const std::u16string& folder, char16_t* folderInOut, DWORD folderBytes)
{
    // Counted in 64 bits, so a long folder cannot wrap around and seem to fit. Ten characters need
    // 22 bytes.
    if (!folderInOut || (std::uint64_t(folder.size()) + 1) * sizeof(char16_t) > folderBytes)
        return false;
    std::copy(folder.begin(), folder.end(), folderInOut);
    folderInOut[folder.size()] = u'\0';
    return true;
}

std::optional<HANDLE> OpenMachine(HWND parent, BYTE machineId, bool showOther)
{
    if (!LoadUsbLibrary())
        return std::nullopt;
    int state = MACHINE_SCAN_NONE;
    const HANDLE device = GetUsbLibrary()->GetConnectedDevice(nullptr, MACHINE_LOCK_INFINITE, &state, machineId);
    // The message only informs: the handle from the call above is returned either way.
    if (state == MACHINE_SCAN_OTHER && showOther) {
        platform::MessageBoxRequest request;
        request.owner = parent;
        request.stringId = IDS_UNSUPPORTED_MACHINE;
        request.text = platform::loadString(IDS_UNSUPPORTED_MACHINE);
        request.caption = platform::loadString(IDS_CAPTION_CONFIRM);
        request.icon = platform::MessageIcon::Information;
        platform::showMessageBox(request);
    }
    return device;
}

bool CanShowDialogs()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // The cast gives null both without an application and for one without widgets, so thread() is
    // not reached through a null pointer.
    return qobject_cast<const QApplication*>(application) && QThread::currentThread() == application->thread();
}
