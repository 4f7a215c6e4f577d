// The design browser's place as the select screen shows it: its title line, the choice of the
// Design Folder, and the place shown again after the built-in designs were imported.

#include "browser/EmbFileListCtrl.h"

#include "desktop/Strings.h"
#include "folders/FolderDialog.h"
#include "folders/FolderTreeCtrl.h"
#include "folders/PlacePaths.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The kinds whose title names them by their caption; drives are named by their volume, and the
// root pages have no name in the title.
constexpr int CAPTIONED_KINDS[] = {
    FOLDER_KIND_DESIGNS, FOLDER_KIND_BUILT_IN, FOLDER_KIND_MACHINE_USB, FOLDER_KIND_DESKTOP,
    FOLDER_KIND_DOCUMENTS, FOLDER_KIND_DESIGN_FOLDER, FOLDER_KIND_FAVORITES, FOLDER_KIND_RECENT,
};

bool IsExistingFolder(const std::u16string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(ToFileSystemPath(path), error);
}

} // namespace

void CEmbFileListCtrl::GetTitleText(std::u16string* out) const
{
    out->clear();
    std::u16string caption;
    if (IsDrivePlace(m_kind))
        GetDriveDisplayName(m_path, &caption, nullptr);
    else if (std::find(std::begin(CAPTIONED_KINDS), std::end(CAPTIONED_KINDS), m_kind) != std::end(CAPTIONED_KINDS))
        caption = platform::loadString(FolderKindCaption(m_kind));
    if (!caption.empty())
        *out = u"( " + caption + u" ) ";
    const char16_t separator[] = {PlaceSeparator(m_kind), 0};
    const std::vector<std::u16string> below = LastPlaceComponents(m_kind, m_path, m_depth);
    for (std::size_t i = 0; i < below.size(); ++i)
        *out += (i ? separator : u"") + below[i];
}

bool CEmbFileListCtrl::ChooseDesignFolder()
{
    const std::u16string title = platform::loadString(IDS_SELECT_DESIGN_FOLDER);
    const CFolderDialog dialog(title.c_str(), m_designFolder.c_str());
    const std::u16string chosen = dialog.GetPath();
    if (!IsExistingFolder(chosen))
        return false;
    SetDesignFolder(chosen);
    return true;
}

void CEmbFileListCtrl::RefreshAll()
{
    const std::u16string path = m_path;
    switch (m_kind) {
    case FOLDER_KIND_MACHINE:
    case FOLDER_KIND_PC:
    case FOLDER_KIND_DESKTOP:
    case FOLDER_KIND_DOCUMENTS:
    case FOLDER_KIND_DESIGN_FOLDER:
    case FOLDER_KIND_FIXED_DRIVE:
        SetFolder(m_kind, path, m_depth);
        break;
    case FOLDER_KIND_NOT_CONNECTED:
        SetFolder(FOLDER_KIND_MACHINE, {}, 0);
        break;
    case FOLDER_KIND_BUILT_IN:
    case FOLDER_KIND_MACHINE_USB:
        if (MachineOpen())
            SetFolder(m_kind, path, m_depth);
        else
            SetFolder(FOLDER_KIND_MACHINE, {}, 0);
        break;
    case FOLDER_KIND_CDROM_DRIVE:
    case FOLDER_KIND_REMOVABLE_DRIVE:
        if (IsExistingFolder(path))
            SetFolder(m_kind, path, m_depth);
        else
            SetFolder(FOLDER_KIND_PC, {}, 0);
        break;
    default:
        break;
    }
    if (CFolderTreeCtrl* tree = Tree()) {
        tree->RefreshMachine(true);
        tree->RefreshDrives();
    }
}
