/*
 * Runs the application's start, its commands and its end inside the test process, with message
 * boxes and dialogs answered by scripts instead of a user. A test sets up paths, strings and a
 * library folder first, then calls InitInstance or a single command, and reads the result from the
 * frame, the document or the recorded boxes. A full start takes a lock and a pipe under one fixed
 * name, so ExitInstance has to run before the next test can start an instance.
 */
#include "application/HemlarkApp.h"

#include "AppCommands.h"
#include "desktop/DialogRunner.h"
#include "desktop/DocumentApplication.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Settings.h"
#include "desktop/SingleInstance.h"
#include "desktop/Strings.h"
#include "document/HemlarkDoc.h"
#include "frame/MainFrame.h"
#include "view/HemlarkView.h"
#include "libraries/FerrydeskBinding.h"
#include "libraries/LibraryFolder.h"
#include "resources/StringIds.h"
#include "resources/TavelnorStrings.h"
#include "system/DynamicLibrary.h"
#include "system/NamedLock.h"
#include "system/PipeClient.h"
#include "system/Utf16.h"

#include "app/tests/application/AppPaths.h"
#include "app/tests/document/DocumentFixtures.h"
#include "testing/FileBytes.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <gtest/gtest.h>

#include <thread>

namespace fs = std::filesystem;

namespace {

fs::path Fixtures(const char* folder)
{
    return fs::path(TAVELNOR_FIXTURE_LIBRARIES) / folder;
}

// Library folder of one test; the program's folder afterwards.
struct ScopedLibraryFolder {
    explicit ScopedLibraryFolder(const fs::path& folder) { SetLibraryFolder(folder); }
    ~ScopedLibraryFolder() { SetLibraryFolder({}); }
};

// Keeps the order of showing and any repeats, so comparing the list also proves that no further
// box came up.
std::vector<UINT> ShownIds(const platform::ScriptedMessageBoxes& boxes)
{
    std::vector<UINT> ids;
    for (const auto& box : boxes.shown())
        ids.push_back(box.stringId);
    return ids;
}

// The member order matters. The current directory is noted before anything can change it, and the
// paths are in place before the settings file is named from them. The application comes last, so
// it is destroyed first, while its store, the boxes and the strings still exist.
struct StartedApp {
    explicit StartedApp(const char* folder)
        : paths(folder)
        , settings(paths.paths().settings / "settings.txt")
        , app(settings)
    {
    }
    // A start may move the current directory into the test's own tree. This body runs before the
    // members are destroyed, so the directory is back before the old paths are.
    ~StartedApp() { fs::current_path(directory); }
    fs::path directory = fs::current_path();
    ScopedAppPaths paths;
    platform::StringsScope strings {TavelnorStrings()};
    platform::ScriptedMessageBoxes boxes;
    platform::Settings settings;
    CHemlarkApp app;
};

} // namespace

TEST(AppStartup, AFerrydeskWithoutEveryExportCountsAsMissing)
{
    const platform::StringsScope strings(TavelnorStrings());
    platform::ScriptedMessageBoxes boxes;
    platform::Settings settings(testing_support::freshFolder("AppStartupFerrydesk") / "settings.txt");
    CHemlarkApp app(settings);
    for (const char* folder : {"missing", "ferrydesk-nine"}) {
        SCOPED_TRACE(folder);
        ScopedLibraryFolder libraries(Fixtures(folder));
        // A failed binding must leave nothing half done: no table of functions, and one warning
        // for each attempt, which gives the two equal ids below.
        app.BindFerrydesk();
        EXPECT_FALSE(IsFerrydeskLoaded());
        EXPECT_EQ(FerrydeskFunctions(), nullptr);
    }
    EXPECT_EQ(ShownIds(boxes), (std::vector<UINT> {IDS_FERRYDESK_MISSING, IDS_FERRYDESK_MISSING}));
    EXPECT_EQ(boxes.shown()[0].caption, u"Warning");
    EXPECT_EQ(boxes.shown()[0].icon, platform::MessageIcon::Warning);

    ScopedLibraryFolder libraries(Fixtures("ferrydesk"));
    app.BindFerrydesk();
    // The second call must neither warn nor set the language again; the box count of 2 and the
    // fixture's single language call below show both.
    app.BindFerrydesk(); // bound already: nothing again
    ASSERT_TRUE(IsFerrydeskLoaded());
    EXPECT_EQ(boxes.shown().size(), 2u);
    const auto* f = FerrydeskFunctions();
    for (const void* function : {(void*)f->changeLanguage, (void*)f->manageDialog, (void*)f->manageStxDialog,
             (void*)f->manageNameDialog, (void*)f->writeDialog, (void*)f->writeSendDialog,
             (void*)f->writeSendStxDialog, (void*)f->showErrorMessage, (void*)f->autoSend, (void*)f->easyDelete})
        EXPECT_NE(function, nullptr);
    // The same library, loaded again, shares the fixture's counters.
    auto fixture = platform::DynamicLibrary::open(Fixtures("ferrydesk") / FERRYDESK_LIBRARY);
    ASSERT_TRUE(fixture);
    // Returns how often the language was set and stores the last one through the pointer. Binding
    // passes the language on once, here 1033 because no other was loaded.
    auto calls = reinterpret_cast<int (*)(WORD*)>(fixture->symbol("FixtureFerrydeskLanguageCalls"));
    WORD language = 0;
    EXPECT_EQ(calls(&language), 1);
    EXPECT_EQ(language, 1033);
    // The test's own handle still keeps the library open at this point, so the check below is
    // about the program's binding and not about whether the library is in memory.
    FreeFerrydesk();
    EXPECT_FALSE(IsFerrydeskLoaded());
}

TEST(AppStartup, AMissingHelpFileIsReportedWithItsPath)
{
    StartedApp s("AppStartupHelp");
    // The fresh tree has no help file. The box text is the stored message with the full path put
    // straight after its arrow.
    s.app.OnHelp();
    ASSERT_EQ(s.boxes.shown().size(), 1u);
    const auto& box = s.boxes.shown()[0];
    EXPECT_EQ(box.stringId, IDS_HELP_MISSING);
    EXPECT_EQ(box.caption, u"Tavelnor");
    EXPECT_EQ(box.text, u"Missing the help file  ->  " + platform::utf8ToUtf16((s.paths.paths().program / "TavelnorHelpR5X.chm").string()));
}

TEST(AppStartup, TheHelpPathIsWholeBesideALongProgramFolder)
{
    StartedApp s("AppStartupLongHelp");
    platform::Paths paths = s.paths.paths();
    // A single name of 300 characters is longer than common file systems accept, so the folder is
    // never made. The test is about the path text, which must not be cut at a fixed buffer length.
    paths.program /= std::string(300, 'p');
    platform::setProcessPaths(paths);
    const std::string help = s.app.GetHelpPath().string();
    EXPECT_GT(help.size(), 300u);
    EXPECT_TRUE(help.ends_with(std::string(300, 'p') + "/TavelnorHelpR5X.chm"));
}

TEST(AppStartup, TheAboutBoxShowsTheVersion)
{
    StartedApp s("AppStartupAbout");
    platform::ScriptedDialogs dialogs;
    QString title, texts;
    // The script has to be queued before the command, because the dialog runs and closes inside
    // OnAppAbout. The title and labels are copied out while the dialog still exists.
    dialogs.queue(QDialog::Accepted, [&](QDialog& dialog) {
        title = dialog.windowTitle();
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts += label->text();
    });
    s.app.OnAppAbout();
    EXPECT_EQ(dialogs.shown(), std::vector<QString> {"About"});
    EXPECT_EQ(title, "About Tavelnor");
    // The label texts are joined without a separator, so this equality also rules out a second
    // label with text.
    EXPECT_EQ(texts, "Tavelnor, Version 2.00");
}

TEST(AppStartup, TheEditMenuHoldsCutCopyPaste)
{
    platform::Settings settings(testing_support::freshFolder("AppStartupMenu") / "settings.txt");
    CHemlarkApp app(settings);
    // The menu is registered by PreLoadState, not by the constructor, so a lookup before that call
    // gives null.
    EXPECT_EQ(app.FindContextMenu(u"Edit"), nullptr);
    app.PreLoadState();
    const tagContextMenu* menu = app.FindContextMenu(u"Edit");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->titleId, 306u);
    EXPECT_EQ(menu->commands, (std::vector<UINT> {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}));
}

TEST(AppStartup, ADesignOnTheCommandLineOpensAndExitFreesLockAndPipe)
{
    StartedApp s("AppStartupOpen");
    ScopedLibraryFolder libraries(Fixtures("ferrydesk"));
    const fs::path design = s.paths.paths().documents / "rose.svd";
    // The file has to exist before InitInstance, which opens it during the start. The 41 written
    // here is the hoop code read back from the document below.
    testing_support::writeBytes(design, document_test::Svd(41));

    ASSERT_TRUE(s.app.InitInstance(design));
    CMainFrame* frame = s.app.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), u"rose.svd - Tavelnor");
    EXPECT_EQ(s.app.GetDocument()->GetHoopCode(), 41);
    EXPECT_TRUE(frame->mainWindow().isVisible());
    EXPECT_TRUE(frame->HasDataManager());
    // A missing working folder is made; the current directory moves there from the next start.
    EXPECT_TRUE(fs::is_directory(s.paths.paths().documents / "Ormbench"));
    EXPECT_NE(fs::current_path(), s.paths.paths().documents / "Ormbench");
    // Only the machine link is missing here.
    EXPECT_EQ(ShownIds(s.boxes), (std::vector<UINT> {IDS_CORDHATCH_MISSING}));
    // The undo history starts with the open.
    EXPECT_EQ(s.app.GetDocument()->GetRecords().GetCount(), 1);

    // The lock is held and the pipe is served.
    platform::NamedLock::Failure failure;
    // A zero wait makes the attempt fail at once instead of blocking. The reason is checked too,
    // since a lock that could not be used at all would fail as well.
    EXPECT_FALSE(platform::NamedLock(SINGLE_INSTANCE_NAME).acquire(platform::Milliseconds::zero(), &failure));
    EXPECT_EQ(failure, platform::NamedLock::Failure::Busy);
    EXPECT_TRUE(platform::isPipePresent(SINGLE_INSTANCE_NAME));

    // Everything the start took must be given back here: the window, the library, the socket file
    // and the lock. A lock left behind would make the next start in this process count as a second
    // one.
    EXPECT_EQ(s.app.ExitInstance(), 0);
    EXPECT_EQ(s.app.GetMainFrame(), nullptr);
    EXPECT_FALSE(IsFerrydeskLoaded());
    EXPECT_FALSE(fs::exists(*platform::pipePath(SINGLE_INSTANCE_NAME)));
    EXPECT_TRUE(platform::NamedLock(SINGLE_INSTANCE_NAME).acquire(platform::Milliseconds::zero()));
}

TEST(AppStartup, SwitchViewSwapsPaneIdsAndTheActiveView)
{
    StartedApp s("AppStartupSwitch");
    ScopedLibraryFolder libraries(Fixtures("ferrydesk"));
    ASSERT_TRUE(s.app.InitInstance(std::nullopt));
    CMainFrame* frame = s.app.GetMainFrame();
    ASSERT_NE(frame->GetSelectView(), nullptr);
    // Both references stay good through the switches below, because the views are kept and merely
    // trade window ids. The shown view has FIRST_PANE_ID and the hidden one SECOND_PANE_ID.
    platform::DocumentView& edit = frame->GetEditView();
    platform::DocumentView& select = *frame->GetSelectView();
    EXPECT_EQ(edit.windowId(), FIRST_PANE_ID);
    EXPECT_EQ(select.windowId(), SECOND_PANE_ID);
    EXPECT_TRUE(frame->GetSelectView()->widget().isHidden());

    s.app.ShowDesignSelect();
    EXPECT_EQ(s.app.GetShownView(), 1);
    EXPECT_EQ(select.windowId(), FIRST_PANE_ID);
    EXPECT_EQ(edit.windowId(), SECOND_PANE_ID);
    EXPECT_TRUE(frame->IsSelectScreen());
    EXPECT_FALSE(frame->IsEditViewShown());
    EXPECT_TRUE(frame->GetEditView().widget().isHidden());
    // Null means that nothing was switched, so a caller has to expect it when it asks for the view
    // already on screen.
    EXPECT_EQ(s.app.SwitchView(1), nullptr); // shown already

    // Closing the select screen goes back to the edit screen.
    frame->requestClose();
    // The close request was used up by the return to the edit screen; the main window is still
    // visible below.
    EXPECT_EQ(s.app.GetShownView(), 0);
    EXPECT_EQ(edit.windowId(), FIRST_PANE_ID);
    EXPECT_FALSE(frame->IsSelectScreen());
    // The edit view took the rebuild hint the switch set.
    EXPECT_EQ(s.app.GetDocument()->GetUpdateHint(), UPDATE_HINT_NONE);
    EXPECT_TRUE(frame->mainWindow().isVisible());

    // A design file dropped on the window opens through the template.
    const fs::path design = s.paths.paths().documents / "dropped.svd";
    // Hoop code 42 goes in and is read back from the document, so the check covers the loaded
    // content and not just the title.
    testing_support::writeBytes(design, document_test::Svd(42));
    frame->dropFiles({design});
    EXPECT_EQ(frame->title(), u"dropped.svd - Tavelnor");
    EXPECT_EQ(s.app.GetDocument()->GetHoopCode(), 42);
    s.app.ExitInstance();
}

TEST(AppStartup, ASecondStartRestoresTheFirstAndEnds)
{
    StartedApp s("AppStartupSecond");
    ScopedLibraryFolder libraries(Fixtures("ferrydesk"));
    ASSERT_TRUE(s.app.InitInstance(std::nullopt));
    QMainWindow& window = s.app.GetMainFrame()->mainWindow();
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());

    // The second instance lives in the same process. It finds the lock taken by the first and so
    // reports Second.
    platform::SingleInstance second(SINGLE_INSTANCE_NAME);
    ASSERT_EQ(second.start(), platform::SingleInstance::Start::Second);
    bool answered = false;
    // The request blocks until the first instance answers, and that answer comes from the event
    // loop of this thread. Asked from here, it would wait for itself until the time ran out.
    std::thread asking([&] { answered = second.activateFirst(platform::Milliseconds(5000)); });
    // The first answers on its window thread.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (window.isMinimized() && std::chrono::steady_clock::now() < until)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // The flag is written by the other thread without a lock, so it may be read only after the
    // join.
    asking.join();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(window.isMinimized());

    s.app.ExitInstance();
    // Nothing listens now: the second start gives up at once.
    EXPECT_FALSE(second.activateFirst(platform::Milliseconds(5000)));
}
