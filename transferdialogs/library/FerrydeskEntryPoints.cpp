// The library's ten exports. Each runs with the library's resources current, checks its
// arguments before anything is bound or shown, and lets nothing thrown out.

#include "FerrydeskExports.h"
#include "desktop/ResourceScope.h"
#include "desktop/Window.h"
#include "model/machine/MachineLink.h"
#include "library/ExportSteps.h"
#include "library/FerrydeskApp.h"
#include "manage/DesignManageDlg.h"
#include "system/DeviceInterface.h"
#include "transfer/CommError.h"
#include "write/WriteDesignDlg.h"

#include <optional>
#include <type_traits>

// C linkage keeps the export names unmangled, so callers can bind them by name, and default
// visibility exports them even in a build that hides symbols.
#define FERRYDESK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int EXPORT_FAILED = -1;
// Modes 0, 1 and 2 pass; 3 and negative values are refused.
constexpr int MODE_LIMIT = 3;

bool IsMode(int mode) { return mode >= 0 && mode < MODE_LIMIT; }

// The tests run left to right, so the first character is read once fileName is known not to be
// null. An empty name counts as no file.
bool HasFile(const void* data, DWORD size, const char16_t* fileName) { return data && size > 0 && fileName && *fileName; }

// Runs the body with the library's resources current; what it throws becomes the failure.
template <typename Body>
auto Run(decltype(std::declval<Body>()()) failed, Body&& body) noexcept
{
    // Instance() is inside the try as well, because the first call constructs the application
    // object and may throw. Since Run is noexcept, anything that got past the catch would end the
    // process.
    try {
        CFerrydeskApp& app = CFerrydeskApp::Instance();
        // The scope stays alive until the body has returned, so dialogs built inside the body load
        // their texts and pictures from this library.
        const platform::ResourceScope resources(app.Strings(), &app.Pictures());
        return body();
    } catch (...) {
        return failed;
    }
}

// The device for a dialog of the mode: none in mode 0, else the machine opened (nothing when
// the machine link library cannot be bound).
std::optional<HANDLE> DeviceForMode(HWND parent, int mode, BYTE machineId)
{
    // An optional holding a null handle differs from an empty optional: callers test "if
    // (!device)", which lets mode 0 through with *device equal to 0 and stops when the machine
    // could not be bound.
    if (mode == 0)
        return HANDLE(0);
    return OpenMachine(parent, machineId, true);
}

constexpr int LIST_DESIGNS = 0;
constexpr int LIST_STITCH_PATTERNS = 1;
constexpr int MODE_MACHINE_ONLY = 1;

// The File Manager on the list's files; the dialog closes the device it is given.
int ManageExport(HWND parent, int mode, BYTE machineId, int listMode, bool nameMode)
{
    // Both checks come before the machine is opened, because nothing on this early return would
    // close a device.
    if (!IsMode(mode) || !CanShowDialogs())
        return EXPORT_FAILED;
    const std::optional<HANDLE> device = DeviceForMode(parent, mode, machineId);
    if (!device)
        return EXPORT_FAILED;
    // The fourth constructor argument is false for mode 0, the one mode without a machine, and
    // true for modes 1 and 2.
    CDesignManageDlg dialog(*device, listMode, mode != 0, platform::Window::fromHandle(parent), mode, nameMode, machineId);
    return dialog.DoModal();
}

// The write dialogs with a remembered folder: the folder written to goes back on 1.
int RunWithFolder(CWriteDesignDlg& dialog, char16_t* folderInOut, DWORD folderBytes)
{
    const int result = dialog.DoModal();
    // With any other result the caller's buffer keeps the folder it came with.
    if (result == platform::DIALOG_OK)
        CopyFolderOut(dialog.GetFolder(), folderInOut, folderBytes);
    return result;
}

// The pointer reaches into text, so the string must outlive the dialog that receives it; both
// callers declare the folder before the dialog. An empty folder becomes null.
const char16_t* OrNull(const std::u16string& text) { return text.empty() ? nullptr : text.c_str(); }

} // namespace

FERRYDESK_EXPORT BOOL ChangeLanguage(LANGID language)
{
    // FALSE covers a refused language, a library that cannot be loaded and an exception. After a
    // refusal the built-in texts are in force: with 1041 loaded, asking for 1036 frees the
    // Japanese library and returns FALSE.
    return Run(BOOL(FALSE), [&] { return CFerrydeskApp::Instance().SetResourceLanguage(language) ? TRUE : FALSE; });
}

FERRYDESK_EXPORT int ManageDialog(HWND parent, int mode, BYTE machineId)
{
    return Run(EXPORT_FAILED, [&] { return ManageExport(parent, mode, machineId, LIST_DESIGNS, false); });
}

FERRYDESK_EXPORT int ManageStxDialog(HWND parent, int mode, BYTE machineId)
{
    return Run(EXPORT_FAILED, [&] { return ManageExport(parent, mode, machineId, LIST_STITCH_PATTERNS, false); });
}

FERRYDESK_EXPORT int ManageNameDialog(HWND parent, BYTE machineId)
{
    // This export takes no mode from its caller. The fixed mode 1 passes IsMode and makes
    // DeviceForMode open the machine.
    return Run(EXPORT_FAILED, [&] { return ManageExport(parent, MODE_MACHINE_ONLY, machineId, LIST_DESIGNS, true); });
}

FERRYDESK_EXPORT int WriteDialog(const void* data, DWORD size, const char16_t* fileName, HWND parent, int mode,
    BYTE machineId)
{
    return Run(EXPORT_FAILED, [&] {
        // The arguments are tested before the device is opened, so a refused call has nothing to
        // close.
        if (!HasFile(data, size, fileName) || !IsMode(mode) || !CanShowDialogs())
            return EXPORT_FAILED;
        const std::optional<HANDLE> device = DeviceForMode(parent, mode, machineId);
        if (!device)
            return EXPORT_FAILED;
        const bool machine = mode != 0;
        // This export has no parameters to hand these values back through, so locals stand in for
        // the caller's variables. They are declared before the dialog because it is given their
        // addresses; in mode 0 it gets null for both.
        int location = -1;
        int readyToSew = 0;
        CWriteDesignDlg dialog(*device, data, size, fileName, WRITE_KIND_DESIGN, machine, FALSE, machineId, nullptr,
            machine ? &location : nullptr, machine ? &readyToSew : nullptr, platform::Window::fromHandle(parent), mode);
        return dialog.DoModal();
    });
}

FERRYDESK_EXPORT int WriteSendDialog(const void* data, DWORD size, const char16_t* fileName, BOOL offerReadyToSew,
    char16_t* folderInOut, DWORD folderBytes, int* storageInOut, int* readyToSewInOut, HWND parent, int mode,
    BYTE machineId)
{
    return Run(EXPORT_FAILED, [&] {
        if (!HasFile(data, size, fileName) || !IsMode(mode) || !CanShowDialogs())
            return EXPORT_FAILED;
        // The folder is copied out first because the same buffer may be overwritten with the
        // folder written to when the dialog ends.
        const std::u16string folder = ReadRememberedFolder(folderInOut, folderBytes);
        const std::optional<HANDLE> device = DeviceForMode(parent, mode, machineId);
        if (!device)
            return EXPORT_FAILED;
        const bool machine = mode != 0;
        // In mode 0 the ready-to-sew offer is forced to FALSE and both in/out pointers are
        // replaced by null, so the caller's integers stay unchanged whatever was passed.
        CWriteDesignDlg dialog(*device, data, size, fileName, WRITE_KIND_DESIGN, machine,
            machine ? offerReadyToSew : FALSE, machineId, OrNull(folder), machine ? storageInOut : nullptr,
            machine ? readyToSewInOut : nullptr, platform::Window::fromHandle(parent), mode);
        return RunWithFolder(dialog, folderInOut, folderBytes);
    });
}

FERRYDESK_EXPORT int WriteSendStxDialog(const void* data, DWORD size, const char16_t* fileName, char16_t* folderInOut,
    DWORD folderBytes, int* storageInOut, HWND parent, int mode, BYTE machineId)
{
    return Run(EXPORT_FAILED, [&] {
        if (!HasFile(data, size, fileName) || !IsMode(mode) || !CanShowDialogs())
            return EXPORT_FAILED;
        const std::u16string folder = ReadRememberedFolder(folderInOut, folderBytes);
        const std::optional<HANDLE> device = DeviceForMode(parent, mode, machineId);
        if (!device)
            return EXPORT_FAILED;
        const bool machine = mode != 0;
        // Stitch patterns have no ready-to-sew choice here: the offer is FALSE and its pointer
        // null in every mode, while the storage pointer still depends on the mode.
        CWriteDesignDlg dialog(*device, data, size, fileName, WRITE_KIND_STITCH_PATTERN, machine, FALSE, machineId,
            OrNull(folder), machine ? storageInOut : nullptr, nullptr, platform::Window::fromHandle(parent), mode);
        return RunWithFolder(dialog, folderInOut, folderBytes);
    });
}

FERRYDESK_EXPORT int ShowErrorMessage(HWND parent, int code)
{
    // 1 is returned without a box when dialogs cannot be shown, and also when something is thrown,
    // so this export never reports EXPORT_FAILED itself.
    return Run(1, [&] { return CanShowDialogs() ? ShowCommError(parent, code) : 1; });
}

FERRYDESK_EXPORT int AutoSend(HWND parent, const void* data, DWORD size, BYTE machineId)
{
    return Run(EXPORT_FAILED, [&] {
        // No file name is taken from the caller; the design goes under TEMPORARY_DESIGN, so data
        // and size are all there is to check.
        if (!data || size == 0 || !CanShowDialogs())
            return EXPORT_FAILED;
        const std::optional<HANDLE> device = OpenMachine(parent, machineId, false);
        if (!device)
            return EXPORT_FAILED;
        // The starting choices are fixed here instead of coming from the caller, and whatever the
        // dialog leaves in them is dropped on return.
        int location = STORAGE_BUILT_IN;
        int readyToSew = 1;
        // The machine flag is given as TRUE directly, not derived from a mode as in the write
        // exports, so it holds although the last argument is 0.
        CWriteDesignDlg dialog(*device, data, size, TEMPORARY_DESIGN, WRITE_KIND_DESIGN, TRUE, TRUE, machineId,
            TEMPORARY_FOLDER, &location, &readyToSew, platform::Window::fromHandle(parent), 0);
        // The dialog's own AutoSend runs in place of DoModal, and its result goes back to the
        // caller unchanged.
        return dialog.AutoSend(parent);
    });
}

FERRYDESK_EXPORT int EasyDelete(HWND parent, BYTE machineId)
{
    return Run(EXPORT_FAILED, [&] {
        if (!CanShowDialogs())
            return EXPORT_FAILED;
        const std::optional<HANDLE> device = OpenMachine(parent, machineId, false);
        if (!device)
            return EXPORT_FAILED;
        int location = STORAGE_BUILT_IN;
        int readyToSew = 1;
        // The dialog is set up as for AutoSend but with null data of size 0, since this call
        // brings no design. The temporary name and folder must stay the same in both exports for
        // them to refer to the same design.
        CWriteDesignDlg dialog(*device, nullptr, 0, TEMPORARY_DESIGN, WRITE_KIND_DESIGN, TRUE, TRUE, machineId,
            TEMPORARY_FOLDER, &location, &readyToSew, platform::Window::fromHandle(parent), 0);
        return dialog.EasyDelete(parent);
    });
}

// The exports match the types their callers bind them by.
static_assert(std::is_same_v<decltype(&ChangeLanguage), FerrydeskChangeLanguageFunction>);
// Names with C linkage carry no parameter types, so a signature changed on one side would still
// bind and then pass wrong arguments. These checks stop the build instead.
static_assert(std::is_same_v<decltype(&ManageDialog), FerrydeskManageDialogFunction>);
static_assert(std::is_same_v<decltype(&ManageStxDialog), FerrydeskManageStxDialogFunction>);
static_assert(std::is_same_v<decltype(&ManageNameDialog), FerrydeskManageNameDialogFunction>);
static_assert(std::is_same_v<decltype(&WriteDialog), FerrydeskWriteDialogFunction>);
static_assert(std::is_same_v<decltype(&WriteSendDialog), FerrydeskWriteSendDialogFunction>);
static_assert(std::is_same_v<decltype(&WriteSendStxDialog), FerrydeskWriteSendStxDialogFunction>);
static_assert(std::is_same_v<decltype(&ShowErrorMessage), FerrydeskShowErrorMessageFunction>);
static_assert(std::is_same_v<decltype(&AutoSend), FerrydeskAutoSendFunction>);
static_assert(std::is_same_v<decltype(&EasyDelete), FerrydeskEasyDeleteFunction>);
