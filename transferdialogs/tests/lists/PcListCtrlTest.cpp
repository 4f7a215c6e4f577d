// The PC list: the three places from the paths object, the drive list on fake volumes, the
// combo's chains, the up rules and label edits.

#include "lists/PcListCtrl.h"

#include "desktop/ComboBox.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "resource/FerrydeskPictures.h"
#include "resource/FerrydeskStrings.h"
#include "system/Paths.h"
#include "system/Utf16.h"
#include "testing/FakeVolumes.h"
#include "testing/TestFolders.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using platform::VolumeKind;

namespace {

using Names = std::vector<std::u16string>;

// One row of the combo as the tests compare it. Equality covers text, picture and indent together,
// so comparing two vectors also checks the number and order of the rows.
struct tagEntry {
    std::u16string text;
    int image;
    int indent;
    friend bool operator==(const tagEntry&, const tagEntry&) = default;
};
using Entries = std::vector<tagEntry>;

Names Texts(const CFolderListCtrl& list)
{
    Names names;
    for (int i = 0; i < list.model().rowCount(); ++i)
        names.push_back(list.model().text(i));
    return names;
}

// The fields are copied out of the model, so a result stays valid when the list later refills the
// combo.
Entries ComboEntries(const platform::ComboBox& combo)
{
    Entries entries;
    for (int i = 0; i < combo.model().count(); ++i) {
        const platform::ComboEntry* e = combo.model().entry(i);
        entries.push_back({e->text, e->image, e->indent});
    }
    return entries;
}

std::u16string Text(const fs::path& path) { return platform::utf8ToUtf16(path.string()); }

// The paths object's Desktop and Documents folders, emptied, and fake volumes.
struct PcSetup {
    // Members are built from top to bottom and destroyed in reverse. The strings, the scripted
    // boxes, the volume provider and the combo therefore exist before the list and outlive it.
    platform::StringsScope strings {FerrydeskStrings()};
    platform::ScriptedMessageBoxes boxes;
    fs::path desktop = platform::processPaths().desktop;
    fs::path documents = platform::processPaths().documents;
    fs::path root = testing_support::freshFolder("PcVolumes");
    std::shared_ptr<CFakeVolumes> volumes = std::make_shared<CFakeVolumes>(root);
    platform::ScopedVolumeProvider scope {volumes};
    platform::ComboBox combo;
    CPcListCtrl list;

    // The two folders belong to the whole process, so leftovers of an earlier test are cleared
    // first. The list is not initialised here: a test makes its folders and plugs its drives, then
    // calls Init.
    PcSetup()
    {
        for (const fs::path& place : {desktop, documents}) {
            fs::remove_all(place);
            fs::create_directories(place);
        }
    }
    void Init() { list.Init(&combo, LIST_MODE_DESIGNS); }
    // Gives the first row with exactly this text, or -1 when there is none. Look the row up again
    // after each step, because opening a folder or going up refills the list.
    int Row(std::u16string_view text) const
    {
        for (int i = 0; i < list.model().rowCount(); ++i) {
            if (list.model().text(i) == text)
                return i;
        }
        return -1;
    }
    BOOL Open(std::u16string_view text)
    {
        const int row = Row(text);
        EXPECT_GE(row, 0) << platform::utf16ToUtf8(std::u16string(text));
        list.setSelected(row, true);
        return list.OpenSelected();
    }
    // Stands in for a pick by the user: the current entry is moved first, because the handler
    // called next acts on it.
    void Choose(int index)
    {
        combo.setCurrent(index);
        list.OnLocationSelected();
    }
};

// The combo's rows while no folder below a place is open. The chain of an open folder is put in
// directly after its place and pushes the later places down, so an index into this table fits the
// combo only without a chain.
const Entries PLACES = {
    {u"PC", LIST_IMAGE_COMPUTER, 0},
    {u"Desktop", LIST_IMAGE_DESKTOP, 1},
    {u"Computer", LIST_IMAGE_COMPUTER, 1},
    {u"Documents", LIST_IMAGE_DOCUMENTS, 1},
};

TEST(PcListCtrl, TheTopLevelAndThePlaces)
{
    PcSetup s;
    s.Init();
    EXPECT_EQ(Texts(s.list), (Names {u"Desktop", u"Computer", u"Documents"})) << "sorted by image";
    EXPECT_EQ(ComboEntries(s.combo), PLACES);
    EXPECT_EQ(s.combo.model().current(), 0);

    // The last field is the index in PLACES that must be current once the item is open. Computer
    // is a list of drives and not a folder, so its expected path is empty.
    const struct {
        const char16_t* item;
        int kind;
        fs::path path;
        int comboCurrent;
    } places[] = {
        {u"Desktop", PC_LOCATION_DESKTOP, s.desktop, 1},
        {u"Computer", PC_LOCATION_COMPUTER, {}, 2},
        {u"Documents", PC_LOCATION_DOCUMENTS, s.documents, 3},
    };
    for (const auto& c : places) {
        SCOPED_TRACE(platform::utf16ToUtf8(c.item));
        // The names opened here are rows of the top level, so every round starts from there.
        s.list.ShowTopLevel();
        EXPECT_TRUE(s.Open(c.item));
        EXPECT_EQ(s.list.GetFolderInfo().level, 1);
        EXPECT_EQ(s.list.GetFolderInfo().locationKind, c.kind);
        EXPECT_EQ(s.list.GetFolderInfo().path, Text(c.path));
        // Opening a place adds no row, since the places are listed already; only the current entry
        // moves.
        EXPECT_EQ(ComboEntries(s.combo), PLACES);
        EXPECT_EQ(s.combo.model().current(), c.comboCurrent);
        EXPECT_TRUE(s.list.GoUp());
        EXPECT_EQ(s.list.GetFolderInfo().level, 0);
        EXPECT_EQ(Texts(s.list).size(), 3u);
    }
}

TEST(PcListCtrl, AFolderNamedLikeAPlaceOpensAsAFolder)
{
    PcSetup s;
    // Each place holds a folder named like the other place. A lookup by name alone would jump to
    // that place, and the path and level checked below would then be wrong.
    fs::create_directories(s.desktop / "Documents" / "inner");
    fs::create_directories(s.documents / "Desktop");
    s.Init();
    s.list.ShowDesktop();
    ASSERT_TRUE(s.Open(u"Documents"));
    EXPECT_EQ(s.list.GetFolderInfo().path, Text(s.desktop / "Documents"));
    // A folder below the desktop keeps the desktop's kind while the level counts the depth: the
    // desktop is 1, its Documents folder 2 and inner 3.
    EXPECT_EQ(s.list.GetFolderInfo().locationKind, PC_LOCATION_DESKTOP);
    EXPECT_EQ(s.list.GetFolderInfo().level, 2);
    EXPECT_EQ(Texts(s.list), Names {u"inner"});
    ASSERT_TRUE(s.Open(u"inner"));
    // The chain sits between Desktop and Computer: PC 0, Desktop 1, the folder Documents 2, inner
    // 3, Computer 4, the place Documents 5. Two rows have the same text and differ in picture and
    // indent, so index 2 below means the folder.
    EXPECT_EQ(ComboEntries(s.combo), (Entries {PLACES[0], PLACES[1], {u"Documents", LIST_IMAGE_FOLDER, 2},
                                         {u"inner", LIST_IMAGE_FOLDER, 3}, PLACES[2], PLACES[3]}));
    EXPECT_EQ(s.combo.model().current(), 3);

    // The combo's chain entry leads back up, the level following.
    s.Choose(2);
    EXPECT_EQ(s.list.GetFolderInfo().path, Text(s.desktop / "Documents"));
    EXPECT_EQ(s.list.GetFolderInfo().level, 2);
    EXPECT_EQ(s.combo.model().current(), 2);
    // Up from a folder of the desktop returns to the desktop folder, then to the top level.
    EXPECT_TRUE(s.list.GoUp());
    EXPECT_EQ(s.list.GetFolderInfo().path, Text(s.desktop));
    EXPECT_EQ(s.list.GetFolderInfo().level, 1);
    EXPECT_TRUE(s.list.GoUp());
    EXPECT_EQ(s.list.GetFolderInfo().level, 0);

    s.list.ShowDocuments();
    ASSERT_TRUE(s.Open(u"Desktop"));
    EXPECT_EQ(s.list.GetFolderInfo().path, Text(s.documents / "Desktop"));
    // Documents is the last place, so its chain ends the combo and the opened folder is the last
    // row.
    EXPECT_EQ(ComboEntries(s.combo).back(), (tagEntry {u"Desktop", LIST_IMAGE_FOLDER, 2}));
    EXPECT_TRUE(s.list.GoUp());
    EXPECT_EQ(s.list.GetFolderInfo().path, Text(s.documents));
    EXPECT_EQ(s.combo.model().current(), 3);
    s.Choose(0);
    EXPECT_EQ(s.list.GetFolderInfo().level, 0);
}

TEST(PcListCtrl, TheDriveListShowsEveryVolumeByItsKind)
{
    PcSetup s;
    // The drives are plugged before Init. Only the volumes whose path or id is needed later are
    // kept.
    const auto disk = s.volumes->Plug("disk", VolumeKind::Fixed, "DISK");
    s.volumes->Plug("stick", VolumeKind::Removable, "STICK", false);
    const auto cd = s.volumes->Plug("cd", VolumeKind::Optical, "CD");
    s.volumes->Plug("floppy", VolumeKind::Floppy, "FLOPPY");
    const auto gone = s.volumes->Plug("gone", VolumeKind::Fixed, "GONE");
    // The volume stays plugged while its folder is gone, which gives a drive that is listed but
    // cannot be read.
    fs::remove_all(gone.mountPath);
    fs::create_directories(fs::path(disk.mountPath) / "sub" / "deeper");
    s.Init();

    s.list.ShowComputer();
    const struct {
        const char16_t* name;
        int image;
    } drives[] = {{u"FLOPPY", LIST_IMAGE_FLOPPY}, {u"DISK", LIST_IMAGE_FIXED_DISK}, {u"GONE", LIST_IMAGE_FIXED_DISK},
        {u"CD", LIST_IMAGE_OPTICAL}, {u"STICK", LIST_IMAGE_REMOVABLE}};
    // The loop below only looks for the expected names, so the count is what catches a surplus
    // row. The order of the rows is not checked here.
    ASSERT_EQ(s.list.model().rowCount(), int(std::size(drives))) << "a drive that is not ready is listed";
    for (const auto& d : drives)
        EXPECT_EQ(s.list.model().image(s.Row(d.name)), d.image) << platform::utf16ToUtf8(d.name);

    // A drive root that cannot be read returns to the drive list.
    EXPECT_FALSE(s.Open(u"GONE"));
    EXPECT_EQ(s.list.GetFolderInfo().locationKind, PC_LOCATION_COMPUTER);
    EXPECT_EQ(s.list.model().rowCount(), int(std::size(drives)));

    ASSERT_TRUE(s.Open(u"DISK"));
    EXPECT_EQ(s.list.GetFolderInfo().path, Text(disk.mountPath));
    EXPECT_EQ(s.list.GetFolderInfo().level, 2);
    // Inside a drive the kind is none, unlike below the desktop, where the place's kind stays.
    // Levels count from Computer at 1: the drive root is 2, sub 3 and deeper 4.
    EXPECT_EQ(s.list.GetFolderInfo().locationKind, PC_LOCATION_NONE);
    EXPECT_EQ(s.list.GetDriveImage(), LIST_IMAGE_FIXED_DISK);
    ASSERT_TRUE(s.Open(u"sub"));
    ASSERT_TRUE(s.Open(u"deeper"));
    EXPECT_EQ(s.list.GetFolderInfo().level, 4);
    // The drive stands in the chain with its own picture and not a folder's. The rows are PC 0,
    // Desktop 1, Computer 2, DISK 3, sub 4, deeper 5 and Documents 6.
    EXPECT_EQ(ComboEntries(s.combo),
        (Entries {PLACES[0], PLACES[1], PLACES[2], {u"DISK", LIST_IMAGE_FIXED_DISK, 2}, {u"sub", LIST_IMAGE_FOLDER, 3},
            {u"deeper", LIST_IMAGE_FOLDER, 4}, PLACES[3]}));
    EXPECT_EQ(s.combo.model().current(), 5);

    s.Choose(3); // the drive itself
    EXPECT_EQ(s.list.GetFolderInfo().path, Text(disk.mountPath));
    EXPECT_EQ(s.list.GetFolderInfo().level, 2);
    ASSERT_TRUE(s.Open(u"sub"));
    EXPECT_TRUE(s.list.GoUp());
    EXPECT_EQ(s.list.GetFolderInfo().level, 2);
    EXPECT_TRUE(s.list.GoUp()) << "up from a drive root";
    EXPECT_EQ(s.list.GetFolderInfo().locationKind, PC_LOCATION_COMPUTER);
    EXPECT_TRUE(s.list.GoUp());
    EXPECT_EQ(s.list.GetFolderInfo().level, 0);

    // A drive pulled after the list was made is not opened; the list follows the volumes.
    s.list.ShowComputer();
    // The row for CD was made before the unplugging, so Open still finds it and the refusal comes
    // from opening it. The missing row afterwards shows that the list was filled again.
    s.volumes->Unplug(cd.id);
    EXPECT_FALSE(s.Open(u"CD"));
    EXPECT_EQ(s.list.GetFolderInfo().locationKind, PC_LOCATION_COMPUTER);
    EXPECT_EQ(s.Row(u"CD"), -1);
}

TEST(PcListCtrl, LabelEditsRenameOnlyInFolders)
{
    PcSetup s;
    s.volumes->Plug("disk", VolumeKind::Fixed, "DISK");
    fs::create_directories(s.desktop / "old");
    s.Init();
    // Runs one whole label edit: start it on the row, type the new text, then end it with true to
    // accept. The text must be set before the end, as ending is what applies it.
    const auto rename = [&s](std::u16string_view from, const char* to) {
        const int row = s.Row(from);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(s.list.editLabel(row));
        // An ended edit's editor may linger until the loop runs: the newest is this one's.
        s.list.widget().findChildren<QLineEdit*>().back()->setText(QString::fromUtf8(to));
        s.list.endLabelEdit(true);
    };

    // An edit can be started on a place and on a drive too. What is refused is the new name: the
    // row keeps its old text once the edit ends.
    rename(u"Desktop", "Elsewhere");
    EXPECT_EQ(Texts(s.list), (Names {u"Desktop", u"Computer", u"Documents"}));
    s.list.ShowComputer();
    rename(u"DISK", "Other");
    EXPECT_EQ(Texts(s.list), Names {u"DISK"});
    // The folder behind the drive carries the volume's name, disk, and not its label, DISK.
    EXPECT_TRUE(fs::is_directory(s.root / "disk"));

    s.list.ShowDesktop();
    rename(u"old", "new");
    EXPECT_EQ(Texts(s.list), Names {u"new"});
    // The new name must exist and the old one must be gone, which tells a rename from a copy.
    EXPECT_TRUE(fs::is_directory(s.desktop / "new"));
    EXPECT_FALSE(fs::exists(s.desktop / "old"));
}

} // namespace
