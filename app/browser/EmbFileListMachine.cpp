// The machine's places of the design browser: listings and receives through the USB manager,
// thumbnails drawn from the received bytes, and the opening of a machine design. One command
// of this list runs at a time; a new one ends the one before, and results that an ended
// command left in the queue are dropped.

#include "browser/EmbFileListCtrl.h"

#include "browser/InsertDesign.h"

#include "AppMessages.h"
#include "application/HemlarkApp.h"
#include "desktop/WaitCursor.h"
#include "folders/FolderTreeCtrl.h"
#include "folders/PlacePaths.h"
#include "libraries/FerrydeskBinding.h"
#include "model/files/EmbFile.h"
#include "model/files/FileType.h"
#include "model/machine/MachineFolderList.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/EmbData.h"
#include "model/workers/UsbLibrary.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"
#include "system/CodePage.h"
#include "system/DeviceInterface.h"
#include "system/MessageWindow.h"
#include "system/Utf16.h"
#include "usb/UsbManager.h"

#include <QWidget>

#include <algorithm>

namespace {

void InvalidateParent(platform::ListView& list)
{
    if (QWidget* parent = list.widget().parentWidget())
        parent->update();
}

// No command runs or is being aborted, so its items may be changed.
bool IsManagerFree(const CUsbManager& usb)
{
    const int state = usb.GetState();
    return state != CUsbManager::STATE_RUNNING && state != CUsbManager::STATE_ABORT_WAITING;
}

bool IsMachineStorage(int kind)
{
    return kind == FOLDER_KIND_BUILT_IN || kind == FOLDER_KIND_MACHINE_USB;
}

} // namespace

bool CEmbFileListCtrl::MachineOpen() const
{
    if (m_machineOpen)
        return m_machineOpen();
    return g_UsbManager && g_UsbManager->HasDevice();
}

void CEmbFileListCtrl::ReportUnsupportedMachine()
{
    const tagMachineLinkExports* link = GetUsbLibrary();
    // The view fills its root page while the program starts, before its window is shown: a box
    // then would stand before a window the user has not seen, and hold up the start.
    if (!g_UsbManager || !link || !widget().window()->isVisible())
        return;
    // A transfer of another program holds the lock: the probe gives up and shows nothing.
    int state = MACHINE_SCAN_NONE;
    const HANDLE device = link->GetConnectedDevice(nullptr, PROBE_LOCK_WAIT_MS, &state, m_app.GetMachineDeviceId());
    if (device)
        platform::closeDevice(device);
    if (state == MACHINE_SCAN_OTHER)
        ShowStringMessage(handle(), IDS_UNSUPPORTED_MACHINE, IDS_CONFIRM, platform::MessageIcon::Information);
}

void CEmbFileListCtrl::Refresh()
{
    if (IsMachineStorage(m_kind)) {
        ListMachineFolder(m_kind == FOLDER_KIND_BUILT_IN ? STORAGE_BUILT_IN : STORAGE_USB_DRIVE, m_path);
        return;
    }
    CancelMachineCommand();
    CFileListCtrl::Refresh();
}

void CEmbFileListCtrl::CancelMachineCommand()
{
    m_machineCommand = MachineCommand::None;
    // A command of another window (a converted design on its way back) is left alone.
    if (g_UsbManager && g_UsbManager->GetOwner() == handle())
        g_UsbManager->CancelCommand();
}

bool CEmbFileListCtrl::ReadyForMachineCommand()
{
    CancelMachineCommand();
    if (!IsManagerFree(*g_UsbManager))
        return false;
    g_UsbManager->ClearItems();
    return true;
}

void CEmbFileListCtrl::ListMachineFolder(WORD storage, const std::u16string& path)
{
    CUsbManager* usb = g_UsbManager;
    if (!usb || !usb->HasDevice()) {
        if (IsRootPage(m_kind))
            CFileListCtrl::Refresh();
        else if (IsMachineStorage(m_kind))
            SetFolder(FOLDER_KIND_MACHINE, {}, 0);
        if (CFolderTreeCtrl* tree = Tree())
            tree->RefreshMachine(true);
        InvalidateParent(*this);
        return;
    }
    // The old page's records go now, so that nothing refills them under the new path.
    ClearItems();
    DropListing();
    if (ReadyForMachineCommand() && usb->PrepareList(storage, path.c_str()) && usb->RunCommand(handle(), true))
        m_machineCommand = MachineCommand::List;
    deleteAllRows();
    InvalidateParent(*this);
}

bool CEmbFileListCtrl::AddFile(const std::u16string& name, int key)
{
    const int type = CEmbFile::GetFileType(ToFileSystemPath(name));
    const bool accepted = m_kind == FOLDER_KIND_DESIGN_FOLDER ? type == EMB_FILE_SVB : type >= EMB_FILE_SVD && type <= EMB_FILE_SVP;
    const auto& rows = m_app.GetHoopTable();
    if (!accepted || rows.empty())
        return false;
    const auto byImage = std::find_if(rows.begin(), rows.end(), [key](const machine_hoop_info& row) {
        return key >= 0 && row.imageIndex == std::uint32_t(key);
    });
    const auto byOrder = std::max_element(rows.begin(), rows.end(), [](const machine_hoop_info& a, const machine_hoop_info& b) {
        return a.autoOrder < b.autoOrder;
    });
    const auto row = byImage != rows.end() ? byImage : byOrder;
    auto item = std::make_unique<CFileItem>(CFileItem::STATE_FILE, std::int32_t(row->hoopCode), name);
    item->m_image = PICTURE_NO_THUMBNAIL;
    m_hoopMask |= 1 << int(row - rows.begin());
    const auto at = std::find_if(m_files.begin(), m_files.end(), [&name](const std::unique_ptr<CFileItem>& file) {
        return platform::compareIgnoringAsciiCase(file->m_name, name) > 0;
    });
    m_files.insert(at, std::move(item));
    return true;
}

void CEmbFileListCtrl::ShowMachineList(std::span<const std::uint8_t> listing)
{
    const platform::WaitCursor wait;
    ClearItems();
    const auto entries = ParseMachineFolderList(listing);
    std::vector<std::u16string> folders;
    if (entries) {
        for (const tagMachineListItem& entry : *entries) {
            const std::u16string name = platform::ansiToUtf16(entry.name);
            // Such a name would address another folder than the one listed.
            if (!IsAddressableName(name))
                continue;
            if (!entry.IsFolder())
                AddFile(name, entry.size);
            else if (AddFolder(name))
                folders.push_back(name);
        }
    }
    StartThumbnails();
    deleteAllRows();
    if (!m_folders.empty() || !m_files.empty()) {
        setRedraw(false);
        FillItems();
        SortItems();
        setRedraw(true);
        invalidate();
    }
    CFolderTreeCtrl* tree = Tree();
    if (entries && tree)
        if (const auto selected = tree->model().selectedItem())
            tree->SetChildFolders(selected, folders);
}

void CEmbFileListCtrl::ReceiveMachineThumbnails()
{
    CUsbManager& usb = *g_UsbManager;
    usb.ClearItems();
    bool named = false;
    for (const auto& file : m_files)
        named = usb.AddReceiveName(file->m_name.c_str()) || named;
    if (named && usb.RunCommand(handle(), false)) {
        m_machineCommand = MachineCommand::Thumbnails;
        return;
    }
    usb.CancelCommand();
}

bool CEmbFileListCtrl::ShowReceivedFile(const BYTE* data, UINT size, const std::u16string& name)
{
    const auto record = std::find_if(m_files.begin(), m_files.end(), [&name](const std::unique_ptr<CFileItem>& file) {
        return platform::equalsIgnoringAsciiCase(file->m_name, name);
    });
    if (record == m_files.end() || !data || size == 0)
        return false;
    CEmbFile reader(CEmbFile::GetFileType(ToFileSystemPath(name)));
    CEmbData design;
    if (!reader.ReadMemory(std::span<const std::uint8_t>(data, size), design))
        return false;
    if (!m_settings)
        m_settings = ThumbnailSettings();
    const QImage image = CImageMakeThread::MakeImage(design, reader.GetType(), *m_settings, MachineHoopOf(**record));
    if (image.isNull())
        return false;
    SetRecordPicture(std::size_t(record - m_files.begin()), image);
    return true;
}

void CEmbFileListCtrl::MachineProgress(int index)
{
    if (m_machineCommand != MachineCommand::Thumbnails || !g_UsbManager)
        return;
    std::vector<BYTE> data;
    std::u16string name;
    if (g_UsbManager->GetItemData(index, data) && g_UsbManager->GetItemName(index, name))
        ShowReceivedFile(data.data(), UINT(data.size()), name);
}

void CEmbFileListCtrl::OpenMachineFile(const std::u16string& name)
{
    CUsbManager* usb = g_UsbManager;
    if (!IsMachineStorage(m_kind) || !usb || !usb->HasDevice() || !ReadyForMachineCommand())
        return;
    // Only a receive that starts waits to be inserted.
    if (!usb->AddReceiveName(name.c_str()) || !usb->RunCommand(handle(), true))
        return;
    m_openName = name;
    m_machineCommand = MachineCommand::Open;
}

void CEmbFileListCtrl::InsertReceivedDesign()
{
    CUsbManager& usb = *g_UsbManager;
    auto design = std::make_shared<tagInsertDesign>();
    design->name = m_openName;
    for (int i = 0; i < usb.GetItemCount(); ++i) {
        std::u16string name;
        if (usb.GetItemName(i, name) && name == m_openName) {
            usb.GetItemData(i, design->data);
            break;
        }
    }
    // The transfer is over: the frame's busy notice ends here too.
    usb.CancelCommand();
    if (!design->data.empty())
        platform::postMessage(m_parent, {WM_INSERT_DESIGN, 0, -1, platform::MessagePayload(std::move(design))});
}

void CEmbFileListCtrl::MachineFinished(int result)
{
    CUsbManager* usb = g_UsbManager;
    // A cancelled command was ended by this list; a result while this list's next command
    // still runs belongs to the one before.
    if (!usb || result == COMM_CANCELLED || m_machineCommand == MachineCommand::None)
        return;
    const bool busy = !IsManagerFree(*usb);
    if (busy && usb->GetOwner() == handle())
        return;
    const MachineCommand command = std::exchange(m_machineCommand, MachineCommand::None);
    // Another window's command took the manager over, and with it the items of this result.
    if (busy)
        return;
    if (result == COMM_OK && command == MachineCommand::List) {
        std::vector<BYTE> listing;
        usb->GetItemData(0, listing);
        ShowMachineList(listing);
        ReceiveMachineThumbnails();
        return;
    }
    if (result == COMM_OK && command == MachineCommand::Open) {
        InsertReceivedDesign();
        return;
    }
    usb->CancelCommand();
    if (result != COMM_OK)
        ShowMachineError(result);
}

void CEmbFileListCtrl::ShowMachineError(int result)
{
    if (const tagFerrydeskFunctions* ferrydesk = FerrydeskFunctions())
        ferrydesk->showErrorMessage(handle(), result);
    if (result != MACHINE_NO_USB_DRIVE || m_kind != FOLDER_KIND_MACHINE_USB)
        return;
    // The flash drive left the machine: its folders go with it.
    if (CFolderTreeCtrl* tree = Tree()) {
        tree->SelectFolder(FOLDER_KIND_MACHINE_USB, GetRootPath(), 0);
        if (const auto drive = tree->FindChild(tree->GetMachineRoot(), FOLDER_KIND_MACHINE_USB))
            tree->DeleteChildren(drive);
    }
    SetFolder(FOLDER_KIND_MACHINE, {}, 0);
}
