// The File Manager's transfers with the machine, against the in-process simulator through the
// machine link library: sending with the replace question and a partial failure, receiving
// with a read-only PC copy and a name that would leave the PC folder.

#include "manage/ManageTransfers.h"

#include "tests/SimulatedMachineTest.h"

#include "desktop/ComboBox.h"
#include "desktop/DialogRunner.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "lists/MacUsbListCtrl.h"
#include "lists/PcListCtrl.h"
#include "machine-sim/Storage.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/StitchWord.h"
#include "resource/FerrydeskStrings.h"
#include "system/Paths.h"
#include "system/Utf16.h"
#include "testing/DesignWriter.h"
#include "testing/FileBytes.h"
#include "testing/StitchPatternWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;
using Names = std::vector<std::u16string>;

namespace {

// Builds a design of fill + 2 words: a first move, fill moves that alternate -1 and +1, and the
// end word. Design(2) has 4 words and Design(6) has 8, so a test can give the old and the new copy
// of a file different fills and tell from the bytes which one is stored.
std::vector<std::uint8_t> Design(int fill)
{
    testing_support::SvdFixture f;
    f.words = {MakeMove(1, 0)};
    for (int i = 0; i < fill; ++i)
        f.words.push_back(MakeMove(i % 2 ? 1 : -1, 0));
    f.words.push_back(STITCH_WORD_END);
    return testing_support::BuildSvd(f);
}

// Keeps the row order, so a comparison with the result also checks where a new file was inserted.
Names Texts(const CFolderListCtrl& list)
{
    Names names;
    for (int i = 0; i < list.model().rowCount(); ++i)
        names.push_back(list.model().text(i));
    return names;
}

// Exports over the library's: uploads of any name fetch "\EMB\rose.svd", downloads of a name
// holding "bad" are refused.
const tagMachineLinkExports* g_library = nullptr;

// Ignores the name asked for, so data arrives even for a listed name that the machine does not
// hold. A test of received names then depends on the PC side's handling of the name and not on a
// failed fetch.
int UploadAnyName(HANDLE device, WORD storage, const char16_t*, void** data, int* size)
{
    return g_library->UploadFile(device, storage, u"\\EMB\\rose.svd", data, size);
}

// Looks for "bad" anywhere in the path and returns before the library is called, so nothing of a
// refused file reaches the simulator.
int DownloadRefusingBad(HANDLE device, WORD storage, const char16_t* path, const void* data, DWORD size)
{
    if (std::u16string_view(path).find(u"bad") != std::u16string_view::npos)
        return MACHINE_NAME_REFUSED;
    return g_library->DownloadFile(device, storage, path, data, size);
}

// Joins a PC list and a machine list through the transfers object, with dialogs and message boxes
// scripted. A test first puts its files in place, then calls Open, queues the answers and dialog
// loops it expects, and runs one transfer.
class MachineTransfers : public SimulatedMachineTest {
protected:
    void SetUp() override
    {
        SimulatedMachineTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the library is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set before a test can use the replacements, because both forward their calls through
        // this pointer.
        g_library = GetUsbLibrary();
        // The whole table is copied first and two entries are replaced after it, so the other
        // calls still go straight to the library. A test opts in with SetExports; otherwise this
        // copy has no effect.
        m_exports = *g_library;
        m_exports.UploadFile = UploadAnyName;
        m_exports.DownloadFile = DownloadRefusingBad;
        // Files left by an earlier test would show up in the PC list and be taken by CheckAll.
        fs::remove_all(m_desktop);
        fs::create_directories(m_desktop);
    }
    void TearDown() override
    {
        SimulatedMachineTest::TearDown();
        // Fails the test if a scripted dialog did not end by itself.
        EXPECT_EQ(m_dialogs.overran(), 0u);
    }
    // The PC list on the Desktop folder, the right list on the built-in memory's "\EMB".
    void Open()
    {
        // The lists read their folders during Open, so files that a test wants listed must exist
        // on both sides before it is called.
        m_pc.Init(&m_pcCombo, LIST_MODE_DESIGNS);
        m_pc.ShowDesktop();
        m_right.Init(m_device, &m_rightCombo, LIST_MODE_DESIGNS, true, true, 1);
        // Opening the machine folder runs a dialog of its own, and its loop must be queued before
        // OpenSelected starts it.
        m_dialogs.queueOwnLoop();
        m_right.setSelected(0, true);
        m_right.OpenSelected();
        m_transfers.SetDevice(m_device);
    }
    // Reaches the simulator's storage directly, past the link, so that preparing and checking
    // files does not depend on the transfers being tested.
    machine_sim::Storage& BuiltIn() { return *m_machine->storage(STORAGE_BUILT_IN); }

    platform::StringsScope m_strings {FerrydeskStrings()};
    platform::ScriptedDialogs m_dialogs;
    platform::ScriptedMessageBoxes m_boxes;
    // Handed to the transfers by address, so it is declared before m_transfers and outlives it.
    tagMachineLinkExports m_exports;
    fs::path m_desktop = platform::processPaths().desktop;
    // The combo boxes are declared ahead of the lists that receive their addresses in Init, so
    // they are destroyed after them.
    platform::ComboBox m_pcCombo;
    platform::ComboBox m_rightCombo;
    CPcListCtrl m_pc;
    CMacUsbListCtrl m_right;
    // The PC list stands in for the File Manager as the boxes' owner.
    CManageTransfers m_transfers {m_pc, m_right, &m_pc};
};

TEST_F(MachineTransfers, SendingReplacesWhatTheUserAllows)
{
    // Only b.svd exists on the machine, with 4 words against the 8 of the PC copy, so one of the
    // two files raises the replace question.
    ASSERT_TRUE(BuiltIn().writeFile("\\EMB\\b.svd", Design(2)));
    for (const char* name : {"a.svd", "b.svd"})
        testing_support::writeBytes(m_desktop / name, Design(6));
    Open();
    ASSERT_EQ(Texts(m_right), Names {u"b.svd"});
    m_pc.CheckAll();
    // The answer and the loop are queued in advance because SendToMachine does not return until
    // its boxes and dialog are done.
    m_boxes.answer(platform::ANSWER_YES);
    m_dialogs.queueOwnLoop();

    EXPECT_EQ(m_transfers.SendToMachine(), 1);

    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(BuiltIn().readFile("\\EMB\\a.svd"), Design(6));
    EXPECT_EQ(BuiltIn().readFile("\\EMB\\b.svd"), Design(6));
    // The new a.svd goes in ahead of the b.svd that was already listed.
    EXPECT_EQ(Texts(m_right), (Names {u"a.svd", u"b.svd"}));
    const int placeholder = CMacUsbListCtrl::GetFileImage(u"a.svd", true);
    EXPECT_EQ(m_right.model().image(0), placeholder);
    EXPECT_EQ(m_right.model().image(1), placeholder) << "the old thumbnail is no longer shown";
}

TEST_F(MachineTransfers, APartialSendListsTheFilesWrittenAndKeepsTheChecks)
{
    for (const char* name : {"bad.svd", "good.svd"})
        testing_support::writeBytes(m_desktop / name, Design(6));
    Open();
    // Exchanged after Open, so the folder listing still came through the library's own table.
    m_transfers.SetExports(&m_exports);
    m_pc.CheckAll();
    m_dialogs.queueOwnLoop();

    // One refused file makes the whole send return 0, although good.svd was written.
    EXPECT_EQ(m_transfers.SendToMachine(), 0);

    EXPECT_EQ(Texts(m_right), Names {u"good.svd"});
    // The check on good.svd stays as well, even though that file arrived.
    EXPECT_EQ(m_pc.GetCheckedCount(), 2);
    ASSERT_EQ(m_boxes.shown().size(), 1u) << "the error box";
    EXPECT_EQ(m_boxes.shown()[0].caption, u"Communication Error");
}

TEST_F(MachineTransfers, TheBuiltInStitchPatternFolderHoldsThirty)
{
    using testing_support::StxControl;
    const auto S = testing_support::StxStitch(22, 1);
    testing_support::StxFixture pattern;
    pattern.records = {StxControl(3), S, S, S, S, S, StxControl(0), S, S, S};
    for (const char* name : {"x.stx", "y.stx", "z.stx"})
        testing_support::writeBytes(m_desktop / name, testing_support::BuildStx(pattern));
    // Local lists are used because Open fixes the fixture's own lists to the designs mode.
    CPcListCtrl pc;
    platform::ComboBox pcCombo;
    pc.Init(&pcCombo, LIST_MODE_STITCH_PATTERNS);
    pc.ShowDesktop();
    CMacUsbListCtrl right;
    platform::ComboBox rightCombo;
    right.Init(m_device, &rightCombo, LIST_MODE_STITCH_PATTERNS, true, true, 1);
    m_dialogs.queueOwnLoop();
    right.setSelected(0, true);
    right.OpenSelected();
    ASSERT_EQ(right.GetStorage(), STORAGE_BUILT_IN);
    const int image = CMacUsbListCtrl::GetFileImage(u"a.stx", true);
    // Counts on from the rows already there, so the total is 28 whatever the folder held. The rows
    // exist in the list alone and not on the simulator, so the limit is tested against the listed
    // rows.
    for (int i = right.model().rowCount(); i < 28; ++i) {
        std::u16string name = u"p";
        name += platform::utf8ToUtf16(std::to_string(i));
        name += u".stx";
        right.insertItem(i, name, image);
    }
    CManageTransfers transfers(pc, right, nullptr);
    transfers.SetDevice(m_device);

    pc.CheckAll();
    ASSERT_EQ(pc.GetCheckedCount(), 3);
    // 28 rows and 3 checked files would make 31, one more than fits. No dialog loop is queued, as
    // the refusal comes before a transfer starts.
    EXPECT_EQ(transfers.SendToMachine(), 0);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].stringId, 13525u);
    EXPECT_EQ(right.model().rowCount(), 28) << "nothing sent";

    // With two files left the total is 28 + 2 = 30, which is just allowed.
    pc.UncheckItem(2);
    m_dialogs.queueOwnLoop();
    EXPECT_EQ(transfers.SendToMachine(), 1);
    EXPECT_EQ(right.model().rowCount(), 30);
}

TEST_F(MachineTransfers, ReceivingWritesWholeFilesInsideThePcFolder)
{
    ASSERT_TRUE(BuiltIn().writeFile("\\EMB\\rose.svd", Design(4)));
    ASSERT_TRUE(BuiltIn().writeFile("\\EMB\\tulip.svd", Design(8)));
    testing_support::writeBytes(m_desktop / "tulip.svd", Design(2));
    ASSERT_EQ(::chmod((m_desktop / "tulip.svd").c_str(), 0444), 0);
    Open();
    m_right.CheckAll();
    // Answers the replace question for tulip.svd, which is on both sides. Even with a yes the
    // read-only copy must stay.
    m_boxes.answer(platform::ANSWER_YES);
    m_dialogs.queueOwnLoop();

    // Unlike a partial send, a receive that leaves one file out still returns 1.
    EXPECT_EQ(m_transfers.ReceiveFromMachine(), 1);

    EXPECT_EQ(testing_support::readBytes(m_desktop / "rose.svd"), Design(4));
    EXPECT_EQ(testing_support::readBytes(m_desktop / "tulip.svd"), Design(2)) << "a read-only copy is kept";
    // The first box is the replace question and the second reports the file that was not written.
    ASSERT_EQ(m_boxes.shown().size(), 2u);
    EXPECT_EQ(m_boxes.shown()[1].text, u"Files are not found.\ntulip.svd\n");
    EXPECT_EQ(m_boxes.shown()[1].caption, u"Receive Designs");
    EXPECT_TRUE(m_boxes.shown()[1].topmost);
    EXPECT_EQ(Texts(m_pc), (Names {u"rose.svd", u"tulip.svd"}));
}

TEST_F(MachineTransfers, AReceivedNameThatLeavesTheFolderWritesNothing)
{
    ASSERT_TRUE(BuiltIn().writeFile("\\EMB\\rose.svd", Design(4)));
    fs::create_directories(m_desktop / "inner");
    Open();
    // SetUp emptied the Desktop folder, so row 0 is "inner". Receiving one level down means "../x"
    // would land in the Desktop folder, where the test can look for it.
    m_pc.setSelected(0, true);
    ASSERT_TRUE(m_pc.OpenSelected());
    m_transfers.SetExports(&m_exports);
    // Names as a machine could report them, beside the listed file.
    m_right.insertItem(1, u"../x", CMacUsbListCtrl::GetFileImage(u"a.svd", true));
    m_right.insertItem(2, u"a/b", CMacUsbListCtrl::GetFileImage(u"a.svd", true));
    m_right.CheckAll();
    // The listed rose.svd and the two inserted names.
    ASSERT_EQ(m_right.GetCheckedCount(), 3);
    m_dialogs.queueOwnLoop();

    EXPECT_EQ(m_transfers.ReceiveFromMachine(), 1);

    EXPECT_FALSE(fs::exists(m_desktop / "x"));
    // Receiving "a/b" must not even create the folder "a".
    EXPECT_FALSE(fs::exists(m_desktop / "inner" / "a"));
    // The refused names do not stop the valid file of the same run.
    EXPECT_EQ(testing_support::readBytes(m_desktop / "inner" / "rose.svd"), Design(4));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].text, u"Files are not found.\n../x\na/b\n");
}

} // namespace
