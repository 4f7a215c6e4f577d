// The machine and flash-drive list: its tables, the location level per transfer mode, flash
// drives on fake volumes, and machine folders listed through the machine link library against
// the in-process simulator.

#include "lists/MacUsbListCtrl.h"

#include "tests/SimulatedMachineTest.h"

#include "GoldenImage.h"
#include "desktop/ComboBox.h"
#include "desktop/DialogRunner.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "machine-sim/Listing.h"
#include "machine-sim/Storage.h"
#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/StitchWord.h"
#include "model/machine/MachineLink.h"
#include "resource/FerrydeskPictures.h"
#include "resource/FerrydeskStrings.h"
#include "system/Utf16.h"
#include "system/VolumeNotifier.h"
#include "testing/DesignWriter.h"
#include "testing/FileBytes.h"
#include "testing/FakeOwner.h"
#include "testing/FakeVolumes.h"
#include "testing/StitchPatternWriter.h"
#include "testing/TestFolders.h"
#include "transfer/CommError.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;
using platform::VolumeKind;

namespace {

using Names = std::vector<std::u16string>;

// Opens up the protected state, so that the lookup tables and the filtering of a listing can be
// tested for any mode, storage, path and level without a machine.
class CTestMacUsbList : public CMacUsbListCtrl {
public:
    void SetMode(int listMode) { m_listMode = listMode; }
    void SetFolder(const std::u16string& path, int level)
    {
        m_folderInfo.path = path;
        m_folderInfo.level = level;
    }
    // ListMachineFolder() is called for the storage it leaves behind, on which the root folder and
    // the hidden names depend. Its result is ignored, as no machine answers here.
    void SetStorageForTest(WORD storage, const std::u16string& path, int level)
    {
        // Only what the tables read.
        m_folderInfo.path = path;
        m_folderInfo.level = level;
        ListMachineFolder(storage, u"", level);
    }
};

// Gives the rows in their order on screen, so the comparisons cover sorting too.
Names Texts(const CFolderListCtrl& list)
{
    Names names;
    for (int i = 0; i < list.model().rowCount(); ++i)
        names.push_back(list.model().text(i));
    return names;
}

// Flattens the combo box from top to bottom. The indent of the entries is lost here and is checked
// separately where it matters.
Names ComboTexts(const platform::ComboBox& combo)
{
    Names names;
    for (int i = 0; i < combo.model().count(); ++i)
        names.push_back(combo.model().entry(i)->text);
    return names;
}

// Checks the tables that depend on neither a drive nor a machine: the picture for a file name, the
// root folder for a mode and a storage, and the names of the locations.
TEST(MacUsbListCtrl, FileImagesRootsAndTopFolders)
{
    platform::StringsScope strings(FerrydeskStrings());
    const struct {
        const char16_t* name;
        // The pair column is the unchecked image used with check boxes, with the checked one
        // behind it: 16 and 17 for ".svd", 18 and 19 for ".svd+". That keeps the first index even.
        // The single column is the image used without boxes.
        int pair;
        int single;
    } images[] = {{u"a.SVD", 16, 12}, {u"a.svd+", 18, 11}, {u"a.svp", 20, 13}, {u"a.stx", 22, 14}, {u"a.ord+", 24, 15},
        {u"a.dst", -1, -1}, {u"svd", -1, -1}};
    for (const auto& c : images) {
        SCOPED_TRACE(platform::utf16ToUtf8(c.name));
        EXPECT_EQ(CMacUsbListCtrl::GetFileImage(c.name, true), c.pair);
        EXPECT_EQ(CMacUsbListCtrl::GetFileImage(c.name, false), c.single);
    }

    // The storage matters for stitch patterns: they live in "\ORD\(UserST)" on the built-in memory
    // but in "\ORD" on the flash drive. Designs use "\EMB" on both.
    const struct {
        int listMode;
        WORD storage;
        const char16_t* root;
        const char16_t* top;
        const char16_t* subFolder;
    } roots[] = {
        {LIST_MODE_DESIGNS, STORAGE_BUILT_IN, u"\\EMB", u"\\emb\\(tempsave)", u"Embf"},
        {LIST_MODE_DESIGNS, STORAGE_USB_DRIVE, u"\\EMB", u"\\EMB", u"Embf"},
        {LIST_MODE_STITCH_PATTERNS, STORAGE_BUILT_IN, u"\\ORD\\(UserST)", u"\\ORD\\(UserST)", u"Ordf"},
        {LIST_MODE_STITCH_PATTERNS, STORAGE_USB_DRIVE, u"\\ORD", u"\\ORD", u"Ordf"},
        {LIST_MODE_ORD, STORAGE_BUILT_IN, u"\\ORD", u"\\ORD", u"Ordf"},
    };
    for (const auto& c : roots) {
        // Packs mode and storage into one number, with the storage in the last digit, to tell the
        // cases apart in a failure.
        SCOPED_TRACE(c.listMode * 10 + c.storage);
        CTestMacUsbList list;
        list.SetMode(c.listMode);
        list.SetStorageForTest(c.storage, u"", 1);
        EXPECT_EQ(list.GetMachineRoot(), c.root);
        EXPECT_EQ(list.GetDriveSubFolder(), c.subFolder);
        // The comparison ignores case, as "\emb\(tempsave)" shows. That folder is a top folder of
        // the built-in memory as well as "\EMB" itself.
        EXPECT_TRUE(list.IsTopFolder(c.top));
        EXPECT_FALSE(list.IsTopFolder(std::u16string(u"\\") + c.root)) << "a memory opened as \\\\EMB is no top folder";
    }
    EXPECT_TRUE(CMacUsbListCtrl::IsLocationName(u"Built-in"));
    EXPECT_TRUE(CMacUsbListCtrl::IsLocationName(u"Machine"));
    EXPECT_FALSE(CMacUsbListCtrl::IsLocationName(u"Not connected"));
}

// Feeds one fixed listing through every combination of interest and compares what is left. What is
// dropped depends on the mode, the storage, the path and the level together.
TEST(MacUsbListCtrl, AListingLeavesOutHiddenDeepAndUnaddressableEntries)
{
    platform::StringsScope strings(FerrydeskStrings());
    // Folders are marked by a special size and not by a flag. The last four names can't form a
    // usable path: an empty one, the two dot names, and one containing a backslash, which is the
    // separator.
    const std::vector<tagMachineListItem> entries = {{"(TempSave)", MACHINE_LIST_FOLDER_SIZE},
        {"(UserST)", MACHINE_LIST_FOLDER_SIZE}, {"Mine", MACHINE_LIST_FOLDER_SIZE}, {"rose.svd", 10}, {"wave.stx", 10},
        {"notes.txt", 1}, {"", 5}, {".", MACHINE_LIST_FOLDER_SIZE}, {"..", MACHINE_LIST_FOLDER_SIZE}, {"a\\b.svd", 5}};
    // Folders disappear once they would lead too deep, and the limit varies. Designs on the
    // built-in memory have lost them at level 5 and patterns at level 4, while patterns on the
    // flash drive still show them at level 4. "(TempSave)" is hidden in the built-in design root
    // but not on the drive.
    const struct {
        const char* what;
        int listMode;
        WORD storage;
        const char16_t* path;
        int level;
        Names names;
    } cases[] = {
        {"the built-in root as sent", LIST_MODE_DESIGNS, STORAGE_BUILT_IN, u"\\\\EMB", 2,
            {u"(UserST)", u"Mine", u"rose.svd"}},
        {"the built-in root", LIST_MODE_DESIGNS, STORAGE_BUILT_IN, u"\\EMB", 1, {u"(UserST)", u"Mine", u"rose.svd"}},
        {"the machine's drive", LIST_MODE_DESIGNS, STORAGE_USB_DRIVE, u"\\\\EMB", 1,
            {u"(TempSave)", u"(UserST)", u"Mine", u"rose.svd"}},
        {"too deep for folders", LIST_MODE_DESIGNS, STORAGE_BUILT_IN, u"\\EMB\\a\\b\\c", 5, {u"rose.svd"}},
        {"patterns in \\ORD", LIST_MODE_STITCH_PATTERNS, STORAGE_BUILT_IN, u"\\ORD", 1,
            {u"(TempSave)", u"Mine", u"wave.stx"}},
        {"patterns in \\\\ORD keep (UserST)", LIST_MODE_STITCH_PATTERNS, STORAGE_BUILT_IN, u"\\\\ORD", 1,
            {u"(TempSave)", u"(UserST)", u"Mine", u"wave.stx"}},
        {"patterns deep on the built-in memory", LIST_MODE_STITCH_PATTERNS, STORAGE_BUILT_IN, u"\\ORD\\a\\b\\c", 4,
            {u"wave.stx"}},
        {"patterns at 4 on the drive", LIST_MODE_STITCH_PATTERNS, STORAGE_USB_DRIVE, u"\\ORD\\a\\b\\c", 4,
            {u"(TempSave)", u"(UserST)", u"Mine", u"wave.stx"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ComboBox combo;
        CTestMacUsbList list;
        list.Init(0, &combo, c.listMode, true, true, 1);
        list.SetStorageForTest(c.storage, u"", 1);
        // Comes last, so that path and level are those of the case whatever the storage call left
        // in them. FillFromMachineList() reads all three.
        list.SetFolder(c.path, c.level);
        EXPECT_TRUE(list.FillFromMachineList(entries));
        EXPECT_EQ(Texts(list), c.names);
    }
}

// A received design has to look like the same design read from a file, and both image lists have
// to stay in step because a row uses one index for the small and the large picture.
TEST(MacUsbListCtrl, ReceivedDataMakesTheThumbnailsOfFiles)
{
    platform::StringsScope strings(FerrydeskStrings());
    testing_support::SvdFixture f;
    f.blocks = {{12}};
    f.words = {MakeMove(40, 0), MakeMove(-20, 40), MakeMove(-20, -40), STITCH_WORD_END};
    const auto folder = testing_support::freshFolder("MacUsbThumbnails");
    testing_support::writeBytes(folder / "a.svd", testing_support::BuildSvd(f));
    CEmbFile file;
    CEmbData design;
    ASSERT_TRUE(file.ReadFile(folder / "a.svd", design));

    platform::ComboBox combo;
    CMacUsbListCtrl list;
    list.Init(0, &combo, LIST_MODE_DESIGNS, true, true, 1);
    // The second argument selects which index of the new pair is returned: true gives the checked
    // image, one behind the first.
    const int fromData = list.AddDataThumbnail(&design, true, 1);
    EXPECT_EQ(fromData, CMacUsbListCtrl::FIXED_IMAGES + 1) << "the checked image of the pair";
    const int fromFile = list.AddDesignThumbnail(platform::utf8ToUtf16((folder / "a.svd").string()), true);
    // AddDesignThumbnail() returns the first index of its pair, so one is added to compare checked
    // with checked.
    EXPECT_EQ(list.GetLargeImages()->image(fromData), list.GetLargeImages()->image(fromFile + 1));
    EXPECT_EQ(list.GetSmallImages()->count(), list.GetLargeImages()->count());
    CEmbData empty;
    // A design without stitches has nothing to draw and gives -1.
    EXPECT_EQ(list.AddDataThumbnail(&empty, false, 1), -1);

    const BYTE bad[] = {1, 2};
    EXPECT_EQ(list.AddStxDataThumbnail(bad, sizeof bad, false), -1);
    // The failed call must not leave an image in just one of the lists, or later thumbnails would
    // show a different picture in each view.
    EXPECT_EQ(list.GetSmallImages()->count(), list.GetLargeImages()->count()) << "nothing added for bad data";
}

// Resolved from the place of this source file, so the tests don't depend on the working directory,
// which a folder fill changes.
fs::path Golden(const char* name) { return fs::path(__FILE__).parent_path() / "golden" / name; }

TEST(MacUsbListCtrl, ThumbnailsOfReceivedDataMatchTheirGoldenImages)
{
    platform::StringsScope strings(FerrydeskStrings());
    // A bow tie 8 mm wide in a dark palette colour, read as the transfer dialog reads it.
    testing_support::SvdFixture f;
    f.blocks = {{12}};
    // Traced from (0, 0): (40, 20), (40, -20), back to (0, 0), then (-40, 20), (-40, -20) and back
    // again. The x range of -40 to 40 is 80 units of 0.1 mm.
    f.words = {MakeMove(40, 20), MakeMove(0, -40), MakeMove(-40, 20), MakeMove(-40, 20), MakeMove(0, -40),
        MakeMove(40, 20), STITCH_WORD_END};
    const std::vector<std::uint8_t> bytes = testing_support::BuildSvd(f);
    // The bytes in memory carry no file name, so the type is taken from a name and handed to the
    // reader beforehand.
    CEmbFile file(CEmbFile::GetFileType("a.svd"));
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(bytes, design));
    testing_support::StxFixture pattern;
    // The stitches swing 20 sideways and back. The first four climb 10 each and the last four 20
    // each, 120 in all, so the two halves differ and an upside-down picture would be noticed.
    for (int i = 0; i < 8; ++i)
        pattern.records.push_back(testing_support::StxStitch(i % 2 ? -20 : 20, i < 4 ? 10 : 20));
    pattern.records.push_back(testing_support::StxControl(0));
    const std::vector<std::uint8_t> stx = testing_support::BuildStx(pattern);

    for (const bool boxes : {true, false}) {
        SCOPED_TRACE(boxes ? "with boxes" : "without");
        platform::ComboBox combo;
        CMacUsbListCtrl list;
        list.Init(0, &combo, LIST_MODE_DESIGNS, true, boxes, 1);
        const int first = list.AddDataThumbnail(&design, false, 2);
        ASSERT_EQ(first, CMacUsbListCtrl::FIXED_IMAGES);
        const QImage& unchecked = list.GetLargeImages()->image(first);
        const QImage& checked = list.GetLargeImages()->image(first + 1);
        EXPECT_EQ(golden_image::CompareWithGolden(unchecked, Golden(boxes ? "data_boxes_unchecked.png" : "data_plain.png")), "");
        // Without boxes both images of the pair are the same plain picture. A thumbnail made from
        // a design file differs here: its second image is ticked in either case.
        EXPECT_EQ(golden_image::CompareWithGolden(checked, Golden(boxes ? "data_boxes_checked.png" : "data_plain.png")), "");
    }

    platform::ComboBox combo;
    CMacUsbListCtrl list;
    list.Init(0, &combo, LIST_MODE_STITCH_PATTERNS, true, true, 1);
    const int pair = list.AddStxDataThumbnail(stx.data(), UINT(stx.size()), true);
    ASSERT_EQ(pair, CMacUsbListCtrl::FIXED_IMAGES + 1) << "the checked image of the pair";
    EXPECT_EQ(golden_image::CompareWithGolden(list.GetLargeImages()->image(pair - 1), Golden("stx_data_unchecked.png")), "");
    EXPECT_EQ(golden_image::CompareWithGolden(list.GetLargeImages()->image(pair), Golden("stx_data_checked.png")), "");
    const int single = list.AddStxDataImage(stx.data(), UINT(stx.size()));
    // The pair took the first two places behind the fixed images, so the single picture follows at
    // FIXED_IMAGES + 2.
    ASSERT_EQ(single, pair + 1);
    EXPECT_EQ(golden_image::CompareWithGolden(list.GetLargeImages()->image(single), Golden("stx_data_image.png")), "");
    // After this call the large list is one longer than the small one, so the index of such a
    // picture is valid for the large list alone.
    EXPECT_EQ(list.GetSmallImages()->count(), CMacUsbListCtrl::FIXED_IMAGES + 2) << "the image goes to the large list only";
}

// Everything a drive test needs, in an order that matters. The volumes are built on the root, the
// scope installs the volumes, and the list keeps using the combo box given to Init(). Members are
// destroyed in reverse, so the list goes before all it relies on.
struct DriveSetup {
    platform::StringsScope strings {FerrydeskStrings()};
    platform::ScriptedMessageBoxes boxes;
    fs::path root = testing_support::freshFolder("MacUsbDrives");
    std::shared_ptr<CFakeVolumes> volumes = std::make_shared<CFakeVolumes>(root);
    platform::ScopedVolumeProvider scope {volumes};
    platform::ComboBox combo;
    CMacUsbListCtrl list;
};

// Transfer mode 0 offers the drives of the PC, mode 1 the machine, and mode 2 both. With no
// machine, mode 1 has nothing to show, so list and combo box are empty and no entry is current.
TEST(MacUsbListCtrl, TheLocationLevelPerTransferModeWithoutAMachine)
{
    const struct {
        int transferMode;
        Names items;
        Names combo;
        int selected;
    } cases[] = {
        {0, {u"STICK"}, {u"PC", u"STICK"}, 0},
        {1, {}, {}, -1},
        {2, {u"STICK"}, {u"Machine", u"Not connected", u"PC", u"STICK"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transferMode);
        DriveSetup s;
        s.volumes->Plug("stick", VolumeKind::Removable, "STICK");
        // This drive, plugged with false as its last argument, and the fixed disk after it appear
        // in none of the expected lists.
        s.volumes->Plug("empty", VolumeKind::Removable, "EMPTY", false);
        s.volumes->Plug("disk", VolumeKind::Fixed, "DISK");
        s.list.Init(0, &s.combo, LIST_MODE_DESIGNS, c.transferMode != 0, true, c.transferMode);
        EXPECT_EQ(Texts(s.list), c.items);
        EXPECT_EQ(ComboTexts(s.combo), c.combo);
        // The combo box stands on "PC" whenever there is one: entry 0 in mode 0, and entry 2 in
        // mode 2, behind "Machine" and "Not connected".
        EXPECT_EQ(s.combo.model().current(), c.selected);
        if (!c.items.empty()) {
            EXPECT_EQ(s.list.model().group(0), CMacUsbListCtrl::GROUP_PC);
            EXPECT_EQ(s.list.model().image(0), LIST_IMAGE_REMOVABLE);
        }
        EXPECT_EQ(s.list.model().groupView(), c.transferMode != 0);
        // Locations use fixed images, so no thumbnail has been added at this level.
        EXPECT_EQ(s.list.GetSmallImages()->count(), CMacUsbListCtrl::FIXED_IMAGES);
        EXPECT_EQ(s.list.GetLargeImages()->count(), CMacUsbListCtrl::FIXED_IMAGES);
    }
}

TEST(MacUsbListCtrl, AFlashDriveOpensOnItsRootFolderMadeWhenMissing)
{
    DriveSetup s;
    // A drive labelled as a memory of the machine is still a drive.
    const platform::Volume stick = s.volumes->Plug("stick", VolumeKind::Removable, "Built-in");
    const fs::path mount = stick.mountPath;
    s.list.Init(0, &s.combo, LIST_MODE_DESIGNS, false, true, 0);
    ASSERT_EQ(Texts(s.list), Names {u"Built-in"});
    s.list.setSelected(0, true);
    s.list.OpenSelected();
    // Opening the drive creates both folders, "EMB" and "Embf" inside it, because neither was
    // there. The list then shows "EMB", two levels below the locations: the drive's root directory
    // is level 1.
    EXPECT_TRUE(fs::is_directory(mount / "EMB" / "Embf"));
    EXPECT_EQ(s.list.GetFolderInfo().path, platform::utf8ToUtf16((mount / "EMB").string()));
    EXPECT_EQ(s.list.GetFolderInfo().level, 2);
    // Storage 0 means that the folder is on the PC, although the drive bears the name of a machine
    // memory.
    EXPECT_EQ(s.list.GetStorage(), 0);
    EXPECT_EQ(Texts(s.list), Names {u"Embf"});
    EXPECT_FALSE(s.list.model().groupView());
    // The combo: PC, the drive, and the chain below it, on its last entry.
    EXPECT_EQ(ComboTexts(s.combo), (Names {u"PC", u"Built-in", u"EMB"}));
    EXPECT_EQ(s.combo.model().current(), 2);
    // The indent equals the level of the folder the entry stands for, which is how choosing "EMB"
    // below leads back to level 2.
    EXPECT_EQ(s.combo.model().entry(2)->indent, 2);

    s.list.setSelected(0, true);
    s.list.OpenSelected();
    EXPECT_EQ(s.list.GetFolderInfo().level, 3);
    EXPECT_EQ(ComboTexts(s.combo), (Names {u"PC", u"Built-in", u"EMB", u"Embf"}));
    // The chain's first entry lists the root at its indent.
    s.combo.choose(2);
    EXPECT_TRUE(s.list.OnLocationSelected());
    EXPECT_EQ(s.list.GetFolderInfo().path, platform::utf8ToUtf16((mount / "EMB").string()));
    EXPECT_EQ(s.list.GetFolderInfo().level, 2);

    // Up: the drive's root directory at level 1, then the locations.
    EXPECT_TRUE(s.list.GoUp());
    EXPECT_EQ(s.list.GetFolderInfo().path, platform::utf8ToUtf16(mount.string()));
    EXPECT_EQ(s.list.GetFolderInfo().level, 1);
    // The root directory of the drive is reached by going up, though opening the drive skips it.
    // It shows the "EMB" folder made before.
    EXPECT_EQ(Texts(s.list), Names {u"EMB"});
    EXPECT_TRUE(s.list.GoUp());
    // Level 0 is the list of locations. It is built again there, and the drive is back under its
    // label.
    EXPECT_EQ(s.list.GetFolderInfo().level, 0);
    EXPECT_EQ(Texts(s.list), Names {u"Built-in"});
    EXPECT_TRUE(s.boxes.shown().empty());
}

TEST(MacUsbListCtrl, AnExistingRootIsFoundWithoutRegardToCase)
{
    DriveSetup s;
    const platform::Volume stick = s.volumes->Plug("stick", VolumeKind::Removable, "STICK");
    // The folder name is in small letters and already holds a sub-folder, so opening the drive has
    // nothing to create.
    fs::create_directories(fs::path(stick.mountPath) / "emb" / "mine");
    s.list.Init(0, &s.combo, LIST_MODE_DESIGNS, false, true, 0);
    s.combo.choose(1); // the drive entry: its root at level 1
    EXPECT_TRUE(s.list.OnLocationSelected());
    EXPECT_EQ(s.list.GetFolderInfo().path, platform::utf8ToUtf16((fs::path(stick.mountPath) / "emb").string()));
    // Chosen from the combo box, the same root counts as level 1, where opening the drive from the
    // list gives level 2. The level therefore says how the user got there and can't be derived
    // from the path alone.
    EXPECT_EQ(s.list.GetFolderInfo().level, 1);
    EXPECT_EQ(Texts(s.list), Names {u"mine"}) << "a root with a folder gets no sub-folder";
    // Proves that no second folder was made next to "emb", on a file system where both could
    // exist.
    EXPECT_FALSE(fs::exists(fs::path(stick.mountPath) / "EMB"));
}

// The list doesn't watch for drives by itself. The notification goes to the owner's window, and
// the owner has the list show its locations again.
TEST(MacUsbListCtrl, AnUnpluggedDriveReachesTheOwnerWhichDropsIt)
{
    DriveSetup s;
    const platform::Volume stick = s.volumes->Plug("stick", VolumeKind::Removable, "STICK");
    // A second drive that stays plugged shows that just the removed one disappears.
    s.volumes->Plug("other", VolumeKind::Removable, "OTHER");
    CFakeOwner owner;
    // Registered before the drive is pulled, since the owner would otherwise get no message and
    // the wait below would have nothing to end it.
    const HANDLE notification = platform::registerVolumeNotification(owner.Handle());
    ASSERT_NE(notification, 0u);
    s.list.Init(0, &s.combo, LIST_MODE_DESIGNS, false, true, 0);
    ASSERT_EQ(Texts(s.list), (Names {u"OTHER", u"STICK"}));
    // The owner shows the locations afresh on a removal, as the dialogs do.
    owner.onMessage = [&](const platform::Message& m) {
        // Other device changes are passed over. On a removal the locations are read again from the
        // volumes, which no longer include the drive.
        if (m.id == platform::DEVICE_CHANGE_MESSAGE && m.wParam == platform::DEVICE_REMOVED)
            s.list.ShowLocations();
        return LRESULT(0);
    };
    s.volumes->Unplug(stick.id);
    // Delivers messages until the device change has arrived. The rows checked below depend on the
    // handler having run by then.
    owner.ServeUntil(platform::DEVICE_CHANGE_MESSAGE);
    const platform::Message* notice = owner.Find(platform::DEVICE_CHANGE_MESSAGE);
    EXPECT_EQ(notice->wParam, platform::DEVICE_REMOVED);
    // The payload is fetched by type and is null for any other type, so it is checked before its
    // volume ids are read.
    ASSERT_NE(notice->payload.get<platform::VolumeNotice>(), nullptr);
    EXPECT_EQ(notice->payload.get<platform::VolumeNotice>()->volumes, std::vector<platform::VolumeId> {stick.id});
    EXPECT_EQ(Texts(s.list), Names {u"OTHER"});
    EXPECT_EQ(ComboTexts(s.combo), (Names {u"PC", u"OTHER"}));
    EXPECT_TRUE(platform::unregisterVolumeNotification(notification));
}

// The base class supplies a simulated machine and its device. The members here take the place of
// the user: dialogs and message boxes are scripted, so nothing waits for input.
class MacUsbListOnMachine : public SimulatedMachineTest {
protected:
    void TearDown() override
    {
        SimulatedMachineTest::TearDown();
        // Checks that no more dialogs ran than the test had queued. For this reason the tests call
        // queueOwnLoop() once before each step that talks to the machine.
        EXPECT_EQ(m_dialogs.overran(), 0u);
    }

    platform::StringsScope m_strings {FerrydeskStrings()};
    platform::ScriptedDialogs m_dialogs;
    platform::ScriptedMessageBoxes m_boxes;
    platform::ComboBox m_combo;
};

TEST_F(MacUsbListOnMachine, TheBuiltInMemoryListsItsRootWithTheHiddenFolderLeftOut)
{
    auto* storage = m_machine->storage(STORAGE_BUILT_IN);
    // Three bytes are no design, but a machine listing carries only names and sizes. The file is
    // listed by its extension, unlike in a folder on the PC.
    ASSERT_TRUE(storage->writeFile("\\EMB\\rose.svd", {1, 2, 3}));
    ASSERT_TRUE(storage->writeFile("\\EMB\\notes.txt", {1}));
    ASSERT_TRUE(storage->createFolder("\\EMB", "Mine"));
    CMacUsbListCtrl list;
    list.Init(m_device, &m_combo, LIST_MODE_DESIGNS, true, true, 1);
    EXPECT_EQ(Texts(list), (Names {u"Built-in", u"USB flash drive"}));
    EXPECT_EQ(ComboTexts(m_combo), (Names {u"Machine", u"Built-in", u"USB flash drive"}));
    EXPECT_EQ(list.model().group(0), CMacUsbListCtrl::GROUP_MACHINE);

    m_dialogs.queueOwnLoop();
    list.setSelected(0, true);
    list.OpenSelected();
    EXPECT_EQ(list.GetStorage(), STORAGE_BUILT_IN);
    // A memory opened from the locations has a path with two leading backslashes, and its folder
    // is level 2. Code that compares paths has to expect this form beside "\EMB".
    EXPECT_EQ(list.GetFolderInfo().path, u"\\\\EMB");
    EXPECT_EQ(list.GetFolderInfo().level, 2);
    // "(TempSave)" is hidden on the built-in memory; the text file is not listed.
    EXPECT_EQ(Texts(list), (Names {u"Mine", u"rose.svd"}));
    // The image of the file type, unchecked, and not a thumbnail: the contents haven't been
    // received.
    EXPECT_EQ(list.model().image(1), 16);
    EXPECT_EQ(ComboTexts(m_combo), (Names {u"Machine", u"Built-in", u"EMB", u"USB flash drive"}));
    // The opened folder is put between its memory and the next location, so "EMB" is entry 2 and
    // "USB flash drive" moves down.
    EXPECT_EQ(m_combo.model().current(), 2);

    // Up lists the memory's root, one backslash, at level 1.
    m_dialogs.queueOwnLoop();
    EXPECT_TRUE(list.GoUp());
    EXPECT_EQ(list.GetFolderInfo().path, u"\\");
    EXPECT_EQ(list.GetFolderInfo().level, 1);
    // Looks for the one folder that must be there and doesn't compare all rows, as the root of the
    // memory may hold others.
    EXPECT_NE(list.model().findText(u"EMB"), -1);
    EXPECT_TRUE(m_boxes.shown().empty());
}

} // namespace

namespace {

// The list in the built-in memory's "\EMB" folder, listed through the simulator.
class MacUsbListInFolder : public MacUsbListOnMachine {
protected:
    // Goes straight to the folder without passing the locations, which gives a path with one
    // backslash. One dialog is queued for the listing. The ASSERT ends just this helper, not the
    // test that called it.
    void Open(CMacUsbListCtrl& list)
    {
        list.Init(m_device, &m_combo, LIST_MODE_DESIGNS, true, true, 1);
        m_dialogs.queueOwnLoop();
        ASSERT_TRUE(list.ListMachineFolder(STORAGE_BUILT_IN, u"\\EMB", 2));
    }
    // The simulator's side of the memory. Tests use it to prepare files and to see what really
    // happened on the machine, apart from what the list shows.
    machine_sim::Storage& Memory() { return *m_machine->storage(STORAGE_BUILT_IN); }
};

// The numbering follows the same rule as on disk: "new folder" blocks the plain name in spite of
// its case, so the first free name is "New Folder (2)".
TEST_F(MacUsbListInFolder, NewFoldersCountOnFromTwo)
{
    ASSERT_TRUE(Memory().createFolder("\\EMB", "new folder"));
    CMacUsbListCtrl list;
    Open(list);
    for (const char* expected : {"New Folder (2)", "New Folder (3)"}) {
        // Making a folder takes one dialog, so one is queued for each turn of the loop.
        m_dialogs.queueOwnLoop();
        list.MakeFolder();
        EXPECT_TRUE(Memory().isFolder(std::string("\\EMB\\") + expected)) << expected;
        EXPECT_NE(list.model().findText(platform::utf8ToUtf16(expected)), -1);
    }
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(MacUsbListInFolder, RenamesKeepTheExtensionAndMoveTheSideFile)
{
    ASSERT_TRUE(Memory().writeFile("\\EMB\\ABC.svd", {1}));
    ASSERT_TRUE(Memory().writeFile("\\EMB\\ABC.svf", {2}));
    ASSERT_TRUE(Memory().writeFile("\\EMB\\DEF.svd", {3}));
    ASSERT_TRUE(Memory().createFolder("\\EMB", "Old"));
    CMacUsbListCtrl list;
    Open(list);
    // Renames as a user would: opens the label edit, types into its line editor, and ends the edit
    // with true to accept. Accepting sends the rename to the machine, hence the queued dialog.
    const auto rename = [&](const char16_t* from, const char16_t* to) {
        const int row = list.model().findText(from);
        EXPECT_TRUE(list.editLabel(row));
        if (QLineEdit* editor = list.widget().findChild<QLineEdit*>())
            editor->setText(QString::fromStdU16String(to));
        m_dialogs.queueOwnLoop();
        list.endLabelEdit(true);
        return row;
    };
    rename(u"ABC.svd", u"XYZ");
    EXPECT_TRUE(Memory().isFile("\\EMB\\XYZ.svd"));
    EXPECT_TRUE(Memory().isFile("\\EMB\\XYZ.svf"));
    EXPECT_NE(list.model().findText(u"XYZ.svd"), -1);
    rename(u"DEF.svd", u"GHI.svp");
    // ".svp" isn't the extension of the file being renamed, so it stays in the name and ".svd"
    // follows it. The type of a file can't be changed by renaming.
    EXPECT_TRUE(Memory().isFile("\\EMB\\GHI.svp.svd"));
    // A folder has no extension to keep, so "New.d" is used as typed.
    rename(u"Old", u"New.d");
    EXPECT_TRUE(Memory().isFolder("\\EMB\\New.d"));
    EXPECT_TRUE(m_boxes.shown().empty());

    // The final name is checked: "abcdefghij.x" would become a base of 12.
    const int row = list.model().findText(u"XYZ.svd");
    EXPECT_TRUE(list.editLabel(row));
    // Takes the last editor among the child widgets, the one opened just now, in case editors of
    // earlier renames are still there. No dialog is queued, because the name is refused before the
    // machine is asked.
    list.widget().findChildren<QLineEdit*>().back()->setText("abcdefghij.x");
    list.endLabelEdit(true);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].stringId, IDS_NAME_TOO_LONG);
    EXPECT_EQ(list.editingRow(), row) << "the edit reopens";
    EXPECT_TRUE(Memory().isFile("\\EMB\\XYZ.svd"));
    // Closes the edit that the refusal reopened, so the list isn't destroyed with an editor still
    // open.
    list.endLabelEdit(false);
}

TEST_F(MacUsbListInFolder, DeletingCheckedFilesAndAFolder)
{
    ASSERT_TRUE(Memory().writeFile("\\EMB\\a.svd", {1}));
    ASSERT_TRUE(Memory().writeFile("\\EMB\\b.svd", {2}));
    ASSERT_TRUE(Memory().createFolder("\\EMB", "Gone"));
    CMacUsbListCtrl list;
    Open(list);
    list.CheckAll();
    // Three rows but two marks: the folder takes none and so is not part of the deletion.
    ASSERT_EQ(list.GetCheckedCount(), 2);
    // After a "no" nothing is sent to the machine, so this attempt needs no queued dialog.
    m_boxes.answer(platform::ANSWER_NO);
    EXPECT_FALSE(list.DeleteChecked());
    EXPECT_TRUE(Memory().isFile("\\EMB\\a.svd"));

    m_boxes.answer(platform::ANSWER_YES);
    // One dialog covers the whole batch, not one for each file.
    m_dialogs.queueOwnLoop();
    EXPECT_TRUE(list.DeleteChecked());
    EXPECT_FALSE(Memory().isFile("\\EMB\\a.svd"));
    EXPECT_FALSE(Memory().isFile("\\EMB\\b.svd"));
    EXPECT_EQ(Texts(list), Names {u"Gone"});
    EXPECT_EQ(list.GetCheckedCount(), 0);

    // Folders are deleted through the selection and by a call of their own, since they can't be
    // checked.
    list.setSelected(0, true);
    m_dialogs.queueOwnLoop();
    list.DeleteSelectedFolder();
    EXPECT_FALSE(Memory().isFolder("\\EMB\\Gone"));
    EXPECT_EQ(list.model().rowCount(), 0);
}

// The list must agree with the machine after a partial failure. Erased files lose their rows, and
// those still on the machine keep their row and mark.
TEST_F(MacUsbListInFolder, AFailedEraseLeavesItsFilesListedAndChecked)
{
    // The first erase (of "B.SVD", the first in order) is refused in the way of each case; a
    // stop code fails the files after it too.
    const struct {
        const char* what;
        DWORD code;
        BYTE type;
        // Type and kind decide how far the failure reaches. With 0 and 0 the name alone is refused
        // and "c.svd" and "d.svd" are still erased; type 2 or kind 5 ends the batch, and all three
        // remain.
        BYTE kind;
        Names survivors;
    } cases[] = {
        {"the erase refused", IOCTL_MACHINE_ERASE_FILE, 4, 1, {u"B.SVD"}},
        {"the name refused", IOCTL_MACHINE_FILE_NAME, 0, 0, {u"B.SVD"}},
        {"a fault stops the batch", IOCTL_MACHINE_FILE_NAME, 2, 0, {u"B.SVD", u"c.svd", u"d.svd"}},
        {"a busy file stops the batch", IOCTL_MACHINE_FILE_NAME, 0, 5, {u"B.SVD", u"c.svd", u"d.svd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"\\EMB\\B.SVD", "\\EMB\\c.svd", "\\EMB\\d.svd"})
            ASSERT_TRUE(Memory().writeFile(name, {1}));
        ASSERT_TRUE(Memory().writeFile("\\EMB\\kept.svd", {1}));
        // The boxes are recorded for the whole test, so each case counts from here. It adds two:
        // the question and the error.
        const std::size_t boxes = m_boxes.shown().size();
        CMacUsbListCtrl list;
        Open(list);
        list.CheckAll();
        list.setSelected(list.model().findText(u"kept.svd"), true);
        // CheckAll() marked this file too, and toggling the selected row takes the mark off again.
        // The file shows that unchecked rows are left alone even when the batch fails.
        list.ToggleCheck(); // left unchecked: not erased
        m_machine->script().refuse(c.code, c.type, c.kind);
        m_boxes.answer(platform::ANSWER_YES);
        m_dialogs.queueOwnLoop();
        EXPECT_FALSE(list.DeleteChecked());
        // The expected order holds because "kept.svd" sorts behind all of the survivors.
        Names listed = c.survivors;
        listed.push_back(u"kept.svd");
        EXPECT_EQ(Texts(list), listed);
        for (const auto& name : c.survivors) {
            const int row = list.model().findText(name);
            EXPECT_TRUE(Memory().isFile("\\EMB\\" + platform::utf16ToUtf8(name)));
            EXPECT_EQ(list.model().image(row) % 2, 1) << "the survivor stays checked";
        }
        EXPECT_EQ(list.GetCheckedCount(), int(c.survivors.size()));
        // Back on the even index of the ".svd" pair: listed, but still unchecked.
        EXPECT_EQ(list.model().image(list.model().findText(u"kept.svd")), 16);
        ASSERT_EQ(m_boxes.shown().size(), boxes + 2);
        EXPECT_EQ(m_boxes.shown().back().caption, u"Communication Error");
        // Clears the survivors off the machine before the next case. Files already erased are
        // named too, so the result is ignored.
        for (const char* name : {"\\EMB\\B.SVD", "\\EMB\\c.svd", "\\EMB\\d.svd"})
            Memory().eraseFile(name);
    }
}

// The counterpart of the test without a machine. The two memories now take the place of "Not
// connected", and mode 1 has rows. The drive of the PC still appears in modes 0 and 2 alone.
TEST_F(MacUsbListOnMachine, TheLocationLevelPerTransferModeWithAMachine)
{
    const fs::path root = testing_support::freshFolder("MacUsbModes");
    auto volumes = std::make_shared<CFakeVolumes>(root);
    platform::ScopedVolumeProvider scope {volumes};
    volumes->Plug("stick", VolumeKind::Removable, "STICK");
    const struct {
        int transferMode;
        Names items;
        Names combo;
        std::vector<int> groups;
    } cases[] = {
        {0, {u"STICK"}, {u"PC", u"STICK"}, {CMacUsbListCtrl::GROUP_PC}},
        {1, {u"Built-in", u"USB flash drive"}, {u"Machine", u"Built-in", u"USB flash drive"},
            {CMacUsbListCtrl::GROUP_MACHINE, CMacUsbListCtrl::GROUP_MACHINE}},
        {2, {u"Built-in", u"USB flash drive", u"STICK"}, {u"Machine", u"Built-in", u"USB flash drive", u"PC", u"STICK"},
            {CMacUsbListCtrl::GROUP_MACHINE, CMacUsbListCtrl::GROUP_MACHINE, CMacUsbListCtrl::GROUP_PC}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transferMode);
        platform::ComboBox combo;
        CMacUsbListCtrl list;
        list.Init(m_device, &combo, LIST_MODE_DESIGNS, true, true, c.transferMode);
        EXPECT_EQ(Texts(list), c.items);
        EXPECT_EQ(ComboTexts(combo), c.combo);
        for (std::size_t i = 0; i < c.groups.size(); ++i)
            EXPECT_EQ(list.model().group(int(i)), c.groups[i]) << i;
        // The rest walks into the PC drive and back, which is of interest where both groups are on
        // show.
        if (c.transferMode != 2)
            continue;
        EXPECT_EQ(combo.model().current(), 0);
        // Back from the drive, the combo stands on "PC".
        list.setSelected(2, true);
        // Row 2 is the PC drive. No dialog is queued because its folders are read from disk
        // without the machine.
        list.OpenSelected();
        EXPECT_EQ(list.GetStorage(), 0);
        EXPECT_EQ(list.GetFolderInfo().level, 2);
        // Two steps are needed: from the "EMB" folder at level 2 to the drive's root directory,
        // and from there to the locations.
        EXPECT_TRUE(list.GoUp());
        EXPECT_TRUE(list.GoUp());
        EXPECT_EQ(list.GetFolderInfo().level, 0);
        EXPECT_EQ(Texts(list), c.items);
        // Entry 3 is "PC". The locations were first shown with "Machine" current, so the entry
        // chosen depends on which side the user comes back from.
        EXPECT_EQ(combo.model().current(), 3);
    }
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(MacUsbListInFolder, AMalformedListingLeavesTheListAsItWas)
{
    ASSERT_TRUE(Memory().writeFile("\\EMB\\a.svd", {1}));
    ASSERT_TRUE(Memory().createFolder("\\EMB", "Mine"));
    CMacUsbListCtrl list;
    Open(list);
    // Sets a mark so that the test can tell an untouched list from one that was filled again with
    // the same rows.
    list.CheckAll();
    // Five entries announced in a block that holds none.
    m_machine->script().sendInstead(IOCTL_MACHINE_LIST_READ, {5, 0, 0, 0, 1, 2, 3});
    m_dialogs.queueOwnLoop();
    // The path, level and rows of the new folder are taken over only when its listing could be
    // read. Otherwise the old rows would stand under the new path, and a later rename or delete
    // would go to the wrong folder.
    EXPECT_FALSE(list.ListMachineFolder(STORAGE_BUILT_IN, u"\\EMB\\Mine", 3));
    EXPECT_EQ(Texts(list), (Names {u"Mine", u"a.svd"}));
    EXPECT_EQ(list.GetFolderInfo().path, u"\\EMB");
    EXPECT_EQ(list.GetFolderInfo().level, 2);
    EXPECT_EQ(list.GetCheckedCount(), 1);
}

TEST_F(MacUsbListInFolder, NamesThatNoPathCanAddressAreNotListed)
{
    CMacUsbListCtrl list;
    Open(list);
    // The next listing is replaced as a whole, since the names under test are ones that a path
    // can't express. In the entries true marks a folder and the number is a file's size.
    m_machine->script().sendInstead(IOCTL_MACHINE_LIST_READ,
        machine_sim::encodeListing({{"", false, 5}, {".", true}, {"..", true}, {"a\\b.svd", false, 5},
            {"ok.svd", false, 5}, {"Sub", true}}));
    m_dialogs.queueOwnLoop();
    EXPECT_TRUE(list.ListMachineFolder(STORAGE_BUILT_IN, u"\\EMB", 2));
    // Two of the six entries are left, the folder first. Unusable names are passed over without a
    // message, and the listing as a whole succeeds.
    EXPECT_EQ(Texts(list), (Names {u"Sub", u"ok.svd"}));
    EXPECT_TRUE(m_boxes.shown().empty());
}

TEST_F(MacUsbListOnMachine, AMissingFlashDriveInTheMachineIsReported)
{
    // The drive is taken out before the list is set up, yet "USB flash drive" is still offered as
    // row 1. Whether it is there is found out on opening it.
    m_machine->setUsbDrive(false);
    CMacUsbListCtrl list;
    list.Init(m_device, &m_combo, LIST_MODE_DESIGNS, true, true, 1);
    m_dialogs.queueOwnLoop();
    list.setSelected(1, true); // "USB flash drive"
    list.OpenSelected();
    EXPECT_EQ(list.GetFolderInfo().level, 0) << "the list stays at the locations";
    // The storage is still 0 as well, so after the failure the list doesn't take the flash drive
    // of the machine for its current memory.
    EXPECT_EQ(list.GetStorage(), 0);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    // The error reported by the machine is turned into a string id by the same function that the
    // program uses, so the test doesn't repeat the table.
    EXPECT_EQ(m_boxes.shown()[0].stringId, CommErrorStringId(MACHINE_NO_USB_DRIVE));
}

} // namespace
