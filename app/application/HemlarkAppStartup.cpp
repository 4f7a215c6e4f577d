/*
 * Runs the program's start and end: it takes the single-instance lock, prepares settings and
 * language, builds document, template, application and frame, and takes all of it down again. Each
 * of these objects is handed references to earlier ones, so InitInstance creates them in that
 * order and ExitInstance releases the users before what they use. A start that fails or gives way
 * to a running instance leaves its result in m_exitCode.
 */
#include "application/HemlarkApp.h"

#include "AppCommands.h"
#include "desktop/DocumentApplication.h"
#include "desktop/DocumentTemplate.h"
#include "desktop/LanguageLibrary.h"
#include "desktop/RecentFileList.h"
#include "desktop/SingleInstance.h"
#include "document/HemlarkDoc.h"
#include "frame/MainFrame.h"
#include "libraries/FerrydeskBinding.h"
#include "libraries/PeekwellBinding.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"
#include "settings/SettingsKeys.h"
#include "system/Paths.h"

#include <cstdio>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t RECENT_FILE_COUNT = 8;
// How long a second start waits for the first to answer.
constexpr platform::Milliseconds ACTIVATE_WAIT {5000};
constexpr char WORKING_FOLDER[] = "Ormbench";

// The current directory moves to the working folder; a missing one is made for the next start.
void EnterWorkingFolder()
{
    const fs::path& documents = platform::processPaths().documents;
    if (documents.empty())
        return;
    const fs::path folder = documents / WORKING_FOLDER;
    std::error_code ec;
    fs::current_path(folder, ec);
    // Any failure to enter the folder leads here, not only a missing one; for an existing folder
    // the call changes nothing.
    if (ec)
        fs::create_directory(folder, ec);
}

} // namespace

CHemlarkApp::CHemlarkApp(platform::Settings& settings)
    : m_settings(settings)
{
}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full definitions.
CHemlarkApp::~CHemlarkApp() = default;

// Gives false with exit code 0 when another instance is running, and with 1 when the lock cannot
// be used or the main frame or its document cannot be opened.
bool CHemlarkApp::InitInstance(const std::optional<fs::path>& designFile)
{
    m_instance = std::make_unique<platform::SingleInstance>(SINGLE_INSTANCE_NAME);
    switch (m_instance->start()) {
    case platform::SingleInstance::Start::First:
        break;
    case platform::SingleInstance::Start::Second:
        m_instance->activateFirst(ACTIVATE_WAIT);
        m_instance.reset();
        m_exitCode = 0;
        return false;
    case platform::SingleInstance::Start::Failed:
        std::fprintf(stderr, "tavelnor: the single-instance lock in %s cannot be used\n",
            platform::processPaths().runtime.c_str());
        m_instance.reset();
        m_exitCode = 1;
        return false;
    }

    // A failure here does not stop the start: language and machine type are read with defaults of
    // their own.
    InitRegistryDefaults();
    CreateSettingsKey();
    InitEditionSettings();
    EnterWorkingFolder();
    // Comes before the document and the windows are made, so texts they load are already in the
    // chosen language.
    LoadLanguage();
    FreePeekwell();

    // The order is fixed by the references: the template takes the document, and the application
    // takes the template and the recent files.
    m_recent = std::make_unique<platform::RecentFileList>(m_settings, RECENT_FILES_KEY, RECENT_FILE_COUNT);
    m_document = std::make_unique<CHemlarkDoc>(*this);
    m_document->setRecentFileList(m_recent.get());
    m_template = std::make_unique<platform::DocumentTemplate>(*m_document);
    m_application = std::make_unique<platform::DocumentApplication>(*m_template, *m_recent);
    RegisterCommands();

    // Needed before the frame opens a design, so that machine type and hoop table are there to be
    // asked for.
    LoadMachineSettings();
    if (!CreateMainFrame(designFile)) {
        m_exitCode = 1;
        return false;
    }
    m_frame->AddSelectView();
    // Only a document with a path needs this; it brings the hoop gallery, edit boxes, hoop pane
    // and status into line with the design that was opened.
    if (!m_document->path().empty()) {
        m_frame->SyncHoopGallery();
        m_frame->UpdateEditBoxes();
        m_frame->UpdateHoopPane();
        m_frame->UpdateStatusInfo();
        m_document->updateAllViews(nullptr, 0);
    }

    m_application->runCommand(ID_ZOOM_FIT);
    m_frame->showFrame();
    m_frame->setDropHandler([this](const fs::path& file) { m_application->openDocumentFile(file); });
    CMainFrame* frame = m_frame.get();
    m_instance->listen([frame] { frame->restoreAndActivate(); });

    // Comes last so that a warning about the missing library has the shown frame as its owner, and
    // the data manager can be switched there.
    BindFerrydesk();
    return true;
}

// Leaves m_frame null whenever it returns false. A given design that cannot be opened counts as
// failure too; no empty document takes its place.
bool CHemlarkApp::CreateMainFrame(const std::optional<fs::path>& designFile)
{
    m_frame = std::make_unique<CMainFrame>(*this, *m_document, *m_template);
    if (!m_frame->OnCreate()) {
        m_frame.reset();
        return false;
    }
    m_frame->setCloseHandler([this] { return CloseRequested(); });
    const bool opened = designFile ? m_application->openDocumentFile(*designFile) : m_template->openDocument(std::nullopt);
    if (!opened)
        m_frame.reset();
    return opened;
}

// The frame decides; once it lets the window close, its workers stop before the window goes.
bool CHemlarkApp::CloseRequested()
{
    if (!m_frame->OnClose())
        return false;
    m_frame->DestroyWindow();
    return true;
}

// Does nothing once the library is bound. After a failure, each further call tries again and shows
// the warning again.
void CHemlarkApp::BindFerrydesk()
{
    if (IsFerrydeskLoaded())
        return;
    const HWND owner = m_frame ? m_frame->handle() : 0;
    if (!LoadFerrydesk()) {
        ShowStringMessage(owner, IDS_FERRYDESK_MISSING, IDS_WARNING, platform::MessageIcon::Warning);
        if (m_frame)
            m_frame->SetDataManager(false);
        return;
    }
    if (m_frame)
        m_frame->SetDataManager(true);
    FerrydeskFunctions()->changeLanguage(m_language);
}

// The frame goes first, as it refers to the document and the template; the recent files go after
// the document and the application, which both use them. Resetting a pointer that is already empty
// does nothing.
int CHemlarkApp::ExitInstance()
{
    m_frame.reset();
    m_application.reset();
    m_template.reset();
    m_document.reset();
    m_recent.reset();
    FreeFerrydesk();
    FreePeekwell();
    FreeLanguage();
    // The pipe goes before the lock, so a later start never finds the lock free and an old pipe.
    if (m_instance)
        m_instance->stop();
    m_instance.reset();
    return m_exitCode;
}
