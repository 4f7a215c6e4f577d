// The File Manager's copies between the PC folder and a flash drive on fake volumes: the checks
// and their reports, the replace question, and the copy failures gathered by kind.

#include "manage/ManageTransfers.h"

#include "desktop/ComboBox.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "lists/MacUsbListCtrl.h"
#include "lists/PcListCtrl.h"
#include "model/stitch/StitchWord.h"
#include "resource/FerrydeskStrings.h"
#include "system/FileError.h"
#include "system/Paths.h"
#include "system/Utf16.h"
#include "testing/DesignWriter.h"
#include "testing/FakeVolumes.h"
#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::ANSWER_CANCEL;
using platform::ANSWER_NO;
using platform::ANSWER_YES;
using Names = std::vector<std::u16string>;

namespace {

// A design of the blocks; the fill gives a design's bytes a mark of their own.
std::vector<std::uint8_t> Design(int blocks = 1, int fill = 4)
{
    testing_support::SvdFixture f;
    f.blocks.assign(std::size_t(blocks), testing_support::tagFixtureBlock {});
    f.words = {MakeMove(1, 0)};
    // The first block needs no colour command, so the loop starts at 1. Each further block adds a
    // colour command and two moves: three blocks give 1 + 2 * 3 = 7 words before the fill.
    for (int b = 1; b < blocks; ++b)
        f.words.insert(f.words.end(), {MakeCommand(STITCH_CMD_COLOR), MakeMove(1, 0), MakeMove(1, 0)});
    for (int i = 0; i < fill; ++i)
        f.words.push_back(MakeMove(i % 2 ? 1 : -1, 0));
    f.words.push_back(STITCH_WORD_END);
    return testing_support::BuildSvd(f);
}

// Takes the base list, so it serves the PC list and the drive list alike, and it keeps the row
// order.
Names Texts(const CFolderListCtrl& list)
{
    Names names;
    for (int i = 0; i < list.model().rowCount(); ++i)
        names.push_back(list.model().text(i));
    return names;
}

// The PC list on the Desktop folder, the right list on a flash drive's "EMB" folder.
struct DriveFlows {
    // The order of the members matters: the volumes are built on root, the scope takes the
    // volumes, and the transfers take both lists, so each comes after what it needs and is
    // destroyed before it.
    platform::StringsScope strings {FerrydeskStrings()};
    platform::ScriptedMessageBoxes boxes;
    fs::path desktop = platform::processPaths().desktop;
    fs::path root = testing_support::freshFolder("DriveFlows");
    std::shared_ptr<CFakeVolumes> volumes = std::make_shared<CFakeVolumes>(root);
    platform::ScopedVolumeProvider scope {volumes};
    fs::path drive;
    platform::ComboBox pcCombo;
    platform::ComboBox rightCombo;
    CPcListCtrl pc;
    CMacUsbListCtrl right;
    CManageTransfers transfers {pc, right, nullptr};

    // PC files are written with a fill of 4 and drive files with a fill of 2, so the bytes found
    // after a transfer tell which side they came from. All files must exist before the lists are
    // opened, as the lists are filled here.
    DriveFlows(const std::vector<std::string>& pcFiles, const std::vector<std::string>& driveFiles)
    {
        // The desktop folder is shared by all instances, so a new one wipes the files of the one
        // before.
        fs::remove_all(desktop);
        fs::create_directories(desktop);
        drive = fs::path(volumes->Plug("stick", platform::VolumeKind::Removable, "STICK").mountPath) / "EMB";
        // Makes "EMB" and a folder inside it in one call; "Embf" therefore shows up in the drive's
        // list next to the files.
        fs::create_directories(drive / "Embf");
        for (const std::string& name : pcFiles)
            testing_support::writeBytes(desktop / name, Design());
        for (const std::string& name : driveFiles)
            testing_support::writeBytes(drive / name, Design(1, 2));
        pc.Init(&pcCombo, LIST_MODE_DESIGNS);
        pc.ShowDesktop();
        right.Init(0, &rightCombo, LIST_MODE_DESIGNS, false, true, 0);
        // Only one volume is plugged in, so the first row is the stick.
        right.setSelected(0, true);
        right.OpenSelected();
    }
    std::vector<std::u16string> Captions() const
    {
        std::vector<std::u16string> captions;
        for (const auto& shown : boxes.shown())
            captions.push_back(shown.caption);
        return captions;
    }
};

std::u16string U(const char* text) { return platform::utf8ToUtf16(text); }

// Sends five files of which one exists already, one has too long a name and one has too many
// layers. The question comes during the walk, and the two reports follow with one box for each
// kind.
TEST(DriveTransfers, SendingChecksEachFileAndReportsTheListsInOrder)
{
    DriveFlows s({"a.svd", "b.svd", "abcdefghijk.svd", "layers.svd", "c.svd"}, {"b.svd"});
    // Replaces the small design from the constructor with one of 201 blocks, one over the limit of
    // 200.
    testing_support::writeBytes(s.desktop / "layers.svd", Design(201));
    // The list was filled before layers.svd was rewritten, so it is filled again, and the checks
    // are set only after that.
    s.pc.FillFromFolder(s.pc.GetFolderInfo().path, 0, 0, FOLDER_FILTER_ALL, true);
    s.pc.CheckAll();
    ASSERT_EQ(s.pc.GetCheckedCount(), 5);
    // One answer is enough: only b.svd raises a question, and the other two boxes are reports.
    s.boxes.answer(ANSWER_YES);

    // The result is 1 although two files were refused. The tests below get 1 even when nothing is
    // copied, so it does not count or confirm copies.
    EXPECT_EQ(s.transfers.SendToDrive(), 1);

    ASSERT_EQ(s.boxes.shown().size(), 3u);
    EXPECT_EQ(s.boxes.shown()[0].text, U("b.svd already exists.\nDo you want to replace it?"));
    EXPECT_EQ(s.boxes.shown()[0].buttons, platform::MessageButtons::YesNoCancel);
    // The name has 11 letters before its extension, one more than allowed.
    EXPECT_EQ(s.boxes.shown()[1].text, U("The maximum file/folder name length is 10 characters.\nabcdefghijk.svd"));
    EXPECT_EQ(s.boxes.shown()[2].text, U("Number of layers (sections) exceeds the limit (200 layers).\nlayers.svd"));
    EXPECT_EQ(s.Captions(), (Names {u"Save As", u"Send Designs", u"Confirm"}));
    // For b.svd, which held a fill of 2 on the drive, these bytes prove that it was replaced.
    for (const char* name : {"a.svd", "b.svd", "c.svd"})
        EXPECT_EQ(testing_support::readBytes(s.drive / name), Design()) << name;
    EXPECT_FALSE(fs::exists(s.drive / "abcdefghijk.svd"));
    EXPECT_FALSE(fs::exists(s.drive / "layers.svd"));
    // The drive's list is refreshed after the send, with the folder ahead of the sorted files.
    EXPECT_EQ(Texts(s.right), (Names {u"Embf", u"a.svd", u"b.svd", u"c.svd"}));
}

TEST(DriveTransfers, TheReplaceQuestionSkipsUnchecksAndCancels)
{
    // The answers are queued in the order of the questions, copied names the files expected to go
    // over, and boxes counts the questions alone, since no report is due. checkedAfter is the
    // number of PC files still checked: a skipped file loses its check and a copied one keeps it,
    // so skipping one of three leaves 2.
    struct Case {
        const char* name;
        std::vector<std::string> pcFiles;
        std::vector<std::string> driveFiles;
        std::vector<int> answers;
        std::vector<std::string> copied;
        std::size_t boxes;
        int checkedAfter;
    };
    const Case cases[] = {
        // The first checked file skipped: the walk still reaches the two after it.
        {"no to the first of three", {"x.svd", "y.svd", "z.svd"}, {"x.svd"}, {ANSWER_NO}, {"y.svd", "z.svd"}, 1, 2},
        // Cancel skips every later existing name silently; the new files still go.
        {"cancel then new files", {"p.svd", "q.svd", "r.svd", "s.svd"}, {"p.svd", "q.svd"}, {ANSWER_CANCEL},
            {"r.svd", "s.svd"}, 1, 2},
        {"no to the only file", {"o.svd"}, {"o.svd"}, {ANSWER_NO}, {}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new instance for each case, so no case sees the files or checks of another.
        DriveFlows s(c.pcFiles, c.driveFiles);
        s.pc.CheckAll();
        for (const int answer : c.answers)
            s.boxes.answer(answer);
        EXPECT_EQ(s.transfers.SendToDrive(), 1);
        EXPECT_EQ(s.boxes.shown().size(), c.boxes) << "no report follows";
        EXPECT_EQ(s.pc.GetCheckedCount(), c.checkedAfter);
        for (const std::string& name : c.pcFiles) {
            const bool copied = std::find(c.copied.begin(), c.copied.end(), name) != c.copied.end();
            const bool existed = std::find(c.driveFiles.begin(), c.driveFiles.end(), name) != c.driveFiles.end();
            // A name is on the drive if it was copied or was there before; a skipped one must not
            // have been deleted.
            EXPECT_EQ(fs::exists(s.drive / name), copied || existed) << name;
            if (existed) {
                // Holds because no case answers yes. A case that replaces a file would need the PC
                // bytes here.
                EXPECT_EQ(testing_support::readBytes(s.drive / name), Design(1, 2)) << name << " kept";
            }
        }
    }
}

TEST(DriveTransfers, CopyFailuresAreGatheredByKindUnderError)
{
    DriveFlows s({"a.svd", "b.svd", "c.svd"}, {"a.svd", "b.svd"});
    // Without write permission the files can still be listed and asked about, but replacing them
    // fails with EACCES.
    for (const char* name : {"a.svd", "b.svd"})
        ASSERT_EQ(::chmod((s.drive / name).c_str(), 0444), 0);
    s.pc.CheckAll();
    s.boxes.answer(ANSWER_YES);
    s.boxes.answer(ANSWER_YES);
    EXPECT_EQ(s.transfers.SendToDrive(), 1);
    // Two questions and a single report: both failures have the same error, so their names share
    // one text.
    ASSERT_EQ(s.boxes.shown().size(), 3u);
    EXPECT_EQ(s.boxes.shown()[2].caption, u"Error");
    EXPECT_EQ(s.boxes.shown()[2].text, platform::errorText(EACCES) + u"\na.svd\nb.svd");
    EXPECT_EQ(testing_support::readBytes(s.drive / "a.svd"), Design(1, 2)) << "a read-only file is kept";
    // The failures of a.svd and b.svd did not stop the walk before the third file.
    EXPECT_TRUE(fs::exists(s.drive / "c.svd"));

    // The drive's folder gone: every copy fails for the missing folder.
    DriveFlows t({"a.svd", "b.svd"}, {});
    // The list was opened in the constructor and still points at this folder, so the send starts
    // and fails file by file. Making t also wiped the desktop that s had listed, so s must not be
    // used from here on.
    fs::remove_all(t.drive);
    t.pc.CheckAll();
    EXPECT_EQ(t.transfers.SendToDrive(), 1);
    // With nothing on the drive to replace there is no question, only the report.
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].text, platform::errorText(ENOENT) + u"\na.svd\nb.svd");
}

// The opposite direction: one file is replaced, one cannot be written and one is new.
TEST(DriveTransfers, ReceivingCopiesToThePcFolder)
{
    DriveFlows s({"old.svd", "locked.svd"}, {"old.svd", "locked.svd", "new.svd"});
    ASSERT_EQ(::chmod((s.desktop / "locked.svd").c_str(), 0444), 0);
    s.right.CheckAll();
    // The "Embf" folder is in the list as well but is not counted; the three are the files.
    ASSERT_EQ(s.right.GetCheckedCount(), 3);
    s.boxes.answer(ANSWER_YES); // locked.svd (sorted first)
    s.boxes.answer(ANSWER_YES); // old.svd
    EXPECT_EQ(s.transfers.ReceiveFromDrive(), 1);
    ASSERT_EQ(s.boxes.shown().size(), 3u);
    // A failed receive is reported under its own caption, whereas a failed send uses "Error".
    EXPECT_EQ(s.boxes.shown()[2].caption, u"Receive Designs");
    EXPECT_EQ(s.boxes.shown()[2].text, platform::errorText(EACCES) + u"\nlocked.svd");
    // The fill of 2 marks the drive's file, so old.svd was replaced, while locked.svd below still
    // has the PC's fill of 4.
    EXPECT_EQ(testing_support::readBytes(s.desktop / "old.svd"), Design(1, 2));
    EXPECT_EQ(testing_support::readBytes(s.desktop / "locked.svd"), Design());
    // The PC list is refreshed too, and new.svd appears in its sorted place.
    EXPECT_EQ(Texts(s.pc), (Names {u"locked.svd", u"new.svd", u"old.svd"}));
}

} // namespace
