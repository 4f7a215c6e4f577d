/*
 * Exercises the file list from the kind table up to navigation, input, sorting, hidden entries and
 * its answer to volume and machine notices. A typical test sends a list to a place with SetFolder,
 * acts on it, and then reads back its rows, kind, depth or the places that CountingList recorded.
 * ScriptedList swaps the filling of rows for fixed names, so that navigation can run on folders
 * that do not exist, and StaticVolumes does the same for mount folders. The TEST_F cases take
 * their volumes, paths and strings from the FoldersTest fixture.
 */
#include "FoldersFixture.h"

#include "desktop/KeyCodes.h"
#include "folders/FolderKinds.h"
#include "resources/StringIds.h"
#include "system/Utf16.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <sys/stat.h>

namespace {

// A list whose folder pages hold given folder names, and whose root page shows given places,
// without reading the disk.
class ScriptedList : public CountingList {
public:
    std::vector<std::u16string> folders;
    std::vector<FOLDER_ITEM_DATA> rootPlaces;

    // Rows are rebuilt from the two vectors as they stand at this moment, so a test must set them
    // before the navigation that should show them. Sorting comes last for both sorts of page,
    // which means a test sees sorted rows whatever order it put in.
    void Refresh() override
    {
        ClearItems();
        deleteAllRows();
        if (IsRootPage(m_kind)) {
            FillRoot();
        } else {
            for (const auto& name : folders)
                AddFolder(name);
            FillItems();
        }
        SortItems();
    }
    void FillRoot() override
    {
        // The text depends on the kind alone: kind 9 gives "place j", and two drives of one kind
        // get the same text. Their order therefore cannot come from the text. Each row owns its
        // own copy of the place, so rootPlaces stays whole for the next refresh.
        for (const auto& place : rootPlaces)
            InsertItem(u"place " + std::u16string(1, char16_t(u'a' + place.kind)), 0, std::make_unique<FOLDER_ITEM_DATA>(place));
    }
    // Reads the rows from top to bottom, so the result is the order after sorting.
    std::vector<int> Kinds() const
    {
        std::vector<int> out;
        for (int i = 0; i < model().rowCount(); ++i)
            out.push_back(GetItemData(i)->kind);
        return out;
    }
};

// Volumes at fixed mount folders, whether or not those exist.
class StaticVolumes : public platform::VolumeProvider {
public:
    std::vector<platform::Volume> list;
    std::vector<platform::Volume> volumes() override { return list; }
    bool isReady(const platform::Volume&) override { return true; }
    // A negative descriptor is ignored by poll, so this provider never reports a change.
    pollfd changeSignal() override { return {-1, 0, 0}; }
};

} // namespace

TEST(FolderKinds, CaptionsAndTreePicturesFollowTheTable)
{
    struct Case {
        int kind;
        UINT caption;
        int image;
    };
    // A caption of 0 means no fixed text and an image of -1 means no picture. The bare number 16
    // in the last row must give both, as files do.
    const Case cases[] = {
        {FOLDER_KIND_FILE, 0, -1},
        {FOLDER_KIND_FOLDER, 0, 3},
        {FOLDER_KIND_MACHINE, IDS_FOLDER_MACHINE, 0},
        {FOLDER_KIND_NOT_CONNECTED, IDS_FOLDER_NOT_CONNECTED, 9},
        {FOLDER_KIND_DESIGNS, IDS_FOLDER_DESIGNS, 2},
        {FOLDER_KIND_BUILT_IN, IDS_FOLDER_BUILT_IN, 2},
        {FOLDER_KIND_MACHINE_USB, IDS_FOLDER_MACHINE_USB, 13},
        {FOLDER_KIND_PC, IDS_FOLDER_PC, 1},
        {FOLDER_KIND_DESKTOP, IDS_FOLDER_DESKTOP, 14},
        {FOLDER_KIND_DOCUMENTS, IDS_FOLDER_DOCUMENTS, 2},
        {FOLDER_KIND_DESIGN_FOLDER, IDS_FOLDER_DESIGN_FOLDER, 3},
        {FOLDER_KIND_FIXED_DRIVE, 0, 6},
        {FOLDER_KIND_CDROM_DRIVE, 0, 7},
        {FOLDER_KIND_REMOVABLE_DRIVE, 0, 8},
        {FOLDER_KIND_FAVORITES, IDS_FOLDER_FAVORITES, 10},
        {FOLDER_KIND_RECENT, IDS_FOLDER_RECENT, 11},
        {FOLDER_KIND_OTHER, 0, 12},
        {16, 0, -1},
    };
    // This test runs without the fixture, so it has to install the string table itself before
    // loadString is called below.
    const platform::StringsScope strings(TavelnorStrings());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(FolderKindCaption(c.kind), c.caption);
        EXPECT_EQ(FolderKindTreeImage(c.kind), c.image);
    }
    EXPECT_EQ(platform::loadString(IDS_FOLDER_NOT_CONNECTED), u"Not connected");
    EXPECT_EQ(platform::loadString(IDS_FOLDERS_PANE), u"Folders");
}

TEST_F(FoldersTest, BasePathsOfThePlaces)
{
    // Plugged before the table is built, because the cases need its id and its mount folder.
    const auto stick = volumes->Plug("stick", platform::VolumeKind::Removable, "Stick");
    CFileListCtrl list;
    const std::u16string documents = FromFileSystemPath(Documents());
    const std::u16string stickPath = platform::utf8ToUtf16(stick.mountPath);
    struct Case {
        const char* name;
        std::u16string rootPath;
        std::u16string designFolder;
        FOLDER_ITEM_DATA place;
        bool result;
        std::u16string path;
    };
    // The result and the path are separate answers: the machine's flash drive succeeds with an
    // empty path, while a missing Design Folder fails with an empty path. A caller has to test the
    // result. The root path joins onto a removable drive: "\EMB" gives the mount folder plus
    // "/EMB", and a lone "\" gives the mount folder with no separator at its end.
    const Case cases[] = {
        {"built-in: the root path", u"\\", {}, {FOLDER_KIND_BUILT_IN}, true, u"\\"},
        {"machine flash drive without a root path", {}, {}, {FOLDER_KIND_MACHINE_USB}, true, {}},
        {"desktop", {}, {}, {FOLDER_KIND_DESKTOP}, true, FromFileSystemPath(platform::processPaths().desktop)},
        {"documents", {}, {}, {FOLDER_KIND_DOCUMENTS}, true, documents},
        {"design folder unset", {}, {}, {FOLDER_KIND_DESIGN_FOLDER}, false, {}},
        {"design folder missing", {}, documents + u"/gone", {FOLDER_KIND_DESIGN_FOLDER}, false, {}},
        {"design folder", {}, documents, {FOLDER_KIND_DESIGN_FOLDER}, true, documents},
        {"fixed drive: its mount folder", u"\\", {}, {FOLDER_KIND_FIXED_DRIVE, fixed.id}, true,
         platform::utf8ToUtf16(fixed.mountPath)},
        {"removable drive with the machine's root", u"\\", {}, {FOLDER_KIND_REMOVABLE_DRIVE, stick.id}, true, stickPath},
        {"removable drive with a sub-path", u"\\EMB", {}, {FOLDER_KIND_REMOVABLE_DRIVE, stick.id}, true, stickPath + u"/EMB"},
        {"a volume that is gone", {}, {}, {FOLDER_KIND_FIXED_DRIVE, 12345}, false, {}},
        {"machine root page", {}, {}, {FOLDER_KIND_MACHINE}, false, {}},
        {"favorites", {}, {}, {FOLDER_KIND_FAVORITES}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.SetRootPath(c.rootPath);
        list.SetDesignFolder(c.designFolder);
        // Filled beforehand so that the failing cases show the output being emptied, not just left
        // alone.
        std::u16string out = u"junk";
        EXPECT_EQ(list.GetFolderPath(&c.place, &out), c.result);
        EXPECT_EQ(out, c.path);
    }
    EXPECT_FALSE(std::filesystem::exists(Documents() / "gone")) << "never created";
}

TEST_F(FoldersTest, OpeningFoldersAndGoingUpKeepTheSeparatorsOfThePlace)
{
    StaticVolumes fake;
    fake.list = {{1, "/", platform::VolumeKind::Fixed, u"Root"}, {2, "/media/stick", platform::VolumeKind::Removable, u"Stick"}};
    // The provider lives on the stack, so the shared pointer gets a deleter that does nothing.
    // Being declared after the provider, this scope also ends before it, and the list below ends
    // before both.
    const platform::ScopedVolumeProvider use(std::shared_ptr<platform::VolumeProvider>(&fake, [](auto*) {}));
    ScriptedList list;
    list.SetRootPath(u"\\");
    struct Case {
        const char* name;
        int kind;
        std::u16string base;
        std::u16string folder;
        std::u16string opened;
    };
    // The joins differ at a root. "/" and "home" give "/home" with one slash, while the machine's
    // single backslash and "EMB" keep both backslashes in front of the name.
    const Case cases[] = {
        {"a folder of the root volume", FOLDER_KIND_FIXED_DRIVE, u"/", u"home", u"/home"},
        {"a folder under a mount folder", FOLDER_KIND_REMOVABLE_DRIVE, u"/media/stick", u"A", u"/media/stick/A"},
        {"the machine's root", FOLDER_KIND_BUILT_IN, u"\\", u"EMB", u"\\\\EMB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list.folders = {c.folder};
        list.SetFolder(c.kind, c.base, 0);
        // The names are swapped before the open, since opening fills the rows again from this
        // vector. Otherwise the second level would show c.folder once more.
        list.folders = {u"deeper"};
        list.OpenItem(0);
        EXPECT_EQ(list.places.back(), (CountingList::Place {c.kind, c.opened, 1}));
        list.OpenItem(0);
        EXPECT_EQ(list.GetPath(), JoinPlacePath(c.kind, c.opened, u"deeper"));
        // Two opens led to depth 2, so two steps up end at depth 0 with the base exactly as given:
        // "/" stays "/" and does not become empty, and "/media/stick" is not cut to "/media".
        ASSERT_TRUE(list.GoUp());
        ASSERT_TRUE(list.GoUp());
        EXPECT_EQ(list.places.back(), (CountingList::Place {c.kind, c.base, 0})) << "never shorter than the base";
    }
}

TEST_F(FoldersTest, GoingUpFromTheTopOfAPlaceShowsItsRootPage)
{
    CountingList list;
    struct Case {
        int kind;
        int up; // -1: nothing happens
    };
    const Case cases[] = {
        {FOLDER_KIND_NOT_CONNECTED, FOLDER_KIND_MACHINE}, {FOLDER_KIND_BUILT_IN, FOLDER_KIND_MACHINE},
        {FOLDER_KIND_MACHINE_USB, FOLDER_KIND_MACHINE}, {FOLDER_KIND_DESKTOP, FOLDER_KIND_PC},
        {FOLDER_KIND_DOCUMENTS, FOLDER_KIND_PC}, {FOLDER_KIND_DESIGN_FOLDER, FOLDER_KIND_PC},
        {FOLDER_KIND_FIXED_DRIVE, FOLDER_KIND_PC}, {FOLDER_KIND_REMOVABLE_DRIVE, FOLDER_KIND_PC},
        {FOLDER_KIND_MACHINE, -1}, {FOLDER_KIND_PC, -1}, {FOLDER_KIND_FAVORITES, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        list.SetFolder(c.kind, {}, 0);
        // Forgets the call just above, so that what remains is only what GoUp itself sends through
        // the virtual SetFolder.
        list.places.clear();
        EXPECT_EQ(list.GoUp(), c.up >= 0);
        if (c.up >= 0) {
            EXPECT_EQ(list.places, (std::vector<CountingList::Place> {{c.up, u"", 0}}));
        }
    }
    // A negative kind is refused with false.
    EXPECT_FALSE(list.SetFolder(-1, u"", 0));
}

TEST_F(FoldersTest, AClickOpensBackspaceGoesUpAndSpaceOpensTheFocusedSelection)
{
    ScriptedList list;
    list.folders = {u"A"};
    list.SetFolder(FOLDER_KIND_DOCUMENTS, FromFileSystemPath(Documents()), 0);
    // Gives the first row and its column enough room for the point (5, 5) used below to fall
    // inside them.
    list.widget().resize(200, 200);
    list.setColumnWidth(200);
    const auto send = [&](QEvent& e) { QApplication::sendEvent(&list.widget(), &e); };
    const QPoint row(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, row, list.widget().mapToGlobal(row), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, row, list.widget().mapToGlobal(row), Qt::LeftButton, Qt::NoButton, {});
    // A click is sent as a press followed by a release at the same point, and the depth is read
    // only after both.
    send(press);
    send(release);
    EXPECT_EQ(list.GetDepth(), 1);
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    send(back);
    EXPECT_EQ(list.GetDepth(), 0);

    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // Focus and selection are separate states. The row gets the focus first and the selection
    // later, so the two presses of Space show that focus alone opens nothing.
    list.setFocusRow(0);
    send(space);
    EXPECT_EQ(list.GetDepth(), 0) << "the focused item is not selected";
    list.setSelected(0, true);
    send(space);
    EXPECT_EQ(list.GetDepth(), 1);
    // The first Backspace goes from depth 1 to the top of Documents, the second leaves Documents
    // for the root page above it.
    send(back);
    send(back);
    EXPECT_EQ(list.GetKind(), FOLDER_KIND_PC);
}

TEST_F(FoldersTest, PlacesSortByKindAndVolumesInTheOfferedOrder)
{
    const auto a = volumes->Plug("a", platform::VolumeKind::Removable, "Z label");
    const auto b = volumes->Plug("b", platform::VolumeKind::Fixed, "A label");
    ScriptedList list;
    // The rows go in unsorted, with the drives as system, b, a. The labels would give b, system, a
    // and the order of plugging system, a, b, so none of these three can produce the expected a,
    // b, system.
    list.rootPlaces = {{FOLDER_KIND_FIXED_DRIVE, fixed.id}, {FOLDER_KIND_DOCUMENTS}, {FOLDER_KIND_FIXED_DRIVE, b.id},
                   {FOLDER_KIND_DESKTOP}, {FOLDER_KIND_REMOVABLE_DRIVE, a.id}, {FOLDER_KIND_BUILT_IN}};
    list.SetFolder(FOLDER_KIND_PC, {}, 0);
    EXPECT_EQ(list.Kinds(), (std::vector<int> {FOLDER_KIND_BUILT_IN, FOLDER_KIND_DESKTOP, FOLDER_KIND_DOCUMENTS,
                                               FOLDER_KIND_REMOVABLE_DRIVE, FOLDER_KIND_FIXED_DRIVE, FOLDER_KIND_FIXED_DRIVE}));
    EXPECT_EQ(list.GetItemData(4)->volume, b.id) << "a, b, system: the offered order, not the kinds";
    EXPECT_EQ(list.GetItemData(5)->volume, fixed.id);
}

// Letter case does not count in the order: "a.dst" comes before "B.svd", although a capital B has
// the lower character code. Folders stay in front of files whatever their names.
TEST_F(FoldersTest, FoldersComeBeforeFilesAndEqualItemsKeepTheirTextOrder)
{
    MakeFolders(Documents(), {"b-folder", "A-folder"});
    for (const char* name : {"c.svd", "B.svd", "a.dst"})
        MakeFile(Documents() / name);
    CountingList list;
    list.SetFolder(FOLDER_KIND_DOCUMENTS, FromFileSystemPath(Documents()), 0);
    EXPECT_EQ(list.Texts(), (std::vector<std::u16string> {u"A-folder", u"b-folder", u"a.dst", u"B.svd", u"c.svd"}));
    EXPECT_EQ(list.GetFolders().size(), 2u);
    EXPECT_EQ(list.GetFiles().size(), 3u);
}

TEST_F(FoldersTest, HiddenEntriesShowOnlyInTheDesignFolder)
{
    // Both folders get the same entries, so a difference in the rows can only come from the kind
    // of place. The ".hidden" file names one entry on each line, here "listed" and "secret.svd".
    // Those two and the names with a leading dot drop out of Documents, which leaves "plain".
    for (const auto& base : {Documents(), designFolder}) {
        MakeFolders(base, {".dot", "listed", "plain"});
        MakeFile(base / ".hidden", "listed\nsecret.svd\n");
        MakeFile(base / "secret.svd");
    }
    CountingList list;
    list.SetDesignFolder(FromFileSystemPath(designFolder));
    list.SetFolder(FOLDER_KIND_DOCUMENTS, FromFileSystemPath(Documents()), 0);
    EXPECT_EQ(list.Texts(), (std::vector<std::u16string> {u"plain"}));
    list.SetFolder(FOLDER_KIND_DESIGN_FOLDER, u"", 0);
    EXPECT_EQ(list.GetPath(), FromFileSystemPath(designFolder)) << "kind 9 without a path takes the Design Folder";
    EXPECT_EQ(list.Texts(), (std::vector<std::u16string> {u".dot", u"listed", u"plain", u".hidden", u"secret.svd"}));
}

TEST_F(FoldersTest, AFifoInAListedFolderIsSkippedAtOnce)
{
    MakeFile(Documents() / "real.svd");
    const auto fifo = Documents() / "x.svd";
    // Opening a FIFO for reading normally blocks until something opens it for writing, so a list
    // that opened this one would hang the test. It has the same extension as the real file, so the
    // name alone does not keep it out.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    CountingList list;
    list.SetFolder(FOLDER_KIND_DOCUMENTS, FromFileSystemPath(Documents()), 0);
    EXPECT_EQ(list.Texts(), (std::vector<std::u16string> {u"real.svd"}));
    // Also when it is added by its path: refused without waiting for a writer.
    EXPECT_FALSE(list.AddFileByPath(FromFileSystemPath(fifo)));
    EXPECT_FALSE(list.AddFileByPath(FromFileSystemPath(Documents() / "missing.svd")));
}

TEST_F(FoldersTest, ADrivePlaceLastsWhileItsVolumeIsMounted)
{
    const auto stick = volumes->Plug("stick", platform::VolumeKind::Removable, "Stick");
    MakeFolders(stick.mountPath, {"A"});
    CountingList list;
    // Depth 1, as "A" lies one folder below the mount folder. The first notice arrives with the
    // volume still mounted and must leave the list where it is.
    list.SetFolder(FOLDER_KIND_REMOVABLE_DRIVE, platform::utf8ToUtf16(stick.mountPath) + u"/A", 1);
    list.OnVolumesChanged();
    EXPECT_EQ(list.GetKind(), FOLDER_KIND_REMOVABLE_DRIVE);
    volumes->Unplug(stick.id);
    // The mount folder stays behind, as an empty mount point does.
    MakeFolders(stick.mountPath, {"A"});
    // The path exists again at this point, so a check of the folder alone would keep the list
    // there. What counts is that the volume is gone from the provider.
    list.OnVolumesChanged();
    EXPECT_EQ(list.GetKind(), FOLDER_KIND_PC);
}

// Both directions end on the machine's root page: a memory place goes when the machine closes, and
// the "Not connected" place goes when one opens.
TEST_F(FoldersTest, MachineNoticesMoveTheListOffPlacesThatAreGone)
{
    CountingList list;
    list.SetFolder(FOLDER_KIND_BUILT_IN, u"\\\\EMB", 1);
    list.OnMachineChanged(false);
    EXPECT_EQ(list.GetKind(), FOLDER_KIND_MACHINE);
    list.SetFolder(FOLDER_KIND_NOT_CONNECTED, u"", 0);
    list.OnMachineChanged(true);
    EXPECT_EQ(list.GetKind(), FOLDER_KIND_MACHINE);
}
