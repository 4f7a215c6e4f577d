/*
 * Builds the main window in two stages and takes it down again. The constructor makes the ribbon
 * model, panes and edit view and ties them to the document and its template; OnCreate then adds
 * the bars, docks the panes, and starts the pipe server, the USB manager and the listeners that
 * carry command states to the ribbon. After that the code mostly passes calls on to the edit view,
 * the panes, the ribbon or the application. DestroyWindow stores the docking state and stops the
 * services, and the destructor calls it before it unhooks the window from the longer-lived
 * application, document and template.
 */
#include "frame/MainFrame.h"

#include "AppCommands.h"
#include "AppMessages.h"
#include "desktop/DocumentApplication.h"
#include "desktop/DocumentTemplate.h"
#include "desktop/RecentFileList.h"
#include "desktop/RibbonBar.h"
#include "desktop/Settings.h"
#include "desktop/StatusBarWidget.h"
#include "desktop/Strings.h"
#include "document/HemlarkDoc.h"
#include "lists/DesignListPane.h"
#include "model/exchange/InputPipe.h"
#include "monogram/EmbLetter.h"
#include "monogram/LetterHost.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"
#include "system/DeviceNotifier.h"
#include "system/MessageWindow.h"
#include "system/VolumeNotifier.h"
#include "usb/UsbManager.h"
#include "view/HemlarkView.h"

#include <QMainWindow>

namespace {

// The panes' docking state in the profile.
constexpr char16_t WORKSPACE_KEY[] = u"software\\sorvel\\Tavelnor\\Workspace";
constexpr char16_t VALUE_DOCK_STATE[] = u"DockState";
constexpr int DESIGN_LIST_WIDTH = 250;
constexpr int DESIGN_LIST_HEIGHT = 500;
constexpr int FOLDERS_WIDTH = 200;
constexpr int FOLDERS_HEIGHT = 200;
constexpr int MONOGRAM_WIDTH = 400;
constexpr int MONOGRAM_HEIGHT = 130; // the pane's template with its letter control

} // namespace

// Members are initialized in the order the class declares them, so the letter host and the ribbon
// must stay declared before the Monogram pane, which takes references to both. The Folders pane
// gets a function rather than a value because the USB manager is only fetched later, in OnCreate;
// until then the function answers false.
CMainFrame::CMainFrame(CHemlarkApp& app, CHemlarkDoc& document, platform::DocumentTemplate& documentTemplate)
    : platform::FrameWindow(platform::loadString(IDS_APP_TITLE))
    , m_app(app)
    , m_document(document)
    , m_template(documentTemplate)
    , m_ribbon(app)
    , m_letterHost(MakeLetterHost())
    , m_monogramPane(std::make_unique<CMonogramPane>(*m_letterHost, m_ribbon, this))
    , m_foldersPane(this, [] { return g_UsbManager && g_UsbManager->HasDevice(); })
    , m_designListPane(std::make_unique<CDesignListPane>(this, this))
    , m_editView(std::make_unique<CHemlarkView>(document, this))
    , m_look(ReadApplicationLook(app.GetSettings()))
{
    setMinimumSize(MIN_TRACK_WIDTH, MIN_TRACK_HEIGHT);
    m_monogramText = m_monogramPane->GetLetter().handle();
    m_editView->setWindowId(FIRST_PANE_ID);
    addView(*m_editView);
    m_template.setFrame(this);
    m_document.SetFrame(this);
    m_template.setActiveView(m_editView.get());
    // The listener holds this frame's pointer, so the destructor has to replace it with an empty
    // one while the document lives on.
    m_document.setTitleListener([this] { setDocumentTitle(m_document.title()); });
    setHandler(platform::DEVICE_CHANGE_MESSAGE, [this](const platform::Message& message) {
        OnDeviceChange(message);
        return 0;
    });
    RegisterCommands();
}

// The shutdown runs first, while the panes and views it uses still exist; member destruction only
// begins after this body. If DestroyWindow has already run, the call returns at once.
CMainFrame::~CMainFrame()
{
    DestroyWindow();
    // These listeners capture this frame, and a state round after its end would call into freed
    // memory.
    for (int token : m_stateListeners) {
        if (platform::DocumentApplication* application = m_app.GetDocumentApplication())
            application->removeStateListener(token);
    }
    // The bars show models that go before the window does.
    delete m_ribbonBar;
    delete m_statusBarWidget;
    // The document and the template are held by reference and not owned, so each must forget the
    // frame and the edit view.
    m_document.setTitleListener({});
    m_document.SetFrame(nullptr);
    m_template.setActiveView(nullptr);
    m_template.setFrame(nullptr);
}

bool CMainFrame::OnCreate()
{
    m_ribbon.InitRibbon();
    m_ribbonBar = new platform::RibbonBar(m_ribbon);
    setTopBar(m_ribbonBar);
    m_statusBarWidget = new platform::StatusBarWidget(m_statusBar);
    setBottomBar(m_statusBarWidget);
    CreateStatusPanes();
    UpdateHoopPane();
    OnApplicationLook(m_look);
    // A failure from here on leaves m_created false, which tells DestroyWindow to leave the stored
    // docking state alone.
    if (!CreatePanes())
        return false;
    // Comes after the stored docking state is restored, so the Design List shows at start-up even
    // if it was hidden when that state was saved.
    ShowDesignList(true);
    StartPipeServer();
    // StartPipeServer returns nothing, so a failed start is read from the pipe itself. Unlike a
    // missing USB manager, it ends start-up.
    if (!g_InputPipe.IsStarted())
        return false;
    StartUsbManager();
    m_volumeNotification = platform::registerVolumeNotification(handle());
    m_ribbon.quickAccess().clear();
    // Needs InitRibbon to have run, since it asks the ribbon for its command ids.
    ListenToCommandStates();
    m_created = true;
    return true;
}

bool CMainFrame::CreatePanes()
{
    addDockPane(*m_monogramPane, ID_PANE_MONOGRAM, platform::DockSide::Top, MONOGRAM_WIDTH, MONOGRAM_HEIGHT,
        {true, false, true});
    addDockPane(*m_designListPane, ID_PANE_DESIGN_LIST, platform::DockSide::Right, DESIGN_LIST_WIDTH,
        DESIGN_LIST_HEIGHT, {true, false, true});
    if (!m_foldersPane.Create())
        return false;
    m_foldersPane.SetFrameWindow(handle());
    addDockPane(m_foldersPane, ID_PANE_FOLDERS, platform::DockSide::Left, FOLDERS_WIDTH, FOLDERS_HEIGHT,
        {false, false, true});
    // The Monogram pane shows on the monogram commands; the design-select screen shows the
    // Folders pane.
    showDockPane(*m_monogramPane, false);
    showDockPane(m_foldersPane, false);
    // Restored once all three panes are added, so the stored layout can replace the default sides,
    // sizes and visibility set above. Without a stored value those defaults stand.
    if (const auto state = m_app.GetSettings().bytes(WORKSPACE_KEY, VALUE_DOCK_STATE))
        restoreDockState(*state);
    return true;
}

void CMainFrame::StartPipeServer()
{
    // A pipe that already runs is kept and only its owner changes. The owner is set before serving
    // begins, so that this window is the one in place when data arrives.
    if (!g_InputPipe.IsStarted() && !g_InputPipe.Start())
        return;
    if (g_InputPipe.GetOwner() != handle())
        g_InputPipe.SetOwner(handle());
    g_InputPipe.StartServing();
}

void CMainFrame::StartUsbManager()
{
    CUsbManager* manager = CUsbManager::GetInstance();
    // Without the manager the user gets a warning and the frame carries on; later uses of
    // g_UsbManager in this class test it for null.
    if (!manager) {
        ShowStringMessage(handle(), IDS_CORDHATCH_MISSING, IDS_WARNING, platform::MessageIcon::Warning);
        return;
    }
    manager->SetFrame(handle());
    manager->RegisterNotification();
    // The id first: the connect looks for the machine of this type.
    manager->SetMachineId(m_app.GetMachineDeviceId());
    manager->SetOwnerAndConnect(0);
}

void CMainFrame::DestroyWindow()
{
    if (m_closing)
        return;
    // Set before any of the steps below, so a second call, such as the destructor's after an
    // earlier close, does nothing.
    m_closing = true;
    if (m_created) {
        platform::Settings& settings = m_app.GetSettings();
        // Both steps must precede dockState(): the Folders pane prepares itself, and the Monogram
        // pane is hidden so that it is not stored as visible.
        m_foldersPane.PrepareSaveState();
        HideMonogramPane();
        settings.createKey(WORKSPACE_KEY);
        settings.setBytes(WORKSPACE_KEY, VALUE_DOCK_STATE, dockState());
    }
    if (m_volumeNotification) {
        platform::unregisterVolumeNotification(m_volumeNotification);
        m_volumeNotification = 0;
    }
    // Before the manager goes, so that it still tells the machine.
    EndExchangeChain();
    CUsbManager::Destroy();
    // The pipe is stopped only after a complete start-up, the same condition under which the
    // docking state is saved.
    if (m_created)
        g_InputPipe.Stop();
    ShowTransferBusy(false);
    m_statusBar.removeAll();
}

bool CMainFrame::OnClose()
{
    // On the select screen the answer is false in every case. The switch back to the edit view
    // happens only when view 1 is shown and no print preview is up; otherwise the close box has no
    // effect.
    if (!m_selectScreen)
        return m_document.saveModified();
    if (!IsPrintPreview() && m_app.GetShownView() == 1)
        m_app.ShowEditView();
    return false;
}

void CMainFrame::OnDeviceChange(const platform::Message& message)
{
    if (message.wParam != platform::DEVICE_ARRIVED && message.wParam != platform::DEVICE_REMOVED)
        return;
    const HWND view = ActiveViewWindow();
    // The payload's type tells the two notices apart. A volume change is posted to the active
    // view, so it is handled after this call returns, and it is dropped when no view is active.
    if (message.payload.get<platform::VolumeNotice>()) {
        if (view)
            platform::postMessage(view, platform::Message(WM_DEVICES_CHANGED, 2, 0));
        return;
    }
    // The manager reconnects with the active view as owner; with no active view that owner is 0,
    // as at start-up.
    if (message.payload.get<platform::DeviceNotice>() && g_UsbManager)
        g_UsbManager->SetOwnerAndConnect(view);
}

void CMainFrame::AddSelectView()
{
    m_selectView = std::make_unique<CEmbSelectView>(*this, m_app, m_document);
    m_selectView->SetFoldersPane(this, &m_foldersPane);
    addView(*m_selectView);
    // Each pair names the same view twice: the edit views first, then the select views. The frame
    // keeps ownership of both and passes plain pointers.
    m_app.AddSelectView(*this, m_document, {m_editView.get(), m_editView.get()}, {m_selectView.get(), m_selectView.get()});
}

HWND CMainFrame::ActiveViewWindow() const
{
    const platform::DocumentView* active = m_template.activeView();
    if (!active)
        return 0;
    // The active view is known only as a DocumentView, so it is matched against the two views this
    // frame owns to find a window handle. Any other view gives 0, which callers must expect.
    if (active == m_editView.get())
        return m_editView->handle();
    if (m_selectView && active == m_selectView.get())
        return m_selectView->handle();
    return 0;
}

bool CMainFrame::IsEditViewShown() const
{
    return m_app.GetShownView() == 0;
}

void CMainFrame::ShowEditView()
{
    m_app.ShowEditView();
}

bool CMainFrame::IsMinimized() const
{
    return mainWindow().isMinimized();
}

bool CMainFrame::HasActiveView() const
{
    return m_template.activeView() != nullptr;
}

COLORREF CMainFrame::GetAreaColor() const
{
    return m_editView->GetAreaColor();
}

void CMainFrame::SetAreaColor(COLORREF color)
{
    m_editView->SetAreaColor(color);
}

void CMainFrame::ClearViewPicture()
{
    m_editView->ClearBackgroundImage();
}

void CMainFrame::LoadViewPicture(const tagPictureData& picture)
{
    // An empty picture leaves the present background as it is; removing one takes
    // ClearViewPicture.
    if (!picture.IsEmpty())
        m_editView->SetBackgroundImage(picture.bytes->data(), picture.bytes->size());
}

void CMainFrame::RedrawBuffer()
{
    m_editView->RedrawBuffer();
}

void CMainFrame::ShowDesignList(bool show)
{
    showDockPane(*m_designListPane, show);
}

CDesignListCtrl* CMainFrame::GetDesignListCtrl() const
{
    return &m_designListPane->GetList();
}

void CMainFrame::RunDeleteCommand()
{
    if (platform::DocumentApplication* application = m_app.GetDocumentApplication())
        application->runCommand(ID_DATA_DELETE);
}

void CMainFrame::HideMonogramPane()
{
    if (isDockPaneVisible(*m_monogramPane))
        showDockPane(*m_monogramPane, false);
}

void CMainFrame::SetActiveSwitchView(platform::DocumentView* view)
{
    m_template.setActiveView(view);
}

void CMainFrame::SetSelectScreen(bool select)
{
    // The flag and the ribbon's mode change together, because OnClose decides by the flag while
    // the ribbon shows the matching commands.
    m_selectScreen = select;
    m_ribbon.SetSelectMode(select);
}

void CMainFrame::onTimer(UINT id)
{
    if (id == TIMER_CONVERT_WATCHDOG) {
        OnConvertWatchdog();
        return;
    }
    if (id != TIMER_PROGRESS)
        return;
    const platform::StatusElement* progress = m_statusBar.find(ID_STATUS_PROGRESS);
    // The element may be absent from the status bar; then the count stays where it is.
    if (!progress)
        return;
    ++m_progress;
    // After the maximum the bar restarts at 1, not 0: with a maximum of 10 the positions run 9,
    // 10, 1, 2.
    if (m_progress > progress->maximum)
        m_progress = 1;
    m_statusBar.setPosition(ID_STATUS_PROGRESS, m_progress);
}

void CMainFrame::ShowRecentFiles()
{
    const platform::RecentFileList* recent = m_app.GetRecentFileList();
    if (!recent)
        return;
    std::vector<std::u16string> files;
    for (const std::filesystem::path& file : recent->files())
        files.push_back(file.filename().u16string());
    // This runs at every state round, so the ribbon is laid out again only when the list of names
    // has really changed.
    if (files == m_ribbon.recentFiles())
        return;
    m_ribbon.setRecentFiles(std::move(files));
    m_ribbon.recalcLayout();
}

void CMainFrame::RegisterCommands()
{
    for (UINT id = ID_VIEW_APPLOOK_FIRST; id <= ID_VIEW_APPLOOK_WINDOWS_7; ++id) {
        // The id is captured by value, so each handler keeps its own look; all of them compare
        // with m_look, which leaves at most one radio mark set.
        onCommand(id, [this, id] { OnApplicationLook(id); });
        onUpdate(id, [this, id](platform::CommandState& state) { state.radio = m_look == id; });
    }
    onCommand(ID_BUTTON_MODELSELECT, [this] { OnSelectModel(); });
    onCommand(ID_OPEN_DESIGN_SHOP, [this] { OnOpenDesignShop(); });
    onUpdate(ID_BUTTON_MODELSELECT, [this](platform::CommandState& state) { state.enabled = IsSelectModelEnabled(); });
    RegisterFrameCommands();
    RegisterExchangeHandlers();
}

// Every element of the ribbon shows its command's state from the idle update round.
void CMainFrame::ListenToCommandStates()
{
    platform::DocumentApplication* application = m_app.GetDocumentApplication();
    if (!application)
        return;
    m_ribbon.setCommandHandler([application](UINT id) { application->runCommand(id); });
    // The application menu lists the recent files as they are at each round.
    m_stateListeners.push_back(application->addStateListener(platform::RECENT_FILE_COMMAND_FIRST,
        [this](const platform::CommandState&) { ShowRecentFiles(); }));
    for (UINT id : m_ribbon.commandIds()) {
        // The token is kept so that the destructor can remove the listener.
        m_stateListeners.push_back(application->addStateListener(id, [this, id](const platform::CommandState& state) {
            m_ribbon.setCommandState(id, state);
        }));
    }
}
