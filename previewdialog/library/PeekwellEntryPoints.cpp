// The library's two exports. Each runs with the library's resources current and lets nothing
// thrown out.

#include "desktop/ResourceScope.h"
#include "dialog/PeekwellDialog.h"
#include "library/PeekwellApp.h"
#include "system/Utf16.h"

#include <span>
#include <string>

namespace {

// The dialog could not run.
constexpr int PEEKWELL_RESULT_FAILED = -1;

std::u16string TextOrEmpty(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

// The caller's path as the starting folder, only when it ends within the units it may hold.
std::filesystem::path StartingFolder(const char16_t* pathInOut)
{
    if (!pathInOut)
        return {};
    const std::span<const char16_t> units(pathInOut, PEEKWELL_DIALOG_PATH_UNITS);
    const std::size_t length = platform::utf16Length(units);
    if (length == units.size())
        return {};
    return std::filesystem::path(std::u16string(pathInOut, length));
}

int RunDialog(BOOL open, BOOL metric, int previewMode, char16_t* pathInOut, const char16_t* title,
    const char16_t* defaultExtension, const char16_t* fileName, const char16_t* filter, HWND parent)
{
    CPeekwellDialog dialog(open, TextOrEmpty(defaultExtension), TextOrEmpty(fileName), TextOrEmpty(filter), parent,
        metric, previewMode);
    dialog.m_previewAtStart = TRUE;
    dialog.SetInitialFolder(StartingFolder(pathInOut));
    if (title)
        dialog.SetTitle(title);
    const int result = dialog.DoModal();
    if (result == PEEKWELL_RESULT_OK) {
        if (!pathInOut)
            return PEEKWELL_RESULT_CANCEL;
        // The dialog took no path that does not fit.
        platform::copyInto(std::span<char16_t>(pathInOut, PEEKWELL_DIALOG_PATH_UNITS), dialog.GetPathName().u16string());
        return PEEKWELL_RESULT_OK;
    }
    if (pathInOut)
        pathInOut[0] = 0;
    return result;
}

} // namespace

#define PEEKWELL_EXPORT extern "C" __attribute__((visibility("default")))

PEEKWELL_EXPORT BOOL ChangeLanguage(WORD language)
{
    try {
        CPeekwellApp& app = CPeekwellApp::Instance();
        const platform::ResourceScope resources(app.Strings());
        return app.ChangeLanguage(language) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}

// Of the flags only the overwrite prompt would act, and the file dialog always asks before
// replacing a file.
PEEKWELL_EXPORT int PeekwellDialog(BOOL open, BOOL metric, int previewMode, char16_t* pathInOut, const char16_t* title,
    const char16_t* defaultExtension, const char16_t* fileName, DWORD /*flags*/, const char16_t* filter, HWND parent)
{
    try {
        const platform::ResourceScope resources(CPeekwellApp::Instance().Strings());
        return RunDialog(open, metric, previewMode, pathInOut, title, defaultExtension, fileName, filter, parent);
    } catch (...) {
        if (pathInOut)
            pathInOut[0] = 0;
        return PEEKWELL_RESULT_FAILED;
    }
}
