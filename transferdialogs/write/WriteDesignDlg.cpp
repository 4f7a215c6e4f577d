/*
 * Lets the user pick a folder on the machine or on a drive and writes one file held in memory
 * there. Events that work on the list run through Command; device and volume notices that arrive
 * meanwhile are merged and handled when the outermost command ends. OnWrite checks the target and
 * the name, then uses WriteDriveFile or a nested CTransferDialog. AutoSend and EasyDelete skip the
 * list and work on the machine's temporary folder. They all share m_device, which the dialog owns
 * and Reconnect may replace.
 */
#include "write/WriteDesignDlg.h"

#include "desktop/ComboBox.h"
#include "desktop/ContextMenu.h"
#include "desktop/KeyCodes.h"
#include "desktop/MessageBoxes.h"
#include "desktop/QtText.h"
#include "desktop/Strings.h"
#include "desktop/WaitCursor.h"
#include "manage/ManageMenus.h"
#include "model/files/EmbFile.h"
#include "model/machine/MachineFolderList.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/EmbData.h"
#include "model/workers/CommunicationThread.h"
#include "model/workers/UsbLibrary.h"
#include "resource/FerrydeskPictures.h"
#include "resource/FerrydeskStrings.h"
#include "write/WriteDesignTexts.h"
#include "system/DeviceInterface.h"
#include "system/DeviceNotifier.h"
#include "system/FileError.h"
#include "system/Utf16.h"
#include "system/VolumeNotifier.h"
#include "system/VolumeProvider.h"
#include "transfer/CommError.h"
#include "transfer/TransferDialog.h"
#include "write/DriveWrite.h"
#include "write/ReadyCheck.h"
#include "write/RenameDlg.h"
#include "write/WriteDesignMenu.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

constexpr int BUTTON_ICON_SIZE = 32;
constexpr int FOLDER_DEPTH_LIMIT = 5; // "Make a folder" below this level only
constexpr int BUILT_IN_STX_LIMIT = 30;
// A remembered folder that begins with this is on the machine; any other is a path on disk.
constexpr char16_t MACHINE_SEPARATOR = u'\\';

QPushButton* MakeButton(QWidget& parent, UINT id, UINT textId, UINT icon = 0)
{
    auto* button = new QPushButton(LoadText(textId), &parent);
    button->setObjectName(QString::number(id));
    // An auto-default button in a Qt dialog takes the Enter key, which the list needs for opening
    // a folder.
    button->setAutoDefault(false);
    if (icon) {
        button->setIcon(QIcon(QPixmap::fromImage(LoadFerrydeskIcon(icon))));
        button->setIconSize(QSize(BUTTON_ICON_SIZE, BUTTON_ICON_SIZE));
    }
    return button;
}

// The name to write: the base without surrounding blanks and the extension in lower case.
std::u16string WriteName(std::u16string_view fileName)
{
    // Splits at the last dot: " Rose .SVP" becomes "Rose.svp", and "a.b.SVP" keeps "a.b" as its
    // base. A name without a dot is only trimmed.
    const std::size_t dot = fileName.rfind(u'.');
    if (dot == std::u16string_view::npos)
        return std::u16string(Trimmed(fileName));
    return std::u16string(Trimmed(fileName.substr(0, dot))) + GetExtension(fileName);
}

std::u16string JoinMachinePath(const std::u16string& folder, std::u16string_view name)
{
    std::u16string path = folder;
    if (path.empty() || path.back() != MACHINE_SEPARATOR)
        path += MACHINE_SEPARATOR;
    return path.append(name);
}

// The number FetchThumbnail hands to AddDataThumbnail; an extension other than the two named here,
// or none, gives 1.
int FileKindOf(std::u16string_view name)
{
    const std::u16string extension = GetExtension(name);
    if (extension == u".svd+")
        return 2;
    return extension == u".svp" ? 3 : 1;
}

// False also when stat fails, as for a folder on a drive that has been pulled out. stat follows
// links, so a link to a folder counts as one.
bool IsFolderOnDisk(const std::u16string& path)
{
    struct stat st {};
    return ::stat(platform::utf16ToUtf8(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// By transfer mode.
constexpr UINT HINTS[] = {IDS_HINT_DRIVE, IDS_HINT_MACHINE, IDS_HINT_MACHINE_OR_DRIVE};
// HINTS and MODE_ICONS have one entry for each of the modes 0 to 2, and their readers clamp m_mode
// to that range: mode 7 reads entry 2. A new mode needs an entry in both tables and a wider clamp.
constexpr UINT MODE_ICONS[] = {IDI_FLASH_DRIVE, IDI_MACHINE, IDI_MACHINE_AND_DRIVE};

} // namespace

// The list's event overrides only pass the event on to the callbacks that BuildControls sets. Each
// is tested first, as calling an empty one would throw.
void CWriteDesignList::onClicked(const platform::ListHit& hit)
{
    if (onClick)
        onClick(hit);
}

void CWriteDesignList::onDoubleClicked(const platform::ListHit& hit)
{
    if (onDoubleClick)
        onDoubleClick(hit);
}

void CWriteDesignList::onRightClicked(const platform::ListHit& hit, POINT point)
{
    if (onRightClick)
        onRightClick(hit, point);
}

bool CWriteDesignList::onKeyDown(UINT key) { return onKey && onKey(key); }

// Counts the commands running; the outermost handles the held notices when it ends, still
// counting, so that a notice arriving meanwhile waits for the next round.
class CWriteDesignDlg::CommandScope {
public:
    explicit CommandScope(CWriteDesignDlg& dialog)
        : m_dialog(dialog)
    {
        ++m_dialog.m_commandDepth;
    }
    ~CommandScope()
    {
        // Only the outermost scope handles notices. The depth stays at 1 meanwhile, so
        // OnDeviceChange puts a new notice into m_held and the loop picks it up in its next round.
        if (m_dialog.m_commandDepth == 1) {
            while (m_dialog.m_held && !m_dialog.isEnded()) {
                // Copied and cleared before the handling: a notice that arrives during
                // HandleNotices must start a fresh m_held, not be wiped together with the one
                // being handled.
                const tagHeldNotices held = *m_dialog.m_held;
                m_dialog.m_held.reset();
                m_dialog.HandleNotices(held);
            }
            // What is still held once the dialog has ended is dropped, as there is no list left to
            // update.
            m_dialog.m_held.reset();
        }
        --m_dialog.m_commandDepth;
    }
    // A copied scope would count the depth down twice for one count up.
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    CWriteDesignDlg& m_dialog;
};

// Takes over device, which Reconnect or the destructor closes. The bytes at data are not copied,
// so they must outlive the dialog; null data or size 0 leaves m_data empty and onInitDialog
// refuses to open. Both in-out pointers may be null, and otherwise must stay valid,
// readyToSewInOut until the destructor has run.
CWriteDesignDlg::CWriteDesignDlg(HANDLE device, const void* data, DWORD size, const char16_t* fileName, int kind,
    BOOL machineFlag, BOOL offerReadyToSew, BYTE machineId, const char16_t* folder, int* storageInOut,
    int* readyToSewInOut, platform::Window* parent, int mode)
    : DialogWindow(parent)
    , m_device(device)
    , m_kind(kind)
    , m_machineFlag(machineFlag != FALSE)
    , m_offerReadyToSew(machineFlag != FALSE && offerReadyToSew != FALSE)
    , m_mode(mode)
    , m_storageInOut(storageInOut)
    , m_readyToSewInOut(readyToSewInOut)
    , m_folder(folder ? folder : u"")
    , m_name(WriteName(fileName ? std::u16string_view(fileName) : std::u16string_view()))
    , m_machineId(machineId)
{
    if (data && size > 0)
        m_data = std::span<const BYTE>(static_cast<const BYTE*>(data), size);
    // Read before BuildControls, which sets the check box from m_readyToSew.
    if (m_offerReadyToSew && readyToSewInOut)
        m_readyToSew = *readyToSewInOut;
    BuildControls();
}

// Writes the ready-to-sew choice back however the dialog ended, after a cancel too. When the
// choice was not offered, the caller's value stays as it was.
CWriteDesignDlg::~CWriteDesignDlg()
{
    if (m_notification)
        platform::unregisterDeviceNotification(m_notification);
    if (m_volumeNotification)
        platform::unregisterVolumeNotification(m_volumeNotification);
    if (m_device)
        platform::closeDevice(m_device);
    if (m_offerReadyToSew && m_readyToSewInOut)
        *m_readyToSewInOut = m_readyToSew;
}

// Runs once, from the constructor, after m_name and m_readyToSew are set, since the label and the
// check box take their first values from them. The list gets its content later, in onInitDialog.
void CWriteDesignDlg::BuildControls()
{
    QWidget& w = widget();
    w.setObjectName(QString::number(IDD_WRITE_DESIGN));
    w.setWindowTitle(LoadText(IDS_WRITE_TITLE));
    m_list = std::make_unique<CWriteDesignList>(this);
    m_list->widget().setObjectName(QString::number(IDC_WRITE_LIST));
    m_combo = std::make_unique<platform::ComboBox>(this);
    m_combo->widget().setObjectName(QString::number(IDC_WRITE_LOCATION));
    m_nameLabel = new QLabel(platform::toQString(m_name), &w);
    m_nameLabel->setObjectName(QString::number(IDC_WRITE_NAME));
    m_modeIcon = new QLabel(&w);
    m_modeIcon->setObjectName(QString::number(IDC_WRITE_MODE_ICON));
    m_send = MakeButton(w, IDC_WRITE_SEND, IDS_WRITE_SEND, IDI_SEND);
    m_rename = MakeButton(w, IDC_WRITE_RENAME, IDS_WRITE_RENAME);
    m_open = MakeButton(w, IDC_WRITE_OPEN, IDS_WRITE_OPEN, IDI_OPEN);
    m_up = MakeButton(w, IDC_WRITE_UP, IDS_WRITE_UP, IDI_UP);
    m_style = MakeButton(w, IDC_WRITE_STYLE, IDS_WRITE_STYLE, IDI_STYLE_ICONS);
    m_makeFolder = MakeButton(w, IDC_WRITE_MAKE_FOLDER, IDS_WRITE_MAKE_FOLDER, IDI_MAKE_FOLDER);
    m_readyCheck = new QCheckBox(LoadText(IDS_WRITE_READY_TO_SEW), &w);
    m_readyCheck->setObjectName(QString::number(IDC_WRITE_READY_TO_SEW));
    m_readyCheck->setChecked(m_readyToSew != 0);
    QPushButton* ok = MakeButton(w, platform::DIALOG_OK, IDS_WRITE_OK);
    ok->hide();
    QPushButton* close = MakeButton(w, platform::DIALOG_CANCEL, IDS_WRITE_CLOSE);

    auto* tools = new QHBoxLayout;
    tools->addWidget(&m_combo->widget(), 1);
    for (QPushButton* button : {m_open, m_up, m_style, m_makeFolder})
        tools->addWidget(button);
    auto* file = new QHBoxLayout;
    file->addWidget(m_modeIcon);
    file->addWidget(m_nameLabel, 1);
    file->addWidget(m_rename);
    file->addWidget(m_send);
    auto* lower = new QHBoxLayout;
    lower->addWidget(m_readyCheck, 1);
    lower->addWidget(ok);
    lower->addWidget(close);
    auto* layout = new QVBoxLayout(&w);
    layout->addLayout(file);
    layout->addLayout(tools);
    layout->addWidget(&m_list->widget(), 1);
    layout->addLayout(lower);

    // The member pointer is captured by value because the connection outlives this function. Going
    // through Command makes notices wait until the button's method has returned.
    const auto on = [this](QPushButton* button, void (CWriteDesignDlg::*command)()) {
        QObject::connect(button, &QPushButton::clicked, [this, command] { Command([this, command] { (this->*command)(); }); });
    };
    on(m_send, &CWriteDesignDlg::OnWrite);
    on(m_rename, &CWriteDesignDlg::OnRename);
    on(m_open, &CWriteDesignDlg::OnOpen);
    on(m_up, &CWriteDesignDlg::OnUp);
    on(m_style, &CWriteDesignDlg::OnStyle);
    on(m_makeFolder, &CWriteDesignDlg::OnMakeFolder);
    // Closing and the check box do not work on the list, so they need no command scope.
    QObject::connect(close, &QPushButton::clicked, [this] { EndDialog(platform::DIALOG_CANCEL); });
    QObject::connect(m_readyCheck, &QCheckBox::toggled, [this](bool checked) { m_readyToSew = checked ? 1 : 0; });
    m_combo->setOnChanged([this](int) { Command([this] { OnLocationSelected(); }); });
    m_list->onClick = [this](const platform::ListHit& hit) { Command([this, hit] { OnListClick(hit); }); };
    // A double click opens only folders; one on a file or on blank space does nothing here.
    m_list->onDoubleClick = [this](const platform::ListHit& hit) {
        if (hit.row >= 0 && m_list->IsFileSelected() == 0)
            Command([this] { OnOpen(); });
    };
    m_list->onRightClick = [this](const platform::ListHit& hit, POINT point) {
        Command([this, hit, point] { OnListRightClick(hit, point); });
    };
    // Claims the Return key only when it opens a folder, and reports every other key as not
    // handled.
    m_list->onKey = [this](UINT key) {
        if (key != platform::KEY_RETURN || m_list->IsFileSelected() != 0)
            return false;
        Command([this] { OnOpen(); });
        return true;
    };
    setHandler(platform::DEVICE_CHANGE_MESSAGE, [this](const platform::Message& message) {
        OnDeviceChange(message);
        return LRESULT(0);
    });
}

// The scope ends after command has returned, so notices held during the command are handled with
// its work complete.
void CWriteDesignDlg::Command(const std::function<void()>& command)
{
    const CommandScope scope(*this);
    command();
}

// The first result wins: a later call, for instance from a held notice after a write has closed
// the dialog, changes nothing.
void CWriteDesignDlg::EndDialog(int result)
{
    if (isEnded())
        return;
    m_endResult = result;
    end(result);
}

// owner 0 means this dialog. ReadyForQuickExport and EasyDelete pass their parent instead.
// stringId is 0 for a text put together at run time, which has no string of its own.
int CWriteDesignDlg::ShowBox(UINT stringId, std::u16string text, UINT captionId, platform::MessageIcon icon,
    platform::MessageButtons buttons, HWND owner)
{
    platform::MessageBoxRequest request;
    request.owner = owner ? owner : handle();
    request.stringId = stringId;
    request.text = std::move(text);
    request.caption = platform::loadString(captionId);
    request.icon = icon;
    request.buttons = buttons;
    return platform::showMessageBox(request);
}

// Returning false keeps the dialog from opening: without data or a name, with no place to show, or
// when the machine library does not load.
bool CWriteDesignDlg::onInitDialog()
{
    if (m_data.empty() || m_name.empty())
        return false;
    m_savedDirectory.emplace();
    m_readyCheck->setVisible(m_offerReadyToSew);
    m_list->Init(m_device, m_combo.get(), m_kind, m_machineFlag, false, m_mode);
    m_list->setViewMode(platform::ListViewMode::Icon);
    const bool folderOpen = KeepRememberedFolder();
    // No rows alone is not enough to give up: a remembered folder that is open may simply be
    // empty. With no folder open, no rows means there is no location to write to.
    if (m_list->model().rowCount() == 0 && !folderOpen) {
        ShowHint();
        return false;
    }
    // OnStyle flips the view. For this kind the flip is done once here, since UpdateButtons hides
    // the style button and leaves the user no way to do it.
    if (m_kind == WRITE_KIND_OTHER)
        OnStyle();
    UpdateButtons();
    // The library has to be loaded before the registration for machine notices can be asked of it.
    if (m_machineFlag) {
        if (!LoadUsbLibrary())
            return false;
        m_notification = GetUsbLibrary()->RegisterMachineDeviceNotification(handle());
    }
    m_volumeNotification = platform::registerVolumeNotification(handle());
    CollectDrives();
    m_modeIcon->setPixmap(QPixmap::fromImage(LoadFerrydeskIcon(MODE_ICONS[std::clamp(m_mode, 0, 2)])));
    return true;
}

void CWriteDesignDlg::onDestroy() { m_savedDirectory.reset(); }

// Reopens the folder given to the constructor and tells whether the list now shows it. It first
// checks that the folder is still there; one that is gone, or a machine folder without a device or
// a storage above 0, is forgotten.
bool CWriteDesignDlg::KeepRememberedFolder()
{
    if (m_folder.empty())
        return false;
    const bool machineFolder = m_folder.front() == MACHINE_SEPARATOR;
    const int storage = m_storageInOut ? *m_storageInOut : 0;
    bool stays = false;
    if (machineFolder) {
        const tagMachineLinkExports* library = m_machineFlag && m_device ? GetUsbLibrary() : nullptr;
        if (library && storage > 0) {
            void* block = nullptr;
            int size = 0;
            stays = library->UploadList(m_device, WORD(storage), m_folder.c_str(), &block, &size) == COMM_OK;
            // The listing itself is not used, only its result code tells that the folder exists.
            // The library allocated the block, so the library frees it, also when the code was an
            // error.
            if (block)
                library->GlobalHeapFree(&block);
        }
    } else {
        stays = IsFolderOnDisk(m_folder);
    }
    if (!stays) {
        m_folder.clear();
        return false;
    }
    if (machineFolder) {
        int level = int(PathComponents(m_folder, MACHINE_SEPARATOR).size());
        // The built-in memory's pattern folder is two components deep and its top.
        if (m_kind == WRITE_KIND_STITCH_PATTERN && storage == STORAGE_BUILT_IN)
            level = 1;
        return m_list->ListMachineFolder(WORD(storage), m_folder, level);
    }
    // Levels on a drive count from its mount, which is level 1: with mount /media/stick the folder
    // /media/stick/a/b leaves /a/b below it and gets level 3.
    const std::u16string mount = CFolderListCtrl::GetDrive(m_folder);
    // The min keeps substr from throwing should the mount text be longer than the folder.
    const std::u16string_view below = std::u16string_view(m_folder).substr(std::min(mount.size(), m_folder.size()));
    const int level = 1 + int(PathComponents(below, u'/').size());
    // A count of 0 is an empty folder and still counts as open; only a negative answer is a
    // failure.
    return m_list->ListDiskFolder(m_folder, level, false) >= 0;
}

void CWriteDesignDlg::ShowHint()
{
    const UINT id = HINTS[std::clamp(m_mode, 0, 2)];
    ShowBox(id, platform::loadString(id), IDS_CAPTION_CONFIRM, platform::MessageIcon::Information);
}

// Level 0 is the list of locations, where there is nothing to go up to and nowhere to write. Open
// is switched off each time, and only OnListClick turns it on, for a folder. Call this after
// whatever may change the folder or the selection.
void CWriteDesignDlg::UpdateButtons()
{
    const int level = m_list->GetFolderInfo().level;
    m_open->setEnabled(false);
    m_up->setEnabled(level > 0);
    const bool patternsBuiltIn = m_kind == WRITE_KIND_STITCH_PATTERN && m_list->GetStorage() == STORAGE_BUILT_IN;
    // Levels 1 to 4 allow a new folder, so the deepest one made lies at level 5.
    m_makeFolder->setEnabled(level > 0 && level < FOLDER_DEPTH_LIMIT && !patternsBuiltIn);
    m_send->setEnabled(level > 0);
    m_style->setVisible(m_kind != WRITE_KIND_OTHER);
}

// Asks everything before it writes: the level, the room in the pattern folder, the name and the
// replacing of an existing entry. The dialog closes only when the write gives 1; otherwise it
// stays open for another try.
void CWriteDesignDlg::OnWrite()
{
    if (m_list->GetFolderInfo().level <= 0)
        return;
    // With 29 rows one more still fits and makes 30; with 30 the write is refused.
    if (m_kind == WRITE_KIND_STITCH_PATTERN && m_list->GetStorage() == STORAGE_BUILT_IN
        && m_list->model().rowCount() >= BUILT_IN_STX_LIMIT) {
        ShowBox(IDS_EXCEEDING_MAXIMUM_CS, platform::loadString(IDS_EXCEEDING_MAXIMUM_CS), IDS_CAPTION_CONFIRM,
            platform::MessageIcon::Information);
        return;
    }
    if (const UINT message = CFolderListCtrl::ValidateName(m_name)) {
        ShowBox(message, platform::loadString(message), IDS_CAPTION_CONFIRM, platform::MessageIcon::Warning);
        return;
    }
    // A file replaced on a drive keeps its name as listed, as a file system that ignores case
    // would keep it.
    std::u16string driveName = m_name;
    for (int row = 0; row < m_list->model().rowCount(); ++row) {
        const std::u16string& text = m_list->model().text(row);
        // "rose.svp" meets a row "Rose.SVP". After a yes the drive file is written as "Rose.SVP",
        // while WriteToMachine sends m_name as it stands.
        if (!platform::equalsIgnoringAsciiCase(text, m_name))
            continue;
        if (ShowBox(0, text + platform::loadString(IDS_ALREADY_EXISTS), IDS_CAPTION_SAVE_AS,
                platform::MessageIcon::Warning, platform::MessageButtons::YesNo)
            != platform::ANSWER_YES)
            return;
        driveName = text;
        break;
    }
    platform::WaitCursor wait;
    const int result = m_list->IsOnDisk() ? WriteToDrive(driveName) : WriteToMachine();
    if (result == 1)
        EndDialog(platform::DIALOG_OK);
}

// Gives 1 when the machine took the file and 0 when the dialog should stay open. The folder and
// storage are remembered only after the item went through.
int CWriteDesignDlg::WriteToMachine()
{
    const tagMachineLinkExports* library = GetUsbLibrary();
    if (!library || !m_device)
        return 0;
    const bool readyToSew = m_offerReadyToSew && m_readyToSew != 0;
    if (readyToSew) {
        // Asked before the transfer, so that a machine not ready to open the file is not sent it.
        // A failed query gives no code to show and ends without a box.
        const std::optional<int> status = QueryReadyStatus(*library, m_device);
        if (!status)
            return 0;
        if (*status != 0) {
            ShowCommError(handle(), *status);
            return 0;
        }
    }
    const std::u16string folder = m_list->GetFolderInfo().path;
    const WORD storage = m_list->GetStorage();
    CTransferDialog transfer(m_device, storage, folder.c_str(), COMM_OP_SEND_FILES, this);
    transfer.AddData(m_name.c_str(), m_data.data(), DWORD(m_data.size()));
    if (transfer.DoModal() != platform::DIALOG_OK) {
        const int code = transfer.GetResult();
        // A cancel shows no error and goes on to the item count, since the item may have gone
        // through before the transfer dialog was closed.
        if (code != COMM_OK && code != COMM_CANCELLED) {
            ShowCommError(handle(), code);
            return 0;
        }
    }
    // The item went through only when the transfer kept it.
    if (transfer.GetItemCount() < 1)
        return 0;
    m_folder = folder;
    if (m_storageInOut)
        *m_storageInOut = storage;
    // The file is on the machine by now, so a failed selection is shown but the write still counts
    // as done.
    if (readyToSew) {
        const int selected = library->SelectFile(m_device, storage, JoinMachinePath(folder, m_name).c_str());
        if (selected != COMM_OK)
            ShowCommError(handle(), selected);
    }
    return 1;
}

// name is the spelling already listed when a file is replaced, else m_name. A failure shows the
// system's text with the path and leaves m_folder as it was.
int CWriteDesignDlg::WriteToDrive(const std::u16string& name)
{
    const std::u16string folder = m_list->GetFolderInfo().path;
    const std::u16string path = JoinPcPath(folder, name);
    if (const int error = WriteDriveFile(std::filesystem::path(platform::utf16ToUtf8(path)), m_data)) {
        ShowBox(0, platform::errorText(error) + u"\n" + path, IDS_CAPTION_ERROR, platform::MessageIcon::Warning);
        return 0;
    }
    m_folder = folder;
    return 1;
}

void CWriteDesignDlg::OnRename()
{
    const std::size_t dot = m_name.rfind(u'.');
    if (dot == std::u16string::npos)
        return;
    // Only the base is edited: "Rose.svp" offers "Rose", and an answer of "Lily" gives "Lily.svp".
    // A name without a dot has left above.
    CRenameDlg rename(m_name.substr(0, dot), this);
    if (rename.DoModal() != platform::DIALOG_OK)
        return;
    m_name = rename.GetName() + m_name.substr(dot);
    m_nameLabel->setText(platform::toQString(m_name));
}

void CWriteDesignDlg::OnOpen()
{
    m_list->OpenSelected();
    UpdateButtons();
}

void CWriteDesignDlg::OnUp()
{
    m_list->GoUp();
    UpdateButtons();
}

void CWriteDesignDlg::OnStyle()
{
    // Besides the look this decides whether a click fetches a picture, as FetchThumbnail does
    // nothing in report style.
    m_reportStyle = !m_reportStyle;
    m_list->setViewMode(m_reportStyle ? platform::ListViewMode::Details : platform::ListViewMode::Icon);
    m_style->setIcon(QIcon(QPixmap::fromImage(LoadFerrydeskIcon(m_reportStyle ? IDI_STYLE_DETAILS : IDI_STYLE_ICONS))));
}

void CWriteDesignDlg::OnMakeFolder()
{
    // Tested here as well as in UpdateButtons, because the context menu also leads here.
    if (m_list->GetFolderInfo().level <= 0)
        return;
    if (m_list->IsOnDisk())
        m_list->MakeFolderOnDisk();
    else
        m_list->MakeFolder();
}

void CWriteDesignDlg::OnLocationSelected()
{
    m_list->OnLocationSelected();
    UpdateButtons();
}

void CWriteDesignDlg::OnMenuRename()
{
    // The row comes from the last right click: it is negative when that hit blank space with no
    // single row selected, and it may lie past the end of a list that has become shorter.
    if (m_rememberedItem < 0 || m_rememberedItem >= m_list->model().rowCount())
        return;
    m_list->setFocus();
    m_list->editLabel(m_rememberedItem);
}

// Works on the rows selected once the question is answered. On the machine the list's own methods
// do the work; on a drive the entries are removed here one by one.
void CWriteDesignDlg::OnDelete()
{
    if (ShowBox(IDS_CONFIRM_DELETE, platform::loadString(IDS_CONFIRM_DELETE), IDS_CAPTION_CONFIRM_DELETING,
            platform::MessageIcon::Question, platform::MessageButtons::YesNo)
        != platform::ANSWER_YES)
        return;
    const std::vector<int> rows = m_list->model().selectedRows();
    if (rows.empty())
        return;
    if (!m_list->IsOnDisk()) {
        // Images below FIRST_TYPE_ICON_IMAGE mark folders, as in OnListClick and OnListRightClick.
        // The first selected row decides for the whole selection.
        if (m_list->model().image(rows.front()) < FIRST_TYPE_ICON_IMAGE)
            m_list->DeleteSelectedFolder();
        else
            m_list->DeleteSelectedFiles();
        UpdateButtons();
        return;
    }
    const tagFolderInfo info = m_list->GetFolderInfo();
    for (int row : rows) {
        const std::u16string name = m_list->model().text(row);
        // The first failure ends the loop, and its errno is read before any other call can change
        // it.
        if (!info.DeleteItem(name)) {
            ShowBox(0, platform::errorText(errno), IDS_CAPTION_ERROR, platform::MessageIcon::Information);
            break;
        }
        // A design or pattern may have a side file, which goes with it. The result of that
        // deletion is ignored, as the side file need not exist.
        const std::u16string side = m_kind == WRITE_KIND_OTHER ? std::u16string() : CFolderListCtrl::GetSideFileName(name);
        if (!side.empty())
            info.DeleteItem(side);
    }
    // Listed again only after the loop, since the row numbers must stay valid in it, and also
    // after a failure, so that the list shows what was really removed.
    m_list->ListDiskFolder(info.path, info.level, false);
    UpdateButtons();
}

// A folder only gets Open switched on. A file first has its picture fetched, which may run a
// transfer, and UpdateButtons then switches Open off again.
void CWriteDesignDlg::OnListClick(const platform::ListHit& hit)
{
    if (hit.row < 0) {
        UpdateButtons();
        return;
    }
    if (m_list->model().image(hit.row) < FIRST_TYPE_ICON_IMAGE) {
        m_open->setEnabled(true);
        return;
    }
    FetchThumbnail(hit.row);
    UpdateButtons();
}

void CWriteDesignDlg::FetchThumbnail(int row)
{
    const int image = m_list->model().image(row);
    // An image number from FIXED_IMAGES up is a picture fetched earlier, so a row is not received
    // twice. Pictures are fetched only in icon style and only from a machine.
    if (image >= CMacUsbListCtrl::FIXED_IMAGES || m_reportStyle || m_list->IsOnDisk() || !m_device)
        return;
    const std::u16string name = m_list->model().text(row);
    CTransferDialog transfer(m_device, m_list->GetStorage(), m_list->GetFolderInfo().path.c_str(),
        COMM_OP_RECEIVE_FILES, this);
    transfer.AddName(name.c_str());
    if (transfer.DoModal() != platform::DIALOG_OK) {
        const int code = transfer.GetResult();
        if (code != COMM_OK && code != COMM_CANCELLED)
            ShowCommError(handle(), code);
    }
    if (transfer.GetItemCount() < 1)
        return;
    const std::vector<BYTE> data = transfer.GetItemData(0);
    if (data.empty())
        return;
    int picture = -1;
    if (m_kind == WRITE_KIND_DESIGN) {
        // The bytes come without a path, so the file type is taken from the row's name.
        CEmbFile file(CEmbFile::GetFileType(std::filesystem::path(platform::utf16ToUtf8(name))));
        CEmbData design;
        if (file.ReadMemory(data, design))
            picture = m_list->AddDataThumbnail(&design, image >= FIRST_FILE_IMAGE && image % 2 == 1, FileKindOf(name));
    } else if (m_kind == WRITE_KIND_STITCH_PATTERN) {
        picture = m_list->AddStxDataImage(data.data(), UINT(data.size()));
    }
    // picture is still -1 when the data could not be read or the kind has no picture; the row then
    // keeps its icon.
    if (picture >= 0)
        m_list->setItemImage(row, picture);
}

void CWriteDesignDlg::OnListRightClick(const platform::ListHit& hit, POINT point)
{
    const std::vector<int> selected = m_list->model().selectedRows();
    WriteSelection selection = WriteSelection::None;
    std::u16string folderName;
    // Only a single selected row makes a file or folder menu. With none or several, the menu is
    // the one for no selection, and the row under the pointer is remembered.
    if (selected.size() == 1) {
        m_rememberedItem = selected.front();
        const bool file = m_list->model().image(m_rememberedItem) >= FIRST_TYPE_ICON_IMAGE;
        selection = file ? WriteSelection::File : WriteSelection::Folder;
        if (!file)
            folderName = m_list->model().text(m_rememberedItem);
    } else {
        m_rememberedItem = hit.row;
    }
    const tagWriteMenu menu
        = GetWriteDesignMenu(m_kind, m_list->GetStorage(), m_list->GetFolderInfo().level, selection, folderName);
    if (menu.items.empty())
        return;
    struct tagMenuText {
        UINT command;
        UINT text;
    };
    static constexpr tagMenuText TEXTS[] = {{ID_MACHINE_OPEN, IDS_MENU_OPEN}, {ID_MACHINE_RENAME, IDS_MENU_RENAME},
        {ID_MACHINE_DELETE, IDS_MENU_DELETE}, {ID_MACHINE_MAKE_FOLDER, IDS_MENU_MAKE_FOLDER}};
    platform::ContextMenu popup;
    for (UINT command : menu.items) {
        // Every command GetWriteDesignMenu can put into the menu needs a row in TEXTS, as the row
        // found is used directly.
        const auto text = std::find_if(std::begin(TEXTS), std::end(TEXTS), [command](const tagMenuText& t) { return t.command == command; });
        popup.append(command, platform::loadString(text->text));
        if (std::find(menu.greyed.begin(), menu.greyed.end(), command) != menu.greyed.end())
            popup.setGrayed(command, true);
    }
    // The hit point is relative to the list widget, while the menu is placed in screen
    // coordinates.
    const QPoint screen = m_list->widget().mapToGlobal(QPoint(point.x, point.y));
    switch (platform::showContextMenu(handle(), popup, {screen.x(), screen.y()})) {
    case ID_MACHINE_OPEN: OnOpen(); break;
    case ID_MACHINE_RENAME: OnMenuRename(); break;
    case ID_MACHINE_DELETE: OnDelete(); break;
    case ID_MACHINE_MAKE_FOLDER: OnMakeFolder(); break;
    default: break;
    }
}

// Sorts a notice by its payload and ignores a message with neither kind. Volume ids are kept only
// for arrivals; a removal shows later in the volumes that are left.
void CWriteDesignDlg::OnDeviceChange(const platform::Message& message)
{
    const bool deviceInterface = message.payload.get<platform::DeviceNotice>() != nullptr;
    const auto* volumes = message.payload.get<platform::VolumeNotice>();
    if (!deviceInterface && !volumes)
        return;
    tagHeldNotices notice;
    notice.deviceInterface = deviceInterface;
    notice.volumes = volumes != nullptr;
    if (volumes && message.wParam == platform::DEVICE_ARRIVED)
        notice.arrived = volumes->volumes;
    // Handled at once when idle, but still as a command, so that notices arriving during the
    // handling are held.
    if (m_commandDepth == 0) {
        Command([this, notice] { HandleNotices(notice); });
        return;
    }
    // A transfer may be running in a nested dialog: its worker keeps the device and the
    // command keeps walking the list until it ends.
    if (!m_held)
        m_held = tagHeldNotices {};
    // Several notices become one round of work: arrivals of volumes 3 and 5 during a transfer end
    // in a single HandleNotices with both ids.
    m_held->deviceInterface |= notice.deviceInterface;
    m_held->volumes |= notice.volumes;
    m_held->arrived.insert(m_held->arrived.end(), notice.arrived.begin(), notice.arrived.end());
}

// Leaves m_device alone while its machine answers, else closes it and looks for the machine of
// m_machineId. Does nothing without the machine flag or the library.
void CWriteDesignDlg::Reconnect()
{
    const tagMachineLinkExports* library = GetUsbLibrary();
    if (!m_machineFlag || !library)
        return;
    if (m_device) {
        // A machine of another id answers COMM_UNSUPPORTED_MACHINE and is still there.
        const int type = library->GetMachineType(m_device, nullptr);
        if (type == COMM_OK || type == COMM_UNSUPPORTED_MACHINE)
            return;
        platform::closeDevice(m_device);
        // Cleared at once, so that the closed handle is not closed again by the destructor.
        m_device = 0;
    }
    int state = MACHINE_SCAN_NONE;
    m_device = library->GetConnectedDevice(nullptr, MACHINE_LOCK_INFINITE, &state, m_machineId);
    if (state == MACHINE_SCAN_OTHER)
        ShowBox(IDS_UNSUPPORTED_MACHINE, platform::loadString(IDS_UNSUPPORTED_MACHINE), IDS_CAPTION_CONFIRM,
            platform::MessageIcon::Information);
    // The list was given the old handle in Init, so it must get the new one before HandleNotices
    // refreshes it.
    m_list->SetDevice(m_device);
}

// True when the list is on a disk folder. *volume is then the volume holding that folder, or 0
// when none does, as after the drive was pulled out. When false, *volume is not written, so the
// caller sets it first.
bool CWriteDesignDlg::ShowsDrive(platform::VolumeId* volume) const
{
    if (!m_list->IsOnDisk())
        return false;
    const auto provider = platform::currentVolumeProvider();
    const std::string path = platform::utf16ToUtf8(m_list->GetFolderInfo().path);
    const std::vector<platform::Volume> all = provider ? provider->volumes() : std::vector<platform::Volume>();
    const auto holder = platform::volumeOfPath(all, path);
    *volume = holder ? holder->id : 0;
    return true;
}

void CWriteDesignDlg::CollectDrives()
{
    m_removableDrives.clear();
    const auto provider = platform::currentVolumeProvider();
    if (!provider)
        return;
    // Built anew each time, so a drive that is gone or not ready drops out of the list.
    for (const platform::Volume& volume : provider->volumes()) {
        if (volume.kind == platform::VolumeKind::Removable && provider->isReady(volume))
            m_removableDrives.push_back(volume.id);
    }
}

// Brings the list in line with the devices now present. Reconnect comes first, because the choice
// between refreshing and going back to the locations depends on the list's device.
void CWriteDesignDlg::HandleNotices(const tagHeldNotices& notices)
{
    if (notices.deviceInterface)
        Reconnect();
    const auto provider = platform::currentVolumeProvider();
    bool arrived = false;
    if (provider) {
        for (const platform::Volume& volume : provider->volumes()) {
            // An id from the notice counts only if that volume is still there, removable and ready
            // by the time it is handled.
            const bool named = std::find(notices.arrived.begin(), notices.arrived.end(), volume.id) != notices.arrived.end();
            arrived |= named && volume.kind == platform::VolumeKind::Removable && provider->isReady(volume);
        }
    }
    CollectDrives();
    platform::VolumeId shown = 0;
    const bool onDrive = ShowsDrive(&shown);
    const bool drivePresent = shown != 0
        && std::find(m_removableDrives.begin(), m_removableDrives.end(), shown) != m_removableDrives.end();
    // A machine folder is refreshed while there is a device, and a drive folder while its drive is
    // present. With the shown stick pulled out and nothing new arrived, drivePresent is false and
    // the list falls back to the locations.
    if (m_list->GetFolderInfo().level == 0 || (!onDrive && !m_list->GetDevice()))
        m_list->ShowLocations();
    else if (arrived || !onDrive || drivePresent)
        m_list->Refresh();
    else
        m_list->ShowLocations();
    UpdateButtons();
    // With no location left there is nowhere to write, so the dialog closes as if cancelled.
    if (m_list->model().rowCount() == 0 && m_list->GetFolderInfo().level == 0)
        EndDialog(platform::DIALOG_CANCEL);
}

// The check AutoSend and EasyDelete share. A missing machine and a status other than 0 are shown
// over parent; a failed status query gives false without a box.
bool CWriteDesignDlg::ReadyForQuickExport(HWND parent)
{
    const tagMachineLinkExports* library = GetUsbLibrary();
    if (!m_device || !library) {
        ShowBox(IDS_HINT_MACHINE, platform::loadString(IDS_HINT_MACHINE), IDS_CAPTION_CONFIRM,
            platform::MessageIcon::Information, platform::MessageButtons::Ok, parent);
        return false;
    }
    const std::optional<int> status = QueryReadyStatus(*library, m_device);
    if (!status)
        return false;
    if (*status != 0) {
        ShowCommError(parent, *status);
        return false;
    }
    return true;
}

// Sends the file to the temporary folder and selects it there. Gives 1 only when both worked, else
// -1; the caller's storage and the remembered folder are not changed.
int CWriteDesignDlg::AutoSend(HWND parent)
{
    if (!ReadyForQuickExport(parent))
        return -1;
    CTransferDialog transfer(m_device, STORAGE_BUILT_IN, TEMPORARY_FOLDER, COMM_OP_SEND_FILES, platform::Window::fromHandle(parent));
    transfer.AddData(m_name.c_str(), m_data.data(), DWORD(m_data.size()));
    if (transfer.DoModal() != platform::DIALOG_OK) {
        const int code = transfer.GetResult();
        if (code != COMM_OK && code != COMM_CANCELLED) {
            ShowCommError(parent, code);
            return -1;
        }
    }
    // Selecting a design that was not written would ready an older one.
    if (transfer.GetItemCount() < 1)
        return -1;
    // Used without a test because ReadyForQuickExport has already turned away a missing library.
    const int selected = GetUsbLibrary()->SelectFile(m_device, STORAGE_BUILT_IN, JoinMachinePath(TEMPORARY_FOLDER, m_name).c_str());
    // Here a failed selection makes the whole call fail, unlike in WriteToMachine, although the
    // file has been sent.
    if (selected != COMM_OK) {
        ShowCommError(parent, selected);
        return -1;
    }
    return 1;
}

// Lists the temporary folder first, to tell an empty folder from a failed erase, and then erases
// one design. Gives 1 when it was erased, else -1.
int CWriteDesignDlg::EasyDelete(HWND parent)
{
    if (!ReadyForQuickExport(parent))
        return -1;
    const tagMachineLinkExports* library = GetUsbLibrary();
    void* block = nullptr;
    int size = 0;
    const int listed = library->UploadList(m_device, STORAGE_BUILT_IN, TEMPORARY_FOLDER, &block, &size);
    std::optional<std::vector<tagMachineListItem>> entries;
    if (listed == COMM_OK && block && size > 0)
        entries = ParseMachineFolderList(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(block), std::size_t(size)));
    // Freed before the code is looked at, so that none of the returns below leaves the block
    // allocated.
    if (block)
        library->GlobalHeapFree(&block);
    if (listed != COMM_OK) {
        ShowCommError(parent, listed);
        return -1;
    }
    // A listing that could not be parsed is treated like an empty one, as entries has no value for
    // it.
    if (!entries || entries->empty()) {
        ShowBox(IDS_NOTHING_TO_DELETE, platform::loadString(IDS_NOTHING_TO_DELETE), IDS_CAPTION_CONFIRM,
            platform::MessageIcon::Information, platform::MessageButtons::Ok, parent);
        return -1;
    }
    CTransferDialog transfer(m_device, STORAGE_BUILT_IN, TEMPORARY_FOLDER, COMM_OP_ERASE_FILES, platform::Window::fromHandle(parent));
    // The name erased is the fixed one; the listing only told whether the folder holds anything.
    transfer.AddName(TEMPORARY_DESIGN);
    if (transfer.DoModal() != platform::DIALOG_OK) {
        const int code = transfer.GetResult();
        if (code != COMM_OK && code != COMM_CANCELLED) {
            ShowCommError(parent, code);
            return -1;
        }
    }
    // Erased only when the item went through.
    return transfer.GetItemCount() > 0 ? 1 : -1;
}
