// libpeekwell.so as the editor loads it: two exports and nothing else, the dialog's results
// through them, and its texts switched by ChangeLanguage.

#include "../dialog/PreviewFixtures.h"
#include "desktop/DialogRunner.h"
#include "library/PeekwellApp.h"
#include "previewdialog/PeekwellExports.h"
#include "system/DynamicLibrary.h"
#include "system/Paths.h"
#include "testing/ChildProcess.h"
#include "testing/DynamicSymbols.h"

#include <QCheckBox>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// The library, linked into the test's own program folder as the editor would find it.
class PeekwellLibraryTest : public ::testing::Test {
protected:
    // Links the built library into the program folder, loads it from there and looks up both entry
    // points. The assertions stop a test before it could call through a null pointer.
    void SetUp() override
    {
        std::filesystem::create_symlink(Built(), Program() / PEEKWELL_LIBRARY);
        library = platform::DynamicLibrary::open(Program() / PEEKWELL_LIBRARY);
        ASSERT_TRUE(library);
        changeLanguage = reinterpret_cast<PeekwellChangeLanguageFunction>(library->symbol(PEEKWELL_CHANGE_LANGUAGE));
        dialog = reinterpret_cast<PeekwellDialogFunction>(library->symbol(PEEKWELL_DIALOG));
        ASSERT_TRUE(changeLanguage && dialog);
    }
    // Runs even when SetUp has failed. The handle goes before its link, and the link must go
    // because create_symlink throws if the name is still there for the next test.
    void TearDown() override
    {
        library.reset();
        std::filesystem::remove(Program() / PEEKWELL_LIBRARY);
    }

    // The library where the build put it, apart from the program folder where the tests load it.
    static std::filesystem::path Built() { return std::filesystem::path(ChildProcess::binaryFolder()) / PEEKWELL_LIBRARY; }
    static std::filesystem::path Program() { return platform::processPaths().program; }

    // The editor's call: open, metric, mode 3, its flags; the path buffer as it passes it.
    int Open(std::vector<char16_t>& path)
    {
        // Returns the dialog's result: 1 when a path was chosen, 2 when it was cancelled or could
        // not be delivered.
        return dialog(TRUE, 1, 3, path.data(), u"Open", nullptr, nullptr, 0x200006, u"Designs|*.svd|", 0);
    }

    // Owns the loaded library. The two function pointers below point into it and must not be
    // called after it is reset.
    std::unique_ptr<platform::DynamicLibrary> library;
    PeekwellChangeLanguageFunction changeLanguage = nullptr;
    PeekwellDialogFunction dialog = nullptr;
};

// A path buffer of the full capacity, filled with zeros. The text must be shorter than the
// capacity, since the copy does not check it and the text needs a zero after it.
std::vector<char16_t> Buffer(const std::u16string& text)
{
    std::vector<char16_t> buffer(PEEKWELL_PATH_CAPACITY, u'\0');
    std::copy(text.begin(), text.end(), buffer.begin());
    return buffer;
}

} // namespace

TEST(PeekwellLibrary, ExportsOnlyItsTwoEntryPoints)
{
    const std::set<std::string> exports = {"ChangeLanguage", "PeekwellDialog"};
    // Compares the whole set, so an extra exported symbol fails the test just as a missing one
    // does. It reads the built file's symbol table and needs no loaded library, hence no fixture.
    EXPECT_EQ(testing_support::DefinedDynamicSymbols((std::filesystem::path(ChildProcess::binaryFolder()) / PEEKWELL_LIBRARY).string()),
        exports);
}

TEST_F(PeekwellLibraryTest, CancelLeavesAnEmptyPathAndOkCopiesTheChosenOne)
{
    const std::filesystem::path folder = preview_fixtures::WriteFiles("PeekwellLibrary");
    platform::ScriptedDialogs dialogs;
    QString startFolder;
    // The dialog exists only during the call, so the handler copies what it needs into locals that
    // are checked afterwards.
    dialogs.queue(QDialog::Rejected, [&](QDialog& d) { startFolder = dynamic_cast<QFileDialog&>(d).directory().absolutePath(); });
    std::vector<char16_t> path = Buffer(folder.u16string());
    EXPECT_EQ(Open(path), 2);
    // Cancelling clears the buffer that held the starting folder, so it has to be filled again
    // before the next call.
    EXPECT_EQ(path[0], u'\0');
    EXPECT_EQ(startFolder.toStdString(), folder.string());

    bool previewOn = false;
    dialogs.queue(QDialog::Accepted, [&](QDialog& d) {
        auto& files = dynamic_cast<QFileDialog&>(d);
        previewOn = files.findChild<QCheckBox*>("PreviewCheck")->isChecked();
        files.selectFile(QString::fromStdString((folder / "rose.svd").string()));
    });
    path = Buffer(folder.u16string());
    EXPECT_EQ(Open(path), 1);
    EXPECT_EQ(std::u16string(path.data()), (folder / "rose.svd").u16string());
    EXPECT_TRUE(previewOn);

    // OK without a buffer to receive the path.
    dialogs.queue(QDialog::Accepted, [&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(QString::fromStdString((folder / "rose.svd").string()));
    });
    // The user accepts a file here, but with nowhere to put the path the result is the same as for
    // Cancel.
    EXPECT_EQ(dialog(TRUE, 1, 3, nullptr, nullptr, nullptr, nullptr, 0, u"", 0), 2);
}

TEST_F(PeekwellLibraryTest, AStartingPathThatDoesNotEndInTheBufferIsNotRead)
{
    platform::ScriptedDialogs dialogs;
    QString startFolder;
    dialogs.queue(QDialog::Rejected, [&](QDialog& d) { startFolder = dynamic_cast<QFileDialog&>(d).directory().absolutePath(); });
    const std::filesystem::path folder = preview_fixtures::WriteFiles("PeekwellUnended");
    std::vector<char16_t> path = Buffer(folder.u16string());
    // Overwrites the zeros after the folder, so the text runs on without an end up to index 300.
    // The folder's own path must be shorter than that for the range to be valid.
    std::fill(path.begin() + std::ptrdiff_t(folder.u16string().size()), path.begin() + 300, u'x');
    EXPECT_EQ(Open(path), 2);
    // The dialog still opens somewhere, but not in a folder made from the unended text.
    EXPECT_FALSE(startFolder.isEmpty());
    EXPECT_FALSE(startFolder.contains(QStringLiteral("xxxxxxxx")));
}

TEST_F(PeekwellLibraryTest, ChangeLanguageNeedsTheJapaneseLibraryBesideTheProgram)
{
    // Opens and cancels a new dialog each time, so the text shows the language in force at that
    // moment. The preview check box stands for all the texts.
    const auto checkText = [this] {
        platform::ScriptedDialogs dialogs;
        QString text;
        dialogs.queue(QDialog::Rejected,
            [&](QDialog& d) { text = d.findChild<QCheckBox*>("PreviewCheck")->text(); });
        std::vector<char16_t> path = Buffer(u"");
        Open(path);
        return text.toStdU16String();
    };
    EXPECT_TRUE(changeLanguage(LANGUAGE_ENGLISH));
    // English needs no further library. Japanese fails while its library is absent, as does a
    // language that is neither of the two, and a refused change leaves the English text in place.
    EXPECT_FALSE(changeLanguage(LANGUAGE_JAPANESE));
    EXPECT_FALSE(changeLanguage(1036));
    EXPECT_EQ(checkText(), u"Preview");

    const std::filesystem::path japanese = Program() / PEEKWELL_JAPANESE_LIBRARY;
    std::filesystem::create_symlink(
        std::filesystem::path(TAVELNOR_FIXTURE_LIBRARIES) / "peekwell-language" / PEEKWELL_JAPANESE_LIBRARY, japanese);
    EXPECT_TRUE(changeLanguage(LANGUAGE_JAPANESE));
    EXPECT_EQ(checkText(), u"プレビュー");
    // Back to English while the Japanese library is still there, which shows that the switch works
    // both ways.
    EXPECT_TRUE(changeLanguage(LANGUAGE_ENGLISH));
    EXPECT_EQ(checkText(), u"Preview");
    // Left behind, the link would make the refusal above fail on a later run.
    std::filesystem::remove(japanese);
}
