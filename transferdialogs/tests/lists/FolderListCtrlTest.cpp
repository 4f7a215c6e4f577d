// The folder list on temporary folders of the PC: fills, check marks, and renaming, deleting
// and making entries on disk with the boxes they show.

#include "lists/FolderListCtrl.h"

#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "model/stitch/StitchWord.h"
#include "resource/FerrydeskPictures.h"
#include "resource/FerrydeskStrings.h"
#include "system/FileError.h"
#include "system/Utf16.h"
#include "testing/DesignWriter.h"
#include "testing/FakeVolumes.h"
#include "testing/FileBytes.h"
#include "testing/StitchPatternWriter.h"
#include "testing/TestFolders.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::MessageIcon;

namespace {

using Names = std::vector<std::u16string>;

// The fixtures work with native paths while the list takes and returns UTF-16, so paths are
// converted here on both the calling and the expecting side.
std::u16string Text(const fs::path& path) { return platform::utf8ToUtf16(path.string()); }

// A small readable design: the moves (40, 0), (-20, 40) and (-20, -40) add up to (0, 0), so the
// needle ends where it began. It has to be a real design because a fill leaves out files whose
// design can't be read.
std::vector<std::uint8_t> Design(int paletteIndex = 12)
{
    testing_support::SvdFixture f;
    f.blocks = {{paletteIndex}};
    f.words = {MakeMove(40, 0), MakeMove(-20, 40), MakeMove(-20, -40), STITCH_WORD_END};
    return testing_support::BuildSvd(f);
}

// Two stitches that zigzag by 10 sideways and climb 20 apiece, closed by a control record of value
// 0. Like Design(), it must parse, or the fill would drop the file.
std::vector<std::uint8_t> Pattern()
{
    testing_support::StxFixture f;
    f.records = {testing_support::StxStitch(10, 20), testing_support::StxStitch(-10, 20), testing_support::StxControl(0)};
    return testing_support::BuildStx(f);
}

// A list as the derived lists make it: image lists, a list mode, a counter of fills.
class CTestList : public CFolderListCtrl {
public:
    // The image lists must exist before the first fill, which appends its thumbnails behind the
    // fixed images. The mode is set first, as a derived list would do.
    explicit CTestList(int listMode = LIST_MODE_DESIGNS)
    {
        m_listMode = listMode;
        CreateImageLists();
        widget().resize(300, 300);
    }
    // Counts the calls of the virtual Refresh() without doing any work, so a test can see that one
    // fill refreshes once.
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
    // Changes the recorded path alone. The rows stay as they are, which lets a test point the list
    // at a folder that is missing or belongs to a machine without filling it.
    void SetPath(const fs::path& path) { m_folderInfo.path = Text(path); }
    void SetPath(const std::u16string& path) { m_folderInfo.path = path; }
    // Stores the row's current text as the edited name before the editor opens, which is the state
    // RenameOnDisk() is tested from. The ASSERT inside a void member leaves just this function, so
    // the calling test runs on after a failure.
    void BeginEdit(int row)
    {
        m_editedName = model().text(row);
        ASSERT_TRUE(editLabel(row));
    }
};

// Reads the rows in model order, so comparing the result checks the sorting as well as the
// contents.
Names Texts(const CFolderListCtrl& list)
{
    Names names;
    for (int i = 0; i < list.model().rowCount(); ++i)
        names.push_back(list.model().text(i));
    return names;
}

// The surroundings of one test: the string table, message boxes that record and answer instead of
// waiting for a user, and a folder on disk. The tests declare it before their list, so the list is
// destroyed first and the strings and boxes outlive it.
struct FolderSetup {
    platform::StringsScope strings {FerrydeskStrings()};
    platform::ScriptedMessageBoxes boxes;
    fs::path folder;
    explicit FolderSetup(const char* name)
        : folder(testing_support::freshFolder(name))
    {
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        testing_support::writeBytes(folder / name, bytes);
    }
};

// Fills one folder that holds a good entry or two of each kind beside entries that must be skipped
// for different reasons. The expected order is folders first, then files, both without regard to
// case: "Lily.SVD" stands before "rose.svd".
TEST(FolderListCtrl, AFillListsTheModesFilesAndFoldersAndLeavesOutTheRest)
{
    FolderSetup s("FolderListFill");
    s.Write("rose.svd", Design());
    // The extension in capitals shows that file types are matched without regard to case.
    s.Write("Lily.SVD", Design());
    // Has the right extension, but three bytes make no design. No thumbnail comes of it, so no row
    // does either.
    s.Write("broken.svd", {1, 2, 3});
    s.Write("shown.stx", Pattern());
    s.Write(".dot.svd", Design());
    s.Write("listed.svd", Design());
    // The folder's ".hidden" file names "listed.svd", which is otherwise a perfectly readable
    // design. Being named there is the one reason it is missing from the expected rows.
    s.Write(".hidden", {'l', 'i', 's', 't', 'e', 'd', '.', 's', 'v', 'd', '\n'});
    s.Write("notes.txt", {'x'});
    s.Write("\xff\xfe.svd", Design()); // not UTF-8
    // A pipe whose name matches the mode. Opening a pipe for reading normally blocks until a
    // writer appears, so the fill has to reject it by its type and not by trying to read it.
    ASSERT_EQ(::mkfifo((s.folder / "pipe.svd").c_str(), 0600), 0);
    fs::create_directory(s.folder / "sub");
    fs::create_directory(s.folder / "outside");
    // A link to a directory is listed like a directory. The link made next points at a file that
    // doesn't exist and is left out in spite of its extension.
    fs::create_directory_symlink(s.folder / "outside", s.folder / "linked");
    fs::create_symlink(s.folder / "gone.svd", s.folder / "dangling.svd");

    // The filter picks the kinds of entry: of the five names under "all", two remain for files and
    // three for folders.
    const struct {
        const char* what;
        int filter;
        Names names;
    } cases[] = {
        {"all", FOLDER_FILTER_ALL, {u"linked", u"outside", u"sub", u"Lily.SVD", u"rose.svd"}},
        {"files", FOLDER_FILTER_FILES, {u"Lily.SVD", u"rose.svd"}},
        {"folders", FOLDER_FILTER_FOLDERS, {u"linked", u"outside", u"sub"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTestList list;
        // The return value is the number of rows. The second argument is a step added to the
        // level: this new list goes from 0 to 1, and the list filled twice below reaches 2.
        EXPECT_EQ(list.FillFromFolder(Text(s.folder), 1, 0, c.filter, true), int(c.names.size()));
        EXPECT_EQ(Texts(list), c.names);
        // A fill also makes the listed folder the working directory of the process. That state is
        // shared by the whole program, so relative paths resolve differently afterwards.
        EXPECT_EQ(fs::current_path(), s.folder);
        EXPECT_EQ(list.GetFolderInfo().level, 1);
        EXPECT_EQ(list.refreshes, 1);
        // Two images in each list per listed file, nothing for the unreadable design.
        const int files = c.filter == FOLDER_FILTER_FOLDERS ? 0 : 2;
        // Folders share a fixed image and add none. With two listed files the count is
        // FIRST_FILE_IMAGE + 4; under the folder filter it stays at FIRST_FILE_IMAGE.
        EXPECT_EQ(list.GetSmallImages()->count(), FIRST_FILE_IMAGE + 2 * files);
        EXPECT_EQ(list.GetLargeImages()->count(), FIRST_FILE_IMAGE + 2 * files);
    }

    // Each fill replaces the items and the images of the files listed before.
    CTestList list;
    list.FillFromFolder(Text(s.folder), 1, 0, FOLDER_FILTER_ALL, false);
    // Marks are set before the second fill so that the count of 0 after it shows they went away
    // with the old rows.
    list.CheckAll();
    EXPECT_EQ(list.FillFromFolder(Text(s.folder), 1, 0, FOLDER_FILTER_ALL, false), 5);
    EXPECT_EQ(list.GetCheckedCount(), 0);
    // Still + 4 and not + 8: the thumbnails of the first fill are dropped before new ones are
    // added, so refilling doesn't make the image lists grow.
    EXPECT_EQ(list.GetLargeImages()->count(), FIRST_FILE_IMAGE + 4);
    EXPECT_EQ(list.GetFolderInfo().level, 2);
    // Without check boxes the small images are the type icon and the ticked box.
    const int lily = list.model().findText(u"Lily.SVD");
    // QImage equality also compares the pixel format, so both sides are brought to RGB32 before
    // their colours are compared.
    const auto smallImage = [&](int index) { return list.GetSmallImages()->image(index).convertToFormat(QImage::Format_RGB32); };
    EXPECT_EQ(smallImage(list.model().image(lily)), smallImage(LIST_IMAGE_SVD));
    // The ticked picture sits right behind the unticked one, at the row's image index plus one.
    EXPECT_EQ(smallImage(list.model().image(lily) + 1), LoadFerrydeskBitmap(IDB_CHECKED).convertToFormat(QImage::Format_RGB32));

    // A folder that cannot be entered leaves the list as it was.
    EXPECT_EQ(list.FillFromFolder(Text(s.folder / "missing"), 1, 0, FOLDER_FILTER_ALL, false), -1);
    // The failed fill reports -1 and nothing else: rows and path still describe the last folder
    // that could be entered, and no message box appears. Telling the user is left to the caller.
    EXPECT_EQ(list.model().rowCount(), 5);
    EXPECT_EQ(list.GetFolderInfo().path, Text(s.folder));
    EXPECT_TRUE(s.boxes.shown().empty());
}

// The stitch pattern mode has the same two ways to drop a file: "bad.stx" has the extension but
// can't be read, and "rose.svd" is readable but belongs to the design mode.
TEST(FolderListCtrl, StitchPatternsInTheirMode)
{
    FolderSetup s("FolderListStx");
    s.Write("wave.stx", Pattern());
    s.Write("bad.stx", {1});
    s.Write("rose.svd", Design());
    CTestList list(LIST_MODE_STITCH_PATTERNS);
    EXPECT_EQ(list.FillFromFolder(Text(s.folder), 0, 0, FOLDER_FILTER_ALL, true), 1);
    EXPECT_EQ(Texts(list), Names {u"wave.stx"});
    // The file is unchecked after a fill, so its row uses the first image of its pair.
    EXPECT_EQ(list.model().image(0), FIRST_FILE_IMAGE);
}

// A mark is nothing but the parity of a file's image index: even is unchecked, odd is checked.
// With two files the pairs are FIRST_FILE_IMAGE + 0 and 1, then + 2 and 3, and checking a file
// moves its row from the first to the second of its own pair.
TEST(FolderListCtrl, CheckMarksLiveInTheImageIndex)
{
    FolderSetup s("FolderListChecks");
    s.Write("a.svd", Design());
    s.Write("b.svd", Design());
    fs::create_directory(s.folder / "f");
    CTestList list;
    list.FillFromFolder(Text(s.folder), 0, 0, FOLDER_FILTER_ALL, true);
    ASSERT_EQ(Texts(list), (Names {u"f", u"a.svd", u"b.svd"}));
    // The three answers of IsFileSelected() are -1 with nothing selected, 0 for a folder and 1 for
    // a file.
    EXPECT_EQ(list.IsFileSelected(), -1);
    // Nothing is checked yet. Stepping down from an even index here would show the picture of
    // another entry, so the call must leave such rows alone.
    list.UncheckAll();
    EXPECT_EQ(list.GetCheckedCount(), 0);
    list.CheckAll();
    // The repeat must change nothing. Adding one again would carry "a.svd" on to the unchecked
    // picture of "b.svd".
    list.CheckAll();
    EXPECT_EQ(list.GetCheckedCount(), 2);
    EXPECT_EQ(list.model().image(1) % 2, 1);
    // CheckAll() passes over folders, whose single fixed image has no checked partner.
    EXPECT_EQ(list.model().image(0), LIST_IMAGE_FOLDER);

    list.setSelected(0, true);
    EXPECT_EQ(list.IsFileSelected(), 0);
    list.ToggleCheck(); // a folder takes no mark
    EXPECT_EQ(list.GetCheckedCount(), 2);
    // ToggleCheck() works on the selection, so the folder is deselected before the file is tried.
    list.setSelected(0, false);
    list.setSelected(2, true);
    EXPECT_EQ(list.IsFileSelected(), 1);
    list.ToggleCheck();
    EXPECT_EQ(list.GetCheckedCount(), 1);
    EXPECT_EQ(list.model().image(2) % 2, 0);
    list.UncheckAll();
    EXPECT_EQ(list.GetCheckedCount(), 0);
}

// Runs one rename per case on a design with a side file, next to a second design whose name is
// already taken. The rules shown are that blanks around the name are cut, the old extension is put
// back unless it was typed, and the ".svf" file follows the ".svd" file.
TEST(FolderListCtrl, RenameOnDiskKeepsTheExtensionAndMovesTheSideFile)
{
    const struct {
        const char* what;
        const char16_t* text;
        bool renamed;
        // For a successful rename the first entry is also the text expected in the row.
        // "tulip.txt" gives "tulip.txt.svd" because a foreign extension counts as part of the
        // name, while "ROSE.svd" isn't given a second ".svd".
        std::vector<const char*> after; // entries of the folder
        // Values above 1 are the string id of the box. The length is judged on the finished name:
        // "abcdefghij.x" keeps its ".x" when ".svd" is added, which leaves 12 characters before
        // the extension.
        UINT box; // 0: none; 1: the system's text
    } cases[] = {
        {"no extension", u" tulip ", true, {"tulip.svd", "tulip.svf", "taken.svd"}, 0},
        {"another extension", u"tulip.txt", true, {"tulip.txt.svd", "tulip.txt.svf", "taken.svd"}, 0},
        {"a change of case", u"ROSE.svd", true, {"ROSE.svd", "ROSE.svf", "taken.svd"}, 0},
        {"unchanged", u"rose.svd", false, {"rose.svd", "rose.svf", "taken.svd"}, 0},
        {"the final name is too long", u"abcdefghij.x", false, {"rose.svd", "rose.svf", "taken.svd"}, IDS_NAME_TOO_LONG},
        {"invalid", u"a:b", false, {"rose.svd", "rose.svf", "taken.svd"}, IDS_NAME_BAD_CHARACTER},
        {"taken", u"taken", false, {"rose.svd", "rose.svf", "taken.svd"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so a case starts with the same three files and with no boxes
        // recorded.
        FolderSetup s("FolderListRename");
        s.Write("rose.svd", Design());
        s.Write("rose.svf", {1});
        s.Write("taken.svd", Design());
        CTestList list;
        list.FillFromFolder(Text(s.folder), 1, 0, FOLDER_FILTER_ALL, true);
        const int row = list.model().findText(u"rose.svd");
        list.BeginEdit(row);
        // Cancels the editor so that RenameOnDisk() can be called directly with the text of the
        // case.
        list.endLabelEdit(false);
        EXPECT_EQ(list.RenameOnDisk(row, c.text), c.renamed);
        std::vector<std::string> entries;
        for (const auto& e : fs::directory_iterator(s.folder))
            entries.push_back(e.path().filename().string());
        std::vector<std::string> expected(c.after.begin(), c.after.end());
        // A directory is read in no particular order, so both lists are sorted before they are
        // compared.
        std::sort(entries.begin(), entries.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(entries, expected);
        if (c.renamed)
            EXPECT_EQ(platform::utf16ToUtf8(list.model().text(row)), c.after[0]);
        else
            EXPECT_EQ(list.model().text(row), u"rose.svd");
        // A refused name brings up exactly one box. The unchanged name returns false too, but
        // silently, since there is nothing to report.
        ASSERT_EQ(s.boxes.shown().size(), c.box ? 1u : 0u);
        if (c.box == 0)
            continue;
        EXPECT_EQ(list.editingRow(), row) << "a refused name reopens the edit";
        const auto& shown = s.boxes.shown()[0];
        if (c.box == 1) {
            EXPECT_EQ(shown.caption, u"Error");
            EXPECT_EQ(shown.icon, MessageIcon::Information);
            // A name already in use is reported with the system's own text for EEXIST and not with
            // a string of the program.
            EXPECT_EQ(shown.text, platform::errorText(EEXIST));
        } else {
            EXPECT_EQ(shown.stringId, c.box);
            EXPECT_EQ(shown.caption, u"Confirm");
            EXPECT_EQ(shown.icon, MessageIcon::Warning);
        }
    }
}

// A rename that changes case alone is allowed when the target is the file itself, but here
// "ROSE.ord+" is a second file. A plain rename() would silently replace it, so the list must
// refuse. The test needs a file system that tells the two names apart.
TEST(FolderListCtrl, AChangeOfCaseNeverReplacesAnotherEntry)
{
    FolderSetup s("FolderListRenameCase");
    s.Write("rose.svd", {1});
    s.Write("ROSE.svd", {2});
    CTestList list(LIST_MODE_ORD); // lists any bytes
    // The files were written as ".svd" and get the extension of this mode now. Their single bytes,
    // 1 and 2, show later which file is which.
    fs::rename(s.folder / "rose.svd", s.folder / "rose.ord+");
    fs::rename(s.folder / "ROSE.svd", s.folder / "ROSE.ord+");
    list.FillFromFolder(Text(s.folder), 1, 0, FOLDER_FILTER_ALL, true);
    const int row = list.model().findText(u"rose.ord+");
    list.BeginEdit(row);
    list.endLabelEdit(false);
    EXPECT_FALSE(list.RenameOnDisk(row, u"ROSE"));
    // Both contents are compared, because a replaced file would still leave a file called
    // "ROSE.ord+" behind.
    EXPECT_EQ(testing_support::readBytes(s.folder / "ROSE.ord+"), std::vector<std::uint8_t> {2});
    EXPECT_EQ(testing_support::readBytes(s.folder / "rose.ord+"), std::vector<std::uint8_t> {1});
    ASSERT_EQ(s.boxes.shown().size(), 1u);
    EXPECT_EQ(s.boxes.shown()[0].text, platform::errorText(EEXIST));
}

TEST(FolderListCtrl, RenameOfAFolderOrAMissingEntry)
{
    FolderSetup s("FolderListRenameFolder");
    fs::create_directory(s.folder / "old");
    CTestList list;
    list.FillFromFolder(Text(s.folder), 1, 0, FOLDER_FILTER_ALL, true);
    list.BeginEdit(0);
    list.endLabelEdit(false);
    EXPECT_TRUE(list.RenameOnDisk(0, u"new.d"));
    EXPECT_TRUE(fs::is_directory(s.folder / "new.d")) << "a folder takes no extension";

    // Taken away without the list knowing. The row still shows "new.d", so the next rename fails
    // with ENOENT, is reported, and reopens the edit.
    fs::remove(s.folder / "new.d");
    list.BeginEdit(0);
    list.endLabelEdit(false);
    EXPECT_FALSE(list.RenameOnDisk(0, u"other"));
    ASSERT_EQ(s.boxes.shown().size(), 1u);
    EXPECT_EQ(s.boxes.shown()[0].text, platform::errorText(ENOENT));
    EXPECT_EQ(list.editingRow(), 0);
}

// Deletion works on checked files and asks first. Files that couldn't be deleted keep their row
// and their mark, so the user can see them and try again.
TEST(FolderListCtrl, DeletingCheckedFilesAsksAndKeepsWhatFailed)
{
    FolderSetup s("FolderListDelete");
    for (const char* name : {"a.svd", "b.svd", "c.svd"})
        s.Write(name, Design());
    s.Write("a.svf", {1});
    CTestList list;
    list.FillFromFolder(Text(s.folder), 1, 0, FOLDER_FILTER_ALL, true);
    EXPECT_FALSE(list.DeleteCheckedOnDisk()) << "nothing checked";
    EXPECT_TRUE(s.boxes.shown().empty());

    list.CheckAll();
    // Declining leaves the marks in place as well as the rows, which is why the second attempt
    // needs no new CheckAll().
    s.boxes.answer(platform::ANSWER_NO);
    EXPECT_FALSE(list.DeleteCheckedOnDisk());
    EXPECT_EQ(list.model().rowCount(), 3);

    fs::remove(s.folder / "b.svd"); // gone behind the list's back: its delete fails
    s.boxes.answer(platform::ANSWER_YES);
    // The result is true although "b.svd" failed: two of the three files were deleted. It can't be
    // read as "everything is gone".
    EXPECT_TRUE(list.DeleteCheckedOnDisk());
    EXPECT_EQ(Texts(list), Names {u"b.svd"});
    EXPECT_EQ(list.GetCheckedCount(), 1);
    EXPECT_TRUE(fs::exists(s.folder / "a.svf")) << "side files stay";
    EXPECT_FALSE(fs::exists(s.folder / "c.svd"));
    // The three boxes are the declined question, the accepted question and the error for "b.svd".
    ASSERT_EQ(s.boxes.shown().size(), 3u);
    EXPECT_EQ(s.boxes.shown()[0].stringId, IDS_CONFIRM_DELETE);
    EXPECT_EQ(s.boxes.shown()[0].caption, u"Confirm Deleting");
    EXPECT_EQ(s.boxes.shown()[0].buttons, platform::MessageButtons::YesNo);
    EXPECT_EQ(s.boxes.shown()[2].text, platform::errorText(ENOENT));
}

// The existing "new folder" already takes the plain name, since names are compared without regard
// to case. Counting therefore starts at 2 and goes up past the folders made in the loop.
TEST(FolderListCtrl, NewFoldersCountOnAndOpenTheirLabelEdit)
{
    FolderSetup s("FolderListMakeFolder");
    fs::create_directory(s.folder / "new folder");
    CTestList list;
    list.FillFromFolder(Text(s.folder), 1, 0, FOLDER_FILTER_ALL, true);
    for (const char16_t* expected : {u"New Folder (2)", u"New Folder (3)", u"New Folder (4)"}) {
        list.MakeFolderOnDisk();
        EXPECT_TRUE(fs::is_directory(s.folder / platform::utf16ToUtf8(expected)));
        ASSERT_GE(list.editingRow(), 0);
        EXPECT_EQ(list.model().text(list.editingRow()), expected);
        // Cancelling the edit keeps the suggested name, and the folder stays on disk.
        list.endLabelEdit(false);
    }
    EXPECT_EQ(Texts(list), (Names {u"new folder", u"New Folder (2)", u"New Folder (3)", u"New Folder (4)"}));

    // With the parent missing, no folder can be made. The list adds no row and shows no box.
    list.SetPath(s.folder / "missing");
    list.MakeFolderOnDisk();
    EXPECT_EQ(list.model().rowCount(), 4);
    EXPECT_TRUE(s.boxes.shown().empty());
}

// GetDrive() looks for the volume whose mount path holds the given path. A machine path such as
// "\EMB" and a folder outside the plugged volume both give an empty string.
TEST(FolderListCtrl, TheDriveIsTheVolumeThatHoldsThePath)
{
    const auto root = testing_support::freshFolder("FolderListDrive");
    auto volumes = std::make_shared<CFakeVolumes>(root);
    platform::ScopedVolumeProvider scope(volumes);
    const platform::Volume stick = volumes->Plug("stick", platform::VolumeKind::Removable, "STICK");
    const std::u16string mount = platform::utf8ToUtf16(stick.mountPath);
    EXPECT_EQ(CFolderListCtrl::GetDrive(mount + u"/EMB/a"), mount);
    EXPECT_EQ(CFolderListCtrl::GetDrive(mount), mount);
    EXPECT_EQ(CFolderListCtrl::GetDrive(u"\\EMB"), u"");
    EXPECT_EQ(CFolderListCtrl::GetDrive(Text(root / "elsewhere")), u"");

    CTestList list;
    EXPECT_FALSE(list.IsOnDisk());
    list.SetPath(root);
    // The root lies in no plugged volume, yet it counts as on disk. IsOnDisk() thus doesn't depend
    // on GetDrive() finding a drive; an empty path and a machine path with leading backslashes
    // give false.
    EXPECT_TRUE(list.IsOnDisk());
    list.SetPath(std::u16string(u"\\\\EMB"));
    EXPECT_FALSE(list.IsOnDisk());
}

} // namespace
