/*
 * Moves the design list between places and checks what it reports: the caption it builds for a
 * place, the design folder picked through a scripted dialog, and where a full refresh ends up.
 * Each test owns a BrowserFixture with its own name and drives b.list directly. Place sets kind,
 * path and depth together; the caption and the refresh both start from those three values.
 */
#include "EmbFileListFixture.h"

#include "desktop/DialogRunner.h"
#include "system/Utf16.h"
#include "system/VolumeProvider.h"
#include "testing/FakeVolumes.h"

#include <QDialog>
#include <QFileDialog>

namespace fs = std::filesystem;

TEST(EmbFileListPlaces, TheTitleNamesThePlaceAndTheFoldersBelowIt)
{
    BrowserFixture b("BrowserTitle");
    const auto volumes = std::make_shared<CFakeVolumes>(b.folder / "volumes");
    const platform::ScopedVolumeProvider useVolumes(volumes);
    // The mount path is known only once the fake volume is plugged in, and it is converted because
    // the list takes its paths in UTF-16.
    const std::u16string mount = platform::utf8ToUtf16(volumes->Plug("card", platform::VolumeKind::Removable, "Card").mountPath);
    // The depth says how many trailing folders appear after the caption: depth 2 on
    // /home/u/Documents/a/b/c gives "b/c". Depth 0 leaves just the caption with its trailing
    // space. A removable drive takes its caption from the volume's label, here "Card".
    const struct {
        int kind;
        std::u16string path;
        int depth;
        std::u16string title;
    } cases[] = {
        {FOLDER_KIND_BUILT_IN, u"\\\\EMB\\Flowers", 2, u"( Built-in ) EMB\\Flowers"},
        {FOLDER_KIND_MACHINE_USB, u"\\", 0, u"( USB flash drive ) "},
        {FOLDER_KIND_DOCUMENTS, u"/home/u/Documents/a/b/c", 2, u"( Documents ) b/c"},
        {FOLDER_KIND_REMOVABLE_DRIVE, mount + u"/designs", 1, u"( Card ) designs"},
        // The root pages have no caption part.
        {FOLDER_KIND_MACHINE, u"", 0, u""},
        {FOLDER_KIND_PC, u"", 0, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::utf16ToUtf8(c.title));
        b.list->Place(c.kind, c.path, c.depth);
        // Starts non-empty so that the root pages, which expect an empty title, show that
        // GetTitleText overwrites the string and does not merely leave it alone.
        std::u16string title = u"stale";
        b.list->GetTitleText(&title);
        EXPECT_EQ(title, c.title);
    }
}

TEST(EmbFileListPlaces, TheDesignFolderIsAnExistingFolderTheUserChose)
{
    BrowserFixture b("BrowserChoose");
    const fs::path chosen = b.folder / "chosen";
    fs::create_directory(chosen);
    b.list->SetDesignFolder(FromFileSystemPath(b.folder));
    platform::ScriptedDialogs dialogs;
    QString title;
    QStringList preselected;
    // The callback runs while the dialog is open. It reads the preselected folder before
    // selectFile, which would replace that selection.
    dialogs.queue(QDialog::Accepted, [&](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        title = dialog.windowTitle();
        preselected = dialog.selectedFiles();
        dialog.selectFile(QString::fromStdString(chosen.string()));
    });
    EXPECT_TRUE(b.list->ChooseDesignFolder());
    EXPECT_EQ(title, QStringLiteral("Please select folder of Design Folder."));
    EXPECT_EQ(preselected, QStringList {QString::fromStdString(b.folder.string())});
    EXPECT_EQ(b.list->GetDesignFolder(), FromFileSystemPath(chosen));

    // A rejected dialog must return false and keep the folder chosen just before, so the expected
    // value here is still the chosen one.
    dialogs.queue(QDialog::Rejected);
    EXPECT_FALSE(b.list->ChooseDesignFolder());
    EXPECT_EQ(b.list->GetDesignFolder(), FromFileSystemPath(chosen));
    EXPECT_EQ(dialogs.unscripted(), 0u);
}

TEST(EmbFileListPlaces, RefreshAllShowsThePlaceAgainWhileItExists)
{
    BrowserFixture b("BrowserRefreshAll");
    b.WriteSvd("a.svd", HOOP_TY2);
    const std::u16string folder = FromFileSystemPath(b.folder);
    // shownKind is the place after RefreshAll. Where it differs from kind the list fell back to a
    // root page and texts is not compared, so it stays empty: the removable drive's "/gone" path
    // ends at FOLDER_KIND_PC, the built-in memory without a machine at FOLDER_KIND_MACHINE.
    const struct {
        const char* name;
        int kind;
        std::u16string path;
        int shownKind;
        std::vector<std::u16string> texts;
    } cases[] = {
        {"a PC folder", FOLDER_KIND_DOCUMENTS, folder, FOLDER_KIND_DOCUMENTS, {u"a.svd"}},
        {"a drive's folder", FOLDER_KIND_REMOVABLE_DRIVE, folder, FOLDER_KIND_REMOVABLE_DRIVE, {u"a.svd"}},
        {"a drive's folder that went", FOLDER_KIND_REMOVABLE_DRIVE, folder + u"/gone", FOLDER_KIND_PC, {}},
        {"a machine memory without a machine", FOLDER_KIND_BUILT_IN, u"\\\\EMB", FOLDER_KIND_MACHINE, {}},
        {"not connected", FOLDER_KIND_NOT_CONNECTED, u"", FOLDER_KIND_MACHINE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        b.list->Place(c.kind, c.path, 1);
        b.list->RefreshAll();
        EXPECT_EQ(b.list->GetKind(), c.shownKind);
        if (c.shownKind == c.kind) {
            EXPECT_EQ(b.Texts(), c.texts);
        } else {
            // This is only a lower bound, because drives can add rows to a root page and this test
            // installs no fake volumes of its own.
            EXPECT_GE(b.list->model().rowCount(), 3) << "a root page";
        }
    }
}
