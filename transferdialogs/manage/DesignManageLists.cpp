// What the File Manager does with clicks and right-clicks on its lists, and the deletes of
// their menus.

#include "manage/DesignManageDlg.h"

#include "desktop/ContextMenu.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "desktop/WaitCursor.h"
#include "manage/ManageMenus.h"
#include "model/files/EmbFile.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/EmbData.h"
#include "model/workers/CommunicationThread.h"
#include "resource/FerrydeskPictures.h"
#include "resource/FerrydeskStrings.h"
#include "system/Utf16.h"
#include "transfer/CommError.h"
#include "transfer/TransferDialog.h"

#include <QPushButton>

#include <filesystem>

namespace {

// Ties a menu command to the string it shows.
struct tagMenuText {
    UINT command;
    UINT text;
};

// Both sides share the strings but have their own command ids, because OnCommand has only the id
// to tell which list is meant.
constexpr tagMenuText MENU_TEXTS[] = {
    {ID_PC_OPEN, IDS_MANAGE_MENU_OPEN},
    {ID_PC_RENAME, IDS_MANAGE_MENU_RENAME},
    {ID_PC_DELETE, IDS_MANAGE_MENU_DELETE},
    {ID_PC_CHECK_ALL, IDS_MANAGE_MENU_CHECK_ALL},
    {ID_PC_UNCHECK_ALL, IDS_MANAGE_MENU_UNCHECK_ALL},
    {ID_PC_MAKE_FOLDER, IDS_MANAGE_MENU_MAKE_FOLDER},
    {ID_MACHINE_OPEN, IDS_MANAGE_MENU_OPEN},
    {ID_MACHINE_RENAME, IDS_MANAGE_MENU_RENAME},
    {ID_MACHINE_DELETE, IDS_MANAGE_MENU_DELETE},
    {ID_MACHINE_CHECK_ALL, IDS_MANAGE_MENU_CHECK_ALL},
    {ID_MACHINE_UNCHECK_ALL, IDS_MANAGE_MENU_UNCHECK_ALL},
    {ID_MACHINE_MAKE_FOLDER, IDS_MANAGE_MENU_MAKE_FOLDER},
};

// IsFileSelected has three outcomes: 1 for a file, 0 for a folder, and anything else for no usable
// selection. It must not be tested as a bool.
MenuSelection Selection(const CFolderListCtrl& list)
{
    switch (list.IsFileSelected()) {
    case 1: return MenuSelection::File;
    case 0: return MenuSelection::Folder;
    default: return MenuSelection::None;
    }
}

// Keeps the table's order. A command without an entry in MENU_TEXTS is left out silently, so a new
// command needs its text there as well. Greying comes last, when the items are in the menu.
platform::ContextMenu MakeMenu(const tagManageMenu& table)
{
    platform::ContextMenu menu;
    for (const UINT command : table.items) {
        if (command == ID_MENU_SEPARATOR) {
            menu.appendSeparator();
            continue;
        }
        for (const tagMenuText& entry : MENU_TEXTS) {
            if (entry.command == command)
                menu.append(command, platform::loadString(entry.text));
        }
    }
    for (const UINT command : table.greyed)
        menu.setGrayed(command, true);
    return menu;
}

// Only an explicit Yes counts; every other answer keeps the files.
bool ConfirmMenuDelete(HWND owner)
{
    const int answer = platform::showStringMessage(owner, IDS_CONFIRM_DELETE, IDS_CAPTION_CONFIRM_DELETING,
        platform::MessageIcon::Question, platform::MessageButtons::YesNo);
    return answer == platform::ANSWER_YES;
}

} // namespace

// A click on a file flips its check and updates the counter and buttons. A click on a folder
// enables Open and returns, since UpdateControls would switch it off again; a click on neither
// does go there and so greys Open.
void CDesignManageDlg::OnPcClick()
{
    switch (m_pcList.IsFileSelected()) {
    case 1: m_pcList.ToggleCheck(); break;
    case 0: Button(IDC_PC_OPEN)->setEnabled(true); return;
    default: break;
    }
    UpdateControls();
}

void CDesignManageDlg::OnMachineClick()
{
    const int row = m_machineList.GetSelectedItem();
    switch (m_machineList.IsFileSelected()) {
    case 0: Button(IDC_MACHINE_OPEN)->setEnabled(true); return;
    case 1: {
        // Images below FIXED_IMAGES are the shared ones, so the row has no thumbnail of its own
        // yet. It is fetched only in the icon view and only from the machine, and if nothing
        // arrives the check is left unchanged.
        const bool placeholder = m_machineList.model().image(row) < CMacUsbListCtrl::FIXED_IMAGES;
        if (!m_machineView && placeholder && !m_machineList.IsOnDisk() && !FetchThumbnail(row))
            return;
        m_machineList.ToggleCheck();
        break;
    }
    default: break;
    }
    UpdateControls();
}

// Receives the one file through a normal transfer dialog and draws it from memory. True means that
// data arrived, not that a picture could be made: a file that cannot be read keeps its placeholder
// and can still be checked.
bool CDesignManageDlg::FetchThumbnail(int row)
{
    const std::u16string name = m_machineList.model().text(row);
    const std::u16string folder = m_machineList.GetFolderInfo().path;
    CTransferDialog dialog(m_device, m_machineList.GetStorage(), folder.c_str(), COMM_OP_RECEIVE_FILES, this);
    if (m_exports)
        dialog.SetExports(m_exports);
    dialog.AddName(name.c_str());
    // Only a real communication error is shown and ends here. A cancelled transfer goes on to the
    // data test below, which returns false if nothing came in.
    if (dialog.DoModal() != platform::DIALOG_OK) {
        const int status = dialog.GetResult();
        if (status != COMM_OK && status != COMM_CANCELLED) {
            ShowCommError(handle(), status);
            return false;
        }
    }
    const std::vector<BYTE> data = dialog.GetItemCount() > 0 ? dialog.GetItemData(0) : std::vector<BYTE>();
    if (data.empty())
        return false;
    // Odd image numbers are the checked ones: 7 is checked, 6 is not. The new thumbnail must start
    // in the same state, because OnMachineClick flips the check only after this returns.
    const bool checked = m_machineList.model().image(row) % 2 == 1;
    // Stays negative when the type is unknown, the reading fails or the list mode has no
    // thumbnails; the row then keeps its image.
    int image = -1;
    if (m_listMode == LIST_MODE_DESIGNS) {
        const int type = CEmbFile::GetFileType(std::filesystem::path(platform::utf16ToUtf8(name)));
        CEmbFile file(type);
        CEmbData design;
        if (type != EMB_FILE_NONE && file.ReadMemory(data, design))
            image = m_machineList.AddDataThumbnail(&design, checked, type);
    } else if (m_listMode == LIST_MODE_STITCH_PATTERNS) {
        image = m_machineList.AddStxDataThumbnail(data.data(), UINT(data.size()), checked);
    }
    if (image >= 0)
        m_machineList.setItemImage(row, image);
    return true;
}

// A negative popup means that no menu fits this place. The row is stored before the menu opens
// because the rename command reads it from m_menuItem. This already runs inside Held, and
// OnCommand nests in it, so notices wait until the command is done too.
void CDesignManageDlg::OnPcMenu(POINT screen)
{
    const tagFolderInfo info = m_pcList.GetFolderInfo();
    const tagManageMenu table = GetPcListMenu(info.level, info.locationKind, Selection(m_pcList));
    if (table.popup < 0)
        return;
    m_menuItem = m_pcList.GetSelectedItem();
    if (const UINT command = platform::showContextMenu(handle(), MakeMenu(table), screen))
        OnCommand(command);
}

void CDesignManageDlg::OnMachineMenu(POINT screen)
{
    const tagFolderInfo info = m_machineList.GetFolderInfo();
    const MenuSelection selection = Selection(m_machineList);
    const int row = m_machineList.GetSelectedItem();
    // The row's text is read only for a selected folder, so row is not used as an index when
    // nothing is selected.
    const std::u16string folderName = selection == MenuSelection::Folder ? m_machineList.model().text(row) : u"";
    const tagManageMenu table
        = GetMachineListMenu(m_listMode, m_machineList.GetStorage(), info.level, info.path, selection, folderName);
    if (table.popup < 0)
        return;
    m_menuItem = row;
    if (const UINT command = platform::showContextMenu(handle(), MakeMenu(table), screen))
        OnCommand(command);
}

// The question is asked only when a row is selected. A failed delete is reported, but the list is
// filled again either way, so it shows what is really on the disk.
void CDesignManageDlg::DeletePcSelected()
{
    const int row = m_pcList.GetSelectedItem();
    if (row < 0 || !ConfirmMenuDelete(handle()))
        return;
    const platform::WaitCursor wait;
    const tagFolderInfo info = m_pcList.GetFolderInfo();
    if (!info.DeleteItem(m_pcList.model().text(row)))
        m_pcList.ShowLastError();
    m_pcList.FillFromFolder(info.path, 0, 0, FOLDER_FILTER_ALL, true);
    UpdateControls();
}

void CDesignManageDlg::DeleteMachineSelected()
{
    const int row = m_machineList.GetSelectedItem();
    if (row < 0 || !ConfirmMenuDelete(handle()))
        return;
    // On the machine the row's image tells the kind: below FIRST_TYPE_ICON_IMAGE it is a folder,
    // from there on a file. The two need different delete calls.
    if (!m_machineList.IsOnDisk()) {
        if (m_machineList.model().image(row) < FIRST_TYPE_ICON_IMAGE)
            m_machineList.DeleteSelectedFolder();
        else
            m_machineList.DeleteSelectedFiles();
        UpdateControls();
        return;
    }
    const tagFolderInfo info = m_machineList.GetFolderInfo();
    const std::u16string name = m_machineList.model().text(row);
    // On a failure the side file is left in place as well, and the list is not read again.
    if (!info.DeleteItem(name)) {
        m_machineList.ShowLastError();
        UpdateControls();
        return;
    }
    // An empty name means that there is no side file to delete, which holds for every item in the
    // LIST_MODE_ORD mode. The result of deleting it is not checked, so a side file that is not
    // there raises no error.
    const std::u16string side = m_listMode == LIST_MODE_ORD ? u"" : CFolderListCtrl::GetSideFileName(name);
    if (!side.empty())
        info.DeleteItem(side);
    m_machineList.ListDiskFolder(info.path, info.level, true);
    UpdateControls();
}
