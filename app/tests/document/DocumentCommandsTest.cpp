/*
 * Drives the document's Open and Save As commands and checks the path, hoop and history they
 * leave, first against a fixture library that records its call, then with the standard dialog and
 * with the built Peekwell. The last test asks for the enabled state of the file commands instead.
 * The library folder and the bound library are shared by the whole process, so the tests that
 * change them free the library before they choose a folder and put the empty folder back at the
 * end.
 */
#include "DocumentFixtures.h"

#include "desktop/DialogRunner.h"
#include "desktop/WaitCursor.h"
#include "libraries/LibraryFolder.h"
#include "libraries/PeekwellBinding.h"
#include "model/files/EmbFile.h"
#include "system/DynamicLibrary.h"
#include "system/Utf16.h"
#include "testing/ChildProcess.h"
#include "testing/libraries/FixturePeekwell.h"

#include <QFileDialog>

#include <gtest/gtest.h>

using namespace document_test;

namespace {

const std::filesystem::path FIXTURE_PEEKWELL_FOLDER = std::filesystem::path(TAVELNOR_FIXTURE_LIBRARIES) / "peekwell";

// The fixture library as the document binds it (the same instance: loaded once per process).
struct FixturePeekwell {
    // Freeing comes first, so that a library bound by an earlier test is not kept in use after the
    // folder changes.
    FixturePeekwell()
    {
        FreePeekwell();
        SetLibraryFolder(FIXTURE_PEEKWELL_FOLDER);
        library = platform::DynamicLibrary::open(FIXTURE_PEEKWELL_FOLDER / PEEKWELL_LIBRARY);
        lastCall = reinterpret_cast<FixturePeekwellLastCallFunction>(library->symbol("FixturePeekwellLastCall"));
        answer = reinterpret_cast<FixturePeekwellAnswerFunction>(library->symbol("FixturePeekwellAnswer"));
    }
    ~FixturePeekwell()
    {
        FreePeekwell();
        SetLibraryFolder({});
    }
    // Both function pointers lead into this library, so it has to stay open as long as they are
    // called. As a member it is destroyed after the destructor body, which has freed the
    // document's binding by then.
    std::unique_ptr<platform::DynamicLibrary> library;
    FixturePeekwellLastCallFunction lastCall = nullptr;
    FixturePeekwellAnswerFunction answer = nullptr;
};

std::string Text(const char16_t* text)
{
    return platform::utf16ToUtf8(text);
}

} // namespace

TEST(DocumentCommands, OpenPassesItsArgumentsToPeekwellAndTakesTheWholePath)
{
    FixturePeekwell peekwell;
    ASSERT_TRUE(peekwell.lastCall && peekwell.answer);
    DocumentSetup s("DocumentCommandsPeekwell");
    // Two nested names of 150 characters pass 260 together, while one name of 300 would exceed the
    // 255 bytes that common file systems allow.
    const auto deep = s.folder / std::string(150, 'd') / std::string(150, 'e');
    std::filesystem::create_directories(deep);
    const auto file = deep / "rose.svd";
    testing_support::writeBytes(file, Svd(41));
    peekwell.answer(file.u16string().c_str(), 1);
    // The counter may hold calls of earlier tests, so the check below looks at the difference and
    // not at a fixed number.
    const int before = peekwell.lastCall()->calls;

    s.document.OnFileOpen();
    const FixturePeekwellCall& call = *peekwell.lastCall();
    EXPECT_EQ(call.calls, before + 1);
    EXPECT_EQ(call.open, TRUE);
    EXPECT_EQ(call.metric, 1);
    EXPECT_EQ(call.previewMode, 3);
    EXPECT_EQ(call.flags, 0x200006u);
    EXPECT_EQ(Text(call.title), "Open");
    EXPECT_EQ(Text(call.defaultExtension), "");
    EXPECT_EQ(Text(call.fileName), "");
    EXPECT_EQ(Text(call.path), "");
    // 45 characters cover the label and the start of its pattern; the rest of the filter is not
    // compared.
    EXPECT_EQ(Text(call.filter).substr(0, 45), "Embroidery Files (*.svd;*.svd+;*.svp;*.dst)|*");
    EXPECT_EQ(s.document.path(), file); // longer than 260 characters, whole
    // 41 differs from the 39 that Svd writes by default, so it shows that this file's header was
    // used.
    EXPECT_EQ(s.document.GetHoopCode(), 41);
    // The history starts again at the opened file.
    EXPECT_EQ(s.document.GetRecords().GetCount(), 1);
    EXPECT_EQ(s.document.GetRecords().GetRecord(0)->GetKind(), RECORD_INITIAL);
    EXPECT_EQ(platform::WaitCursor::depth(), 0);
}

TEST(DocumentCommands, SaveAsWithAPictureOffersSvpFirst)
{
    FixturePeekwell peekwell;
    DocumentSetup s("DocumentCommandsSaveAs");
    ASSERT_TRUE(s.document.onOpenDocument(s.Write("tulip.svp", Svp({0xFF, 0xD8, 4}))));
    s.document.setPath(s.folder / "tulip.svp", false);
    peekwell.answer(u"", 2);
    s.document.OnFileSaveAs();
    const FixturePeekwellCall& call = *peekwell.lastCall();
    EXPECT_EQ(call.open, FALSE);
    EXPECT_EQ(Text(call.title), "Save As");
    // The default extension is svd+ even though the picture puts the svp filter first and the name
    // keeps svp.
    EXPECT_EQ(Text(call.defaultExtension), "svd+");
    EXPECT_EQ(Text(call.fileName), "tulip.svp"); // svp names stay
    EXPECT_EQ(Text(call.filter).substr(0, 17), "SVP File (*.svp)|");
}

TEST(DocumentCommands, WithoutPeekwellTheStandardDialogOpensAndPeekwellIsTriedAgain)
{
    FreePeekwell();
    SetLibraryFolder(testing_support::freshFolder("DocumentCommandsNoPeekwell"));
    DocumentSetup s("DocumentCommandsStandard");
    const auto file = s.Write("rose.svd", Svd(40));
    platform::ScriptedDialogs dialogs;
    // The script is queued before the command, because the command runs the dialog to its end
    // before it returns. The cast to a reference throws if the dialog is of another class.
    dialogs.queue(QDialog::Accepted, [&](QDialog& d) { dynamic_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string())); });
    s.document.OnFileOpen();
    EXPECT_EQ(dialogs.shown(), (std::vector<QString>{"FileDialog"}));
    EXPECT_EQ(s.document.path(), file);
    EXPECT_EQ(s.document.GetHoopCode(), 40);

    // Once the library is there, the next Open uses it.
    SetLibraryFolder(FIXTURE_PEEKWELL_FOLDER);
    // FreePeekwell is not called in between, so the earlier failed search must not be remembered
    // by the document.
    auto library = platform::DynamicLibrary::open(FIXTURE_PEEKWELL_FOLDER / PEEKWELL_LIBRARY);
    const auto lastCall = reinterpret_cast<FixturePeekwellLastCallFunction>(library->symbol("FixturePeekwellLastCall"));
    const int before = lastCall()->calls;
    s.document.OnFileOpen();
    EXPECT_EQ(lastCall()->calls, before + 1);
    // Still one dialog: the second Open did not fall back to the standard one.
    EXPECT_EQ(dialogs.shown().size(), 1u);
    FreePeekwell();
    SetLibraryFolder({});
}

TEST(DocumentCommands, OpenRunsTheBuiltPeekwellWithItsPreviewPanel)
{
    FreePeekwell();
    SetLibraryFolder(ChildProcess::binaryFolder());
    DocumentSetup s("DocumentCommandsBuiltPeekwell");
    const auto file = s.Write("rose.svd", Svd(40));
    platform::ScriptedDialogs dialogs;
    bool panel = false;
    dialogs.queue(QDialog::Accepted, [&](QDialog& d) {
        // The dialog is a QFileDialog as in the standard case, so the child panel is what tells
        // the two apart. The flag also stays false if the script does not run.
        panel = d.findChild<QWidget*>("PreviewPanel") != nullptr;
        dynamic_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
    });
    s.document.OnFileOpen();
    EXPECT_TRUE(panel);
    EXPECT_EQ(s.document.path(), file);
    EXPECT_EQ(s.document.GetHoopCode(), 40);
    FreePeekwell();
    SetLibraryFolder({});
}

TEST(DocumentCommands, FileCommandsAreEnabledOnTheEditScreenAndSaveNeedsANode)
{
    // The first row meets all conditions and each later row changes one of them. Without a node
    // Open stays enabled; print preview, a hidden edit view or a missing frame disables Open and
    // both saves.
    const struct {
        const char* what;
        bool frame;
        bool printPreview;
        bool editView;
        bool node;
        bool open;
        bool save;
    } cases[] = {
        {"edit screen with a node", true, false, true, true, true, true},
        {"edit screen, empty", true, false, true, false, true, false},
        {"print preview", true, true, true, true, false, false},
        {"design-select screen", true, false, false, true, false, false},
        {"no main frame", false, false, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentSetup s("DocumentCommandsStates");
        if (c.node) {
            ASSERT_TRUE(s.document.AddPatterns(Svd(), EMB_FILE_SVD));
        }
        s.frame.printPreview = c.printPreview;
        s.frame.editViewShown = c.editView;
        if (!c.frame)
            s.document.SetFrame(nullptr);
        // The route holds the document alone, so no other target can enable a command.
        platform::CommandTarget* path[] = {&s.document};
        EXPECT_EQ(platform::commandState(path, platform::ID_FILE_OPEN).enabled, c.open);
        EXPECT_EQ(platform::commandState(path, platform::ID_FILE_SAVE).enabled, c.save);
        EXPECT_EQ(platform::commandState(path, platform::ID_FILE_SAVE_AS).enabled, c.save);
    }
}
