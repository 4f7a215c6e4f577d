/*
 * Runs the document framework without real windows and compares the order of its steps with a log.
 * The application asks the document whether its contents may go, the document loads or resets, and
 * the views then get their initial update. Commands travel from the active view through the
 * document and the frame to the application, and the first handler found ends the search. Other
 * tests cover the recent files, which live in the settings, the update handlers that run as the
 * event loop drains, and the count behind the wait cursor.
 */
#include "desktop/Document.h"
#include "desktop/DocumentApplication.h"
#include "desktop/DocumentTemplate.h"
#include "desktop/RecentFileList.h"
#include "desktop/Settings.h"
#include "desktop/WaitCursor.h"

#include "testing/TestFolders.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr char16_t RECENT_KEY[] = u"software\\sorvel\\Tavelnor\\Recent File List";

// Logs the steps of the framework; a load of a name with "bad" in it fails.
class LoggingDocument : public Document {
public:
    std::vector<std::string> log;
    bool keepContents = true; // saveModified's answer

    bool onNewDocument() override
    {
        log.push_back("new");
        return Document::onNewDocument();
    }
    bool onOpenDocument(const std::filesystem::path& path) override
    {
        log.push_back("open " + path.filename().string());
        // The base does the actual open and so calls serialize, which logs "load" after "open".
        // Its result is dropped: only the file name decides whether this open succeeds.
        Document::onOpenDocument(path);
        return path.filename().string().find("bad") == std::string::npos;
    }
    void serialize(Archive& archive) override { log.push_back(archive.isStoring() ? "store" : "load"); }
    bool saveModified() override
    {
        log.push_back("ask");
        return keepContents;
    }
};

// The log is held by reference and must outlive the view. Given the document's log, the view's
// steps and the document's form one sequence; given a separate one, only the views are seen.
class LoggingView : public DocumentView {
public:
    LoggingView(Document& document, std::vector<std::string>& log, std::string name)
        : DocumentView(document)
        , m_log(log)
        , m_name(std::move(name))
    {
    }
    void onInitialUpdate() override { m_log.push_back(m_name + " initial"); }
    void onUpdate(DocumentView*, LPARAM hint) override { m_log.push_back(m_name + " hint " + std::to_string(hint)); }
    void onActivate(bool active) override { m_log.push_back(m_name + (active ? " active" : " inactive")); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Members are constructed in the order they are declared, whatever the initializer list says: the
// settings must come before the list that reads them, the document before its template, and both
// list and template before the application. Destruction runs the other way.
struct Framework {
    explicit Framework(const char* folder)
        : settings(testing_support::freshFolder(folder) / "settings.txt")
        , recent(settings, RECENT_KEY, 8)
        , documentTemplate(document)
        , application(documentTemplate, recent)
    {
    }
    Settings settings;
    RecentFileList recent;
    LoggingDocument document;
    DocumentTemplate documentTemplate;
    DocumentApplication application;
};

// Runs the window thread's loop until a timer ends it: the queue drains, the loop waits, the
// timer fires.
void runLoopFor(int milliseconds)
{
    QEventLoop loop;
    // The loop is the timer's context object, so the quit is delivered to it and cannot come after
    // it is gone.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

TEST(DocumentFramework, OpenAsksFirstAndEndsWithTheViewsInitialUpdate)
{
    Framework f("FrameworkOpen");
    // Constructing a view on the document is enough for it to get updates; no active view is
    // needed.
    LoggingView view(f.document, f.document.log, "view");
    EXPECT_TRUE(f.application.openDocumentFile("/designs/rose.svd"));
    EXPECT_EQ(f.document.log, (std::vector<std::string>{"ask", "open rose.svd", "load", "view initial"}));
    EXPECT_EQ(f.document.title(), u"rose.svd");
    EXPECT_EQ(f.document.path(), "/designs/rose.svd");

    f.document.log.clear();
    // A false answer from saveModified stops the open before the document is touched, so the old
    // path stays.
    f.document.keepContents = false;
    EXPECT_FALSE(f.application.openDocumentFile("/designs/tulip.svd"));
    EXPECT_EQ(f.document.log, (std::vector<std::string>{"ask"})); // nothing else happens
    EXPECT_EQ(f.document.path(), "/designs/rose.svd");

    // A failed open still gives the views their update; the file does not enter the list.
    f.document.keepContents = true;
    f.document.log.clear();
    EXPECT_FALSE(f.application.openDocumentFile("/designs/bad.svd"));
    EXPECT_EQ(f.document.log.back(), "view initial");
    EXPECT_EQ(f.recent.files(), (std::vector<std::filesystem::path>{"/designs/rose.svd"}));

    f.document.log.clear();
    // New goes through the command route and asks like an open, but nothing is serialized; title
    // and path are reset.
    EXPECT_TRUE(f.application.runCommand(ID_FILE_NEW));
    EXPECT_EQ(f.document.log, (std::vector<std::string>{"ask", "new", "view initial"}));
    EXPECT_EQ(f.document.title(), u"Untitled");
    EXPECT_TRUE(f.document.path().empty());
}

TEST(DocumentFramework, UpdateAllViewsSkipsTheSenderAndActivationIsTold)
{
    Framework f("FrameworkViews");
    std::vector<std::string> log;
    LoggingView first(f.document, log, "first");
    LoggingView second(f.document, log, "second");
    // The sender is left out because it already knows of its change; the hint reaches the others
    // unaltered.
    f.document.updateAllViews(&first, 2);
    f.documentTemplate.setActiveView(&first);
    // The old view is told that it is inactive before the new one hears that it is active.
    f.documentTemplate.setActiveView(&second);
    EXPECT_EQ(log, (std::vector<std::string>{"second hint 2", "first active", "first inactive", "second active"}));
}

TEST(DocumentFramework, RecentFilesMoveUpKeepEightAndSurviveARestart)
{
    const auto folder = testing_support::freshFolder("FrameworkRecent");
    {
        // This scope ends the first settings and list before the file is read again, so the second
        // pair can know the order only from what was stored.
        Settings settings(folder / "settings.txt");
        RecentFileList recent(settings, RECENT_KEY, 8);
        // Ten files go into a list of eight, so 0 and 1 drop out and 9 to 2 remain, newest first.
        for (int i = 0; i < 10; ++i)
            recent.add("/d/" + std::to_string(i) + ".svd");
        // A file already in the list moves instead of being added twice: 5 goes to the front and
        // the others keep their order.
        recent.add("/d/5.svd");
    }
    Settings settings(folder / "settings.txt");
    RecentFileList recent(settings, RECENT_KEY, 8);
    EXPECT_EQ(recent.files(), (std::vector<std::filesystem::path>{"/d/5.svd", "/d/9.svd", "/d/8.svd", "/d/7.svd",
                                  "/d/6.svd", "/d/4.svd", "/d/3.svd", "/d/2.svd"}));
    // The stored names count from 1, so file1 is the newest entry.
    EXPECT_EQ(settings.text(RECENT_KEY, u"file1"), u"/d/5.svd");
}

TEST(DocumentFramework, RecentFileCommandsOpenTheirEntryAndAreDisabledBeyondTheList)
{
    Framework f("FrameworkRecentCommands");
    // The file added last has index 0, so FIRST + 1 is old.svd and FIRST + 2 lies past the two
    // entries.
    f.recent.add("/d/old.svd");
    f.recent.add("/d/new.svd");
    EXPECT_TRUE(f.application.state(RECENT_FILE_COMMAND_FIRST + 1).enabled);
    EXPECT_FALSE(f.application.state(RECENT_FILE_COMMAND_FIRST + 2).enabled);
    EXPECT_TRUE(f.application.runCommand(RECENT_FILE_COMMAND_FIRST + 1));
    EXPECT_EQ(f.document.path(), "/d/old.svd");
    EXPECT_EQ(f.recent.files().front(), "/d/old.svd"); // a reopened file moves up
}

TEST(DocumentFramework, CommandsRouteViewDocumentFrameApplicationAndTheFirstHandlerWins)
{
    Framework f("FrameworkRouting");
    LoggingView view(f.document, f.document.log, "view");
    CommandTarget frame;
    // The frame and the active view are part of the route only once the template knows them.
    f.documentTemplate.setFrame(&frame);
    f.documentTemplate.setActiveView(&view);

    std::string ran;
    struct Case {
        const char* what;
        UINT id;
        std::vector<CommandTarget*> handlers; // in the order they are given handlers
        CommandTarget* updater;
        bool updaterEnables;
        const char* expectedRunner;
        bool expectedEnabled;
    };
    // The two arrays run in parallel: a target's index here gives the name its handler records.
    CommandTarget* targets[] = {&view, &f.document, &frame, &f.application};
    const char* names[] = {"view", "document", "frame", "application"};
    // Every case has its own id because handlers stay on the targets from one case to the next.
    // Handlers are given against the route's order in the second and third case, so the order of
    // registration cannot decide. Case 40006 shows that runCommand still runs a handler whose
    // update handler disables the command; 40007 that an update handler alone can enable a command
    // that nothing runs.
    const Case cases[] = {
        {"all four", 40001, {&view, &f.document, &frame, &f.application}, nullptr, false, "view", true},
        {"document before frame", 40002, {&frame, &f.document}, nullptr, false, "document", true},
        {"frame before application", 40003, {&f.application, &frame}, nullptr, false, "frame", true},
        {"application only", 40004, {&f.application}, nullptr, false, "application", true},
        {"no handler is disabled", 40005, {}, nullptr, false, "", false},
        {"update handler disables", 40006, {&frame}, &frame, false, "frame", false},
        {"update handler without command", 40007, {}, &view, true, "", true},
        {"first update handler wins", 40008, {&frame}, &f.document, false, "frame", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (CommandTarget* t : c.handlers) {
            const auto index = std::find(std::begin(targets), std::end(targets), t) - std::begin(targets);
            // The name is copied into the handler, which outlives this round of the loop; ran is
            // shared so that the check can see who ran.
            t->onCommand(c.id, [&ran, name = names[index]] { ran = name; });
        }
        if (c.updater) {
            // Copied so that the stored handler holds the value itself and no reference to the
            // case.
            const bool enables = c.updaterEnables;
            c.updater->onUpdate(c.id, [enables](CommandState& s) { s.enabled = enables; });
            if (c.updater == &f.document) // a later update handler is never reached
                frame.onUpdate(c.id, [](CommandState& s) { s.enabled = true; });
        }
        ran.clear();
        // The result tells whether a handler was found, hence the comparison with an empty runner
        // name.
        EXPECT_EQ(f.application.runCommand(c.id), *c.expectedRunner != '\0');
        EXPECT_EQ(ran, c.expectedRunner);
        EXPECT_EQ(f.application.state(c.id).enabled, c.expectedEnabled);
    }
}

TEST(DocumentFramework, UpdateHandlersRunWhenTheQueueDrainsAndNeverSpin)
{
    Framework f("FrameworkIdle");
    int updates = 0;
    bool source = true;
    // Empty until the listener is first told, which keeps "not told" apart from "told false".
    std::optional<bool> shown;
    f.application.onUpdate(40100, [&](CommandState& s) {
        ++updates;
        s.checked = source;
    });
    const int token = f.application.addStateListener(40100, [&](const CommandState& s) { shown = s.checked; });

    // Empty timers that only wake the loop, to give it several rounds.
    for (int i = 0; i < 3; ++i)
        QTimer::singleShot(0, [] {});
    runLoopFor(50);
    EXPECT_GE(updates, 1);
    EXPECT_EQ(shown, true);

    // An idle loop runs a round only when it wakes (here: once for the timer that ends it).
    const int before = updates;
    runLoopFor(200);
    // Bounds the rounds in 200 ms of waiting: one for the timer, one to spare. Update handlers
    // that kept the loop awake would run far more often.
    EXPECT_LE(updates - before, 2);

    // Nobody is told of the change; the next wake-up must run the update handler and carry the new
    // state to the listener.
    source = false;
    QTimer::singleShot(0, [] {});
    runLoopFor(20);
    EXPECT_EQ(shown, false);
    // The listener writes to shown, which is destroyed before the application, so it is taken off
    // first.
    f.application.removeStateListener(token);
}

TEST(DocumentFramework, WaitCursorScopesNest)
{
    EXPECT_EQ(WaitCursor::depth(), 0);
    {
        const WaitCursor outer;
        {
            const WaitCursor inner;
            EXPECT_EQ(WaitCursor::depth(), 2);
        }
        EXPECT_EQ(WaitCursor::depth(), 1);
    }
    EXPECT_EQ(WaitCursor::depth(), 0);
}

TEST(DocumentFramework, WaitCursorBeginAndEndSpanScopesAndCountWithThem)
{
    // Unlike a scope, begin lasts until its end is called; both raise the same count, here from 1
    // to 2.
    WaitCursor::begin();
    {
        const WaitCursor scope;
        EXPECT_EQ(WaitCursor::depth(), 2);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(WaitCursor::depth(), 1);
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr) << "the begin still holds it";
    WaitCursor::end();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The count stops at 0 and does not go to -1, otherwise the scope below would only bring it
    // back to 0 and show no wait cursor.
    WaitCursor::end();
    EXPECT_EQ(WaitCursor::depth(), 0) << "an end without a begin does nothing";
    const WaitCursor after;
    EXPECT_EQ(WaitCursor::depth(), 1);
}
