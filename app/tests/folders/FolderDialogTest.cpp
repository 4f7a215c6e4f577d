/*
 * Checks that the folder dialog starts on the given folder, offers folders only and hands back the
 * choice, or an empty path on cancel. CFolderDialog runs the dialog within its constructor, so
 * each answer has to be queued in ScriptedDialogs before the object is made.
 */
#include "desktop/DialogRunner.h"
#include "folders/FolderDialog.h"
#include "folders/PlacePaths.h"
#include "testing/TestFolders.h"

#include <QDialog>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

QString Q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

} // namespace

TEST(FolderDialog, PreselectsTheInitialFolderAndReturnsTheChoiceWhole)
{
    const auto base = testing_support::freshFolder("folder_dialog");
    // Longer than the old 260-character buffer.
    const auto initial = base / std::string(120, 'a') / std::string(120, 'b') / "initial";
    const auto other = base / "other";
    std::filesystem::create_directories(initial);
    std::filesystem::create_directories(other);

    platform::ScriptedDialogs dialogs;
    QStringList preselected;
    bool foldersOnly = false;
    QString title;
    dialogs.queue(QDialog::Accepted, [&](QDialog& d) {
        // The cast to a reference throws if another sort of dialog appears, so a wrong type cannot
        // pass unnoticed.
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        preselected = dialog.selectedFiles();
        foldersOnly = dialog.fileMode() == QFileDialog::Directory;
        title = dialog.windowTitle();
    });
    const std::u16string initialText = FromFileSystemPath(initial);
    const CFolderDialog accepted(u"Please select folder of Design Folder.", initialText.c_str());
    EXPECT_EQ(preselected, QStringList {Q(initial)});
    EXPECT_TRUE(foldersOnly);
    EXPECT_EQ(title, QStringLiteral("Please select folder of Design Folder."));
    EXPECT_EQ(accepted.GetPath(), initialText);

    dialogs.queue(QDialog::Accepted, [&](QDialog& d) { dynamic_cast<QFileDialog&>(d).selectFile(Q(other)); });
    EXPECT_EQ(CFolderDialog(u"t", initialText.c_str()).GetPath(), FromFileSystemPath(other));

    dialogs.queue(QDialog::Rejected);
    EXPECT_EQ(CFolderDialog(u"t", initialText.c_str()).GetPath(), u"") << "cancel leaves the path empty";
    dialogs.queue(QDialog::Rejected);
    EXPECT_EQ(CFolderDialog(u"t", nullptr).GetPath(), u"");
    // No dialog appeared without a queued answer.
    EXPECT_EQ(dialogs.unscripted(), 0u);
}
