/*
 * Builds the File Manager's window and carries out its commands. CreateControls lays out two
 * mirrored columns, and onInitDialog fills both lists, gives up if the right one is empty and
 * otherwise registers for device and volume notices. Buttons, location boxes and menu items all
 * reach OnCommand, which runs the matching list or transfer call inside Held. UpdateControls then
 * works out from the state of both lists what is enabled. The dialog, the machine list and the
 * transfers share one device handle, so a new one has to go through SetDevice. Button and Static
 * look controls up in maps that CreateControls fills, so it must run first.
 */
#include "manage/DesignManageDlg.h"

#include "desktop/ContextMenu.h"
#include "desktop/MessageBoxes.h"
#include "desktop/QtText.h"
#include "desktop/Strings.h"
#include "manage/ManageControls.h"
#include "manage/ManageMenus.h"
#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"
#include "resource/FerrydeskPictures.h"
#include "resource/FerrydeskStrings.h"
#include "system/DeviceInterface.h"
#include "system/DeviceNotifier.h"
#include "system/Utf16.h"
#include "system/VolumeNotifier.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <string>

namespace {

// CONNECT_NOTICES puts these in transfer mode order, not in number order: mode 0 shows 13513, mode
// 1 shows 13514 and mode 2 shows 13512.
constexpr UINT IDS_CONNECT_DRIVE = 13513;
constexpr UINT IDS_CONNECT_MACHINE = 13514;
constexpr UINT IDS_CONNECT_EITHER = 13512;

// Where the controls stand, in pixels.
constexpr int MARGIN = 10;
constexpr int COLUMN_WIDTH = 335;
// 707 - 10 - 335 = 362. The left column ends at 345, which leaves 17 pixels between the two.
constexpr int RIGHT_COLUMN = CDesignManageDlg::WIDTH - MARGIN - COLUMN_WIDTH;
constexpr int PICTURE_TOP = 10;
constexpr int COMBO_LEFT = 42;
constexpr int COMBO_TOP = 14;
constexpr int COMBO_HEIGHT = 24;
constexpr int TOOL_TOP = 50;
constexpr int TOOL_SIDE = 40;
// Leaves 4 pixels between buttons. Five of them end at 4 * 44 + 40 = 216 from the column's edge,
// well before the check picture at 285; a seventh would run into it.
constexpr int TOOL_STEP = 44;
constexpr int CHECK_PICTURE_LEFT = 285;
// The check picture is 16 wide and ends at 301, so the counter starts 2 pixels after it and has
// 335 - 303 = 32 pixels for its text.
constexpr int COUNTER_LEFT = 303;
constexpr int LIST_TOP = 96;
constexpr int LIST_HEIGHT = 220;
// The lists end at 96 + 220 = 316, and these buttons end at 324 + 40 = 364, just inside the height
// of 371.
constexpr int TRANSFER_TOP = 324;
constexpr int TRANSFER_WIDTH = 46;
constexpr int BOTTOM_TOP = 334;
constexpr int BOTTOM_WIDTH = 90;
constexpr int BOTTOM_HEIGHT = 26;

// The tool buttons of a column, left to right.
struct tagToolButton {
    UINT pcId;
    UINT machineId;
    UINT text;
    UINT icon;
};

// CreateControls and LoadButtonIcons both walk this table, so a tool added here gets its button
// and icon on both sides. What it does and when it is enabled still has to be added to OnCommand
// and UpdateControls.
constexpr tagToolButton TOOL_BUTTONS[] = {
    {CDesignManageDlg::IDC_PC_UP, CDesignManageDlg::IDC_MACHINE_UP, IDS_MANAGE_UP, IDI_UP},
    {CDesignManageDlg::IDC_PC_OPEN, CDesignManageDlg::IDC_MACHINE_OPEN, IDS_MANAGE_OPEN, IDI_OPEN},
    {CDesignManageDlg::IDC_PC_MAKE_FOLDER, CDesignManageDlg::IDC_MACHINE_MAKE_FOLDER, IDS_MANAGE_MAKE_FOLDER,
        IDI_MAKE_FOLDER},
    {CDesignManageDlg::IDC_PC_DELETE, CDesignManageDlg::IDC_MACHINE_DELETE, IDS_MANAGE_DELETE, IDI_DELETE},
    {CDesignManageDlg::IDC_PC_STYLE, CDesignManageDlg::IDC_MACHINE_STYLE, IDS_MANAGE_STYLE, IDI_STYLE_ICONS},
};

// The connection picture and the notice of an empty right side, by transfer mode.
constexpr UINT CONNECTION_ICONS[] = {IDI_FLASH_DRIVE, IDI_MACHINE, IDI_MACHINE_AND_DRIVE};
// Indexed, like CONNECTION_ICONS, by a mode clamped to 0..2, so both tables need exactly these
// three entries in the same order.
constexpr UINT CONNECT_NOTICES[] = {IDS_CONNECT_DRIVE, IDS_CONNECT_MACHINE, IDS_CONNECT_EITHER};

QString Text(UINT id) { return platform::toQString(platform::loadString(id)); }

QIcon Icon(UINT id) { return QIcon(QPixmap::fromImage(LoadFerrydeskIcon(id))); }

// The leading space sets the number off from the check picture: 7 becomes " 7".
std::u16string Counter(int count) { return u" " + platform::utf8ToUtf16(std::to_string(count)); }

} // namespace

// An invalid handle is stored as 0, so that a plain test of m_device tells whether there is a
// device. m_transfers keeps company with both lists, so it has to stay declared after them: it is
// then built after them and destroyed before them.
CDesignManageDlg::CDesignManageDlg(HANDLE device, int listMode, bool usesMachineLink, platform::Window* parent,
    int transferMode, bool nameMode, BYTE machineId)
    : platform::DialogWindow(parent)
    , m_device(device == INVALID_HANDLE_VALUE ? 0 : device)
    , m_listMode(listMode)
    , m_usesMachineLink(usesMachineLink)
    , m_transferMode(transferMode)
    , m_nameMode(nameMode)
    , m_machineId(machineId)
    , m_pcList(this)
    , m_pcCombo(this)
    , m_machineList(this)
    , m_machineCombo(this)
    , m_transfers(m_pcList, m_machineList, this)
{
    QWidget& dialog = widget();
    dialog.setObjectName(QString::number(IDD));
    dialog.setWindowTitle(Text(IDS_MANAGE_TITLE));
    dialog.setFixedSize(WIDTH, HEIGHT);
    CreateControls();
    m_transfers.SetDevice(m_device);
    m_transfers.SetCountChanged([this] { UpdateControls(); });
    // The lists are handed Held itself, so that what they run through it also keeps notices
    // waiting. OnCommand enters Held on its own; the click and menu handlers do not, which is why
    // only those are wrapped below.
    const auto hold = [this](const std::function<void()>& action) { Held(action); };
    m_pcList.hold = hold;
    m_pcList.onClick = [this] { Held([this] { OnPcClick(); }); };
    m_pcList.onOpen = [this] { OnCommand(ID_PC_OPEN); };
    m_pcList.onMenu = [this](POINT screen) { Held([this, screen] { OnPcMenu(screen); }); };
    m_machineList.hold = hold;
    m_machineList.onClick = [this] { Held([this] { OnMachineClick(); }); };
    // Sends the menu's command, not the button's: OnCommand opens the row for it only if a folder
    // is selected, so opening a machine file from the list does nothing.
    m_machineList.onOpen = [this] { OnCommand(ID_MACHINE_OPEN); };
    m_machineList.onMenu = [this](POINT screen) { Held([this, screen] { OnMachineMenu(screen); }); };
    m_pcCombo.setOnChanged([this](int) { OnCommand(IDC_PC_LOCATION); });
    m_machineCombo.setOnChanged([this](int) { OnCommand(IDC_MACHINE_LOCATION); });
    setHandler(platform::DEVICE_CHANGE_MESSAGE, [this](const platform::Message& message) {
        OnDeviceChange(message);
        return 0;
    });
}

// Notices are unregistered before the device is closed. m_device is whatever handle SetDevice
// stored last, which after a reconnect need not be the one the constructor was given. Both
// registrations are still 0 if onInitDialog gave up early, hence the tests.
CDesignManageDlg::~CDesignManageDlg()
{
    if (m_deviceNotification)
        platform::unregisterDeviceNotification(m_deviceNotification);
    if (m_volumeNotification)
        platform::unregisterVolumeNotification(m_volumeNotification);
    if (m_device)
        platform::closeDevice(m_device);
    m_startDirectory.reset();
}

void CDesignManageDlg::CreateControls()
{
    for (const bool machineSide : {false, true}) {
        const int left = machineSide ? RIGHT_COLUMN : MARGIN;
        // The PC's picture has no control id, so Static cannot find it; its pointer is kept in
        // m_pcPicture for onInitDialog.
        QLabel* picture = AddStatic(machineSide ? IDC_CONNECTION : 0, left, PICTURE_TOP, ICON_SIZE, ICON_SIZE);
        if (!machineSide)
            m_pcPicture = picture;
        platform::ComboBox& combo = machineSide ? m_machineCombo : m_pcCombo;
        combo.widget().setObjectName(QString::number(machineSide ? IDC_MACHINE_LOCATION : IDC_PC_LOCATION));
        combo.widget().setGeometry(left + COMBO_LEFT, COMBO_TOP, COLUMN_WIDTH - COMBO_LEFT, COMBO_HEIGHT);
        int x = left;
        for (const tagToolButton& tool : TOOL_BUTTONS) {
            AddButton(machineSide ? tool.machineId : tool.pcId, tool.text, x, TOOL_TOP, TOOL_SIDE, TOOL_SIDE);
            x += TOOL_STEP;
        }
        QLabel* check = AddStatic(machineSide ? IDC_MACHINE_CHECK_PICTURE : IDC_PC_CHECK_PICTURE,
            left + CHECK_PICTURE_LEFT, TOOL_TOP + 12, 16, 16);
        check->setPixmap(QPixmap::fromImage(LoadFerrydeskBitmap(IDB_CHECKED)));
        QLabel* counter = AddStatic(machineSide ? IDC_MACHINE_COUNTER : IDC_PC_COUNTER, left + COUNTER_LEFT,
            TOOL_TOP + 10, COLUMN_WIDTH - COUNTER_LEFT, 20);
        counter->setText(platform::toQString(Counter(0)));
        // The two lists are of unrelated list classes, so one branch is cast to the common base to
        // give the conditional expression a single type.
        platform::ListView& list = machineSide ? static_cast<platform::ListView&>(m_machineList) : m_pcList;
        list.widget().setObjectName(QString::number(machineSide ? IDC_MACHINE_LIST : IDC_PC_LIST));
        list.widget().setGeometry(left, LIST_TOP, COLUMN_WIDTH, LIST_HEIGHT);
        list.setSingleSelection(true);
        list.setLabelEditing(true);
        // Must agree with m_pcView and m_machineView, which start as false: ToggleStyle flips
        // those flags and does not ask the list for its mode.
        list.setViewMode(platform::ListViewMode::Icon);
    }
    // 707 / 2 = 353, so Send covers 304 to 350 and Receive 356 to 402, 6 pixels apart around the
    // middle.
    const int middle = WIDTH / 2;
    AddButton(IDC_SEND, IDS_MANAGE_SEND, middle - TRANSFER_WIDTH - 3, TRANSFER_TOP, TRANSFER_WIDTH, TOOL_SIDE);
    AddButton(IDC_RECEIVE, IDS_MANAGE_RECEIVE, middle + 3, TRANSFER_TOP, TRANSFER_WIDTH, TOOL_SIDE);
    // Stays hidden unless onInitDialog shows it for m_nameMode.
    AddButton(IDC_BUTTON1, IDS_MANAGE_BUTTON1, MARGIN, BOTTOM_TOP, BOTTOM_WIDTH, BOTTOM_HEIGHT)->hide();
    // The default button, never shown: a dialog window has no default button, so Enter goes to
    // the focused control (a list opens its folder, a button presses nothing).
    AddButton(platform::DIALOG_OK, IDS_MANAGE_OK, WIDTH - 2 * (MARGIN + BOTTOM_WIDTH), BOTTOM_TOP, BOTTOM_WIDTH,
        BOTTOM_HEIGHT)
        ->hide();
    AddButton(platform::DIALOG_CANCEL, IDS_MANAGE_CLOSE, WIDTH - MARGIN - BOTTOM_WIDTH, BOTTOM_TOP, BOTTOM_WIDTH,
        BOTTOM_HEIGHT);
}

// The button belongs to the dialog's widget, and m_buttons only refers to it. Its click arrives in
// OnCommand under the same id, so an id without a case there makes a button that does nothing.
QPushButton* CDesignManageDlg::AddButton(UINT id, UINT text, int x, int y, int width, int height)
{
    auto* button = new QPushButton(&widget());
    button->setObjectName(QString::number(id));
    button->setGeometry(x, y, width, height);
    button->setAutoDefault(false);
    // A mouse click leaves the focus where it was, for instance in a list; the Tab key can still
    // reach the button.
    button->setFocusPolicy(Qt::TabFocus);
    m_buttons[id] = button;
    // Every id except these three counts as an image button, so a new button with a visible text
    // has to be added here.
    const bool image = id != IDC_BUTTON1 && id != platform::DIALOG_OK && id != platform::DIALOG_CANCEL;
    // An image button shows its icon alone; its text names it.
    if (image) {
        button->setToolTip(Text(text));
        button->setAccessibleName(Text(text));
        button->setIconSize(QSize(ICON_SIZE, ICON_SIZE));
    } else {
        button->setText(Text(text));
    }
    QObject::connect(button, &QPushButton::clicked, [this, id] { OnCommand(id); });
    return button;
}

// Id 0 makes a label without a name that Static cannot find; the caller must keep the pointer
// itself.
QLabel* CDesignManageDlg::AddStatic(UINT id, int x, int y, int width, int height)
{
    auto* label = new QLabel(&widget());
    if (id != 0) {
        label->setObjectName(QString::number(id));
        m_statics[id] = label;
    }
    label->setGeometry(x, y, width, height);
    return label;
}

// Callers here use the result without a null test, so they may pass only ids that CreateControls
// has added.
QPushButton* CDesignManageDlg::Button(UINT id) const
{
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second;
}

QLabel* CDesignManageDlg::Static(UINT id) const
{
    const auto found = m_statics.find(id);
    return found == m_statics.end() ? nullptr : found->second;
}

// Gives both style buttons the icon view's picture, so it has to run before any ToggleStyle, whose
// picture it would otherwise overwrite.
void CDesignManageDlg::LoadButtonIcons()
{
    Button(IDC_SEND)->setIcon(Icon(IDI_SEND));
    Button(IDC_RECEIVE)->setIcon(Icon(IDI_RECEIVE));
    for (const tagToolButton& tool : TOOL_BUTTONS) {
        Button(tool.pcId)->setIcon(Icon(tool.icon));
        Button(tool.machineId)->setIcon(Icon(tool.icon));
    }
}

// Has to come before the dialog opens to have full effect: onInitDialog picks the library for the
// device notices once. FetchThumbnail passes the same exports to its own transfer dialog.
void CDesignManageDlg::SetExports(const tagMachineLinkExports* exports)
{
    m_exports = exports;
    m_transfers.SetExports(exports);
}

// May be null when no exports were set and no library is bound, so callers test the result.
const tagMachineLinkExports* CDesignManageDlg::Exports() const { return m_exports ? m_exports : GetUsbLibrary(); }

// Keeps the three holders of the handle in step; a list or transfer left with the old one would go
// on using it after a reconnect. Nothing is closed here.
void CDesignManageDlg::SetDevice(HANDLE device)
{
    m_device = device;
    m_machineList.SetDevice(device);
    m_transfers.SetDevice(device);
}

// Returns false when the right list comes up empty, after telling the user what to connect. That
// happens before any notice is registered, so the destructor then has only the device to close.
bool CDesignManageDlg::onInitDialog()
{
    m_startDirectory.emplace();
    LoadButtonIcons();
    m_pcList.Init(&m_pcCombo, m_listMode);
    m_machineList.Init(m_device, &m_machineCombo, m_listMode, m_usesMachineLink, true, m_transferMode);
    // Keeps the index inside the two three-entry tables: -1 becomes 0 and 5 becomes 2. The list
    // above still gets the mode as it was given.
    const std::size_t mode = std::size_t(std::clamp(m_transferMode, 0, 2));
    if (m_machineList.model().rowCount() == 0) {
        platform::showStringMessage(
            handle(), CONNECT_NOTICES[mode], IDS_CAPTION_CONFIRM, platform::MessageIcon::Information);
        return false;
    }
    // Both views start as icons, so one toggle each puts them in the details view and changes the
    // button pictures to match.
    if (m_listMode == LIST_MODE_ORD) {
        ToggleStyle(false);
        ToggleStyle(true);
    }
    UpdateControls();
    Button(IDC_BUTTON1)->setVisible(m_nameMode);
    m_volumeNotification = platform::registerVolumeNotification(handle());
    const tagMachineLinkExports* library = nullptr;
    // Exports that were set earlier are used as they are, without loading the library; otherwise
    // it must load before Exports can return it.
    if (m_usesMachineLink && (m_exports || LoadUsbLibrary()))
        library = Exports();
    // The library may lack this entry point. The dialog then opens all the same, just without
    // device notices.
    if (library && library->RegisterMachineDeviceNotification)
        m_deviceNotification = library->RegisterMachineDeviceNotification(handle());
    m_pcPicture->setPixmap(QPixmap::fromImage(LoadFerrydeskIcon(IDI_PC)));
    Static(IDC_CONNECTION)->setPixmap(QPixmap::fromImage(LoadFerrydeskIcon(CONNECTION_ICONS[mode])));
    return true;
}

// Takes a fresh snapshot of both lists and lets GetManageControls decide, so it can be called
// after any change and in any number. Call it whenever a check, a folder or the storage changes,
// or the buttons and counters go stale.
void CDesignManageDlg::UpdateControls()
{
    const tagFolderInfo pc = m_pcList.GetFolderInfo();
    const tagFolderInfo machine = m_machineList.GetFolderInfo();
    tagManageListState state;
    state.listMode = m_listMode;
    state.pcLevel = pc.level;
    state.pcLocationKind = pc.locationKind;
    state.pcChecked = m_pcList.GetCheckedCount();
    state.machineLevel = machine.level;
    state.machineLocationKind = machine.locationKind;
    state.machineChecked = m_machineList.GetCheckedCount();
    state.storage = m_machineList.GetStorage();
    state.machinePath = machine.path;
    const tagManageControls c = GetManageControls(state);
    // Both Open buttons are switched off each time. Only a click on a folder turns one on again,
    // so that path must not end in a call to this method.
    const std::pair<UINT, bool> enabled[] = {
        {IDC_PC_OPEN, false},
        {IDC_MACHINE_OPEN, false},
        {IDC_PC_UP, c.pcUp},
        {IDC_PC_MAKE_FOLDER, c.pcMakeFolder},
        {IDC_MACHINE_UP, c.machineUp},
        {IDC_MACHINE_MAKE_FOLDER, c.machineMakeFolder},
        {IDC_SEND, c.send},
        {IDC_PC_DELETE, c.pcDelete},
        {IDC_RECEIVE, c.receive},
        {IDC_MACHINE_DELETE, c.machineDelete},
    };
    for (const auto& [id, on] : enabled)
        Button(id)->setEnabled(on);
    Button(IDC_PC_STYLE)->setVisible(c.styleShown);
    Button(IDC_MACHINE_STYLE)->setVisible(c.styleShown);
    Static(IDC_PC_COUNTER)->setText(platform::toQString(Counter(state.pcChecked)));
    Static(IDC_MACHINE_COUNTER)->setText(platform::toQString(Counter(state.machineChecked)));
}

// Flips the side's flag through the reference first, then sets view and picture from the new
// value: from false, the list goes to details and the button gets IDI_STYLE_DETAILS.
void CDesignManageDlg::ToggleStyle(bool machineSide)
{
    bool& details = machineSide ? m_machineView : m_pcView;
    details = !details;
    platform::ListView& list = machineSide ? static_cast<platform::ListView&>(m_machineList) : m_pcList;
    list.setViewMode(details ? platform::ListViewMode::Details : platform::ListViewMode::Icon);
    const UINT icon = details ? IDI_STYLE_DETAILS : IDI_STYLE_ICONS;
    Button(machineSide ? IDC_MACHINE_STYLE : IDC_PC_STYLE)->setIcon(Icon(icon));
}

// Cases that break end in UpdateControls; cases that return either update the controls themselves,
// when something ran, or leave them as they are. The whole switch runs inside Held, so a notice
// that comes in during a transfer waits until the command is over.
void CDesignManageDlg::OnCommand(UINT id)
{
    Held([this, id] {
        switch (id) {
        case IDC_SEND: OnSend(); break;
        case IDC_RECEIVE: OnReceive(); break;
        case IDC_PC_OPEN:
        case ID_PC_OPEN: m_pcList.OpenSelected(); break;
        case IDC_MACHINE_OPEN: OnMachineOpen(); break;
        // Unlike the button's command above, this one first checks that the selected row is a
        // folder.
        case ID_MACHINE_OPEN:
            if (m_machineList.IsFileSelected() == 0)
                OnMachineOpen();
            break;
        case IDC_PC_UP: m_pcList.GoUp(); break;
        case IDC_MACHINE_UP: m_machineList.GoUp(); break;
        case IDC_PC_STYLE:
        case IDC_MACHINE_STYLE: ToggleStyle(id == IDC_MACHINE_STYLE); return;
        // A false result means there is nothing to show anew, so the controls are left alone.
        case IDC_PC_DELETE:
            if (m_pcList.DeleteCheckedOnDisk())
                UpdateControls();
            return;
        case IDC_MACHINE_DELETE: OnMachineDelete(); return;
        case IDC_PC_MAKE_FOLDER:
        case ID_PC_MAKE_FOLDER: m_pcList.MakeFolderOnDisk(); return;
        case IDC_MACHINE_MAKE_FOLDER:
        case ID_MACHINE_MAKE_FOLDER: OnMachineMakeFolder(); return;
        case IDC_PC_LOCATION: m_pcList.OnLocationSelected(); break;
        case IDC_MACHINE_LOCATION: m_machineList.OnLocationSelected(); break;
        // m_menuItem is one field for both lists, set by OnPcMenu or OnMachineMenu just before the
        // command is sent. It therefore holds the right row only when the command comes from that
        // menu.
        case ID_PC_RENAME:
        case ID_MACHINE_RENAME: {
            platform::ListView& list
                = id == ID_MACHINE_RENAME ? static_cast<platform::ListView&>(m_machineList) : m_pcList;
            list.setFocus();
            list.editLabel(m_menuItem);
            return;
        }
        case ID_PC_DELETE: DeletePcSelected(); return;
        case ID_MACHINE_DELETE: DeleteMachineSelected(); return;
        case ID_PC_CHECK_ALL: m_pcList.CheckAll(); break;
        case ID_PC_UNCHECK_ALL: m_pcList.UncheckAll(); break;
        case ID_MACHINE_CHECK_ALL: m_machineList.CheckAll(); break;
        case ID_MACHINE_UNCHECK_ALL: m_machineList.UncheckAll(); break;
        case IDC_BUTTON1: OnButton1(); return;
        // Returns at once so that an ended dialog is not updated; Held drops its waiting notices
        // in that case too.
        case platform::DIALOG_CANCEL: end(platform::DIALOG_CANCEL); return;
        // The hidden OK button lands here, so pressing it does not close the dialog.
        default: return;
        }
        UpdateControls();
    });
}

// The right side decides the route: a folder on disk means a copy to the drive, anything else a
// transfer to the machine. At level 0 nothing is sent, except in the stitch pattern mode.
void CDesignManageDlg::OnSend()
{
    const bool toDrive = m_machineList.IsOnDisk();
    if (m_listMode != LIST_MODE_STITCH_PATTERNS && m_machineList.GetFolderInfo().level == 0)
        return;
    const int done = toDrive ? m_transfers.SendToDrive() : m_transfers.SendToMachine();
    // The checks are cleared only on a result of 1; after any other result they stay, so the same
    // files can be sent again.
    if (done == 1)
        m_pcList.UncheckAll();
}

// The mirror of OnSend, but without its level test: the source is the right list, so that is where
// the checks are cleared.
void CDesignManageDlg::OnReceive()
{
    const int done = m_machineList.IsOnDisk() ? m_transfers.ReceiveFromDrive() : m_transfers.ReceiveFromMachine();
    if (done == 1)
        m_machineList.UncheckAll();
}

void CDesignManageDlg::OnMachineOpen()
{
    m_machineList.OpenSelected();
    m_machineList.Refresh();
}

// Each side has its own delete, and both tell whether they ran.
void CDesignManageDlg::OnMachineDelete()
{
    const bool ran = m_machineList.IsOnDisk() ? m_machineList.DeleteCheckedOnDisk() : m_machineList.DeleteChecked();
    if (ran)
        UpdateControls();
}

void CDesignManageDlg::OnMachineMakeFolder()
{
    if (m_machineList.IsOnDisk())
        m_machineList.MakeFolderOnDisk();
    else
        m_machineList.MakeFolder();
}

// Lists one fixed folder of the built-in storage on the right side. The storage is remembered
// first, so that a failed listing can return the list to where it was.
void CDesignManageDlg::OnButton1()
{
    const WORD previous = m_machineList.GetStorage();
    if (!m_machineList.ListMachineFolder(STORAGE_BUILT_IN, u"\\EMB\\(TempSave)", 2)) {
        m_machineList.SetStorage(previous);
        m_machineList.Refresh();
    }
    m_machineList.Refresh();
    UpdateControls();
}
