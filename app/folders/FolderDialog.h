#pragma once
// Lets the user pick a folder: the standard file dialog in folder mode, opened with a title and
// a preselected folder. The dialog runs inside the constructor; the object then holds the
// result.

#include "system/types.h"

#include <string>

namespace platform {
struct FileDialogRequest;
}

class CFolderDialog {
public:
    // owner is the window the dialog belongs to (the main window); 0 for none.
    CFolderDialog(const char16_t* title, const char16_t* initialFolder, HWND owner = 0);
    virtual ~CFolderDialog() = default;

    // The chosen folder, whole; empty when the user cancelled.
    std::u16string GetPath() const { return m_path; }

    // Sets up the dialog before it shows: a folder that is given (not null nor empty) is
    // preselected. Always 0.
    static int BrowseCallbackProc(platform::FileDialogRequest& request, const char16_t* data);

private:
    std::u16string m_path;
};
