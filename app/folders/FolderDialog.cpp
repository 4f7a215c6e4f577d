/*
 * Lets the user choose a folder as soon as the object is constructed and keeps the result in
 * m_path, which is left alone on cancel.
 */
#include "folders/FolderDialog.h"

#include "desktop/FileDialog.h"
#include "folders/PlacePaths.h"
#include "system/Utf16.h"

CFolderDialog::CFolderDialog(const char16_t* title, const char16_t* initialFolder, HWND owner)
{
    platform::FileDialogRequest request;
    request.open = true;
    request.chooseFolder = true;
    request.title = title ? title : u"";
    request.owner = owner;
    // Must come before the dialog runs, since it fills in the starting folder of the request; its
    // return value is not used.
    BrowseCallbackProc(request, initialFolder);
    if (const auto chosen = platform::runFileDialog(request))
        m_path = FromFileSystemPath(*chosen);
}

int CFolderDialog::BrowseCallbackProc(platform::FileDialogRequest& request, const char16_t* data)
{
    // Without an initial folder the request's own defaults stand.
    if (!data || !*data)
        return 0;
    // Shown selected in the folder that holds it.
    std::filesystem::path folder = ToFileSystemPath(data);
    // "/home/designs" opens "/home" with "designs" as the name. A path with no name or no parent,
    // such as "/", cannot be split and is opened itself.
    if (folder.has_filename() && folder.has_parent_path()) {
        request.folder = folder.parent_path();
        request.fileName = FromFileSystemPath(folder.filename());
    } else {
        request.folder = folder;
    }
    return 0;
}
