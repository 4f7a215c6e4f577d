#pragma once
// A panel that a caller places beside the standard file dialog's list: it hears which file is
// selected and which folder is shown, and may keep the dialog open on a chosen path.

#include <filesystem>

class QWidget;

namespace platform {

class FileDialogPanel {
public:
    virtual ~FileDialogPanel() = default;

    // The panel's widget, shown at its size hint, fixed. The dialog borrows it and hands it back
    // unparented when it closes.
    virtual QWidget& widget() = 0;
    // The file under the cursor of the list (a folder too, as the list shows it).
    virtual void fileSelected(const std::filesystem::path& path) = 0;
    virtual void folderChanged(const std::filesystem::path& folder) = 0;
    // Whether OK on this path ends the dialog; a panel that refuses tells the user why, and the
    // dialog stays open.
    virtual bool acceptChosen(const std::filesystem::path& path) = 0;
};

} // namespace platform
