// The File Manager on the simulated machine: name mode's jump to the temporary folder, the
// reconnect on a device notice, a notice that arrives while a transfer runs, and the thumbnail
// a click fetches from the machine.

#include "manage/DesignManageDlg.h"

#include "tests/SimulatedMachineTest.h"
#include "tests/manage/OpenManageDialog.h"

#include "desktop/ContextMenu.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "machine-sim/Storage.h"
#include "manage/ManageMenus.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/StitchWord.h"
#include "resource/FerrydeskStrings.h"
#include "system/DeviceNotifier.h"
#include "system/MessageWindow.h"
#include "system/Paths.h"
#include "testing/DesignWriter.h"
#include "testing/FileBytes.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using manage_test::RunOpen;
using Dlg = CDesignManageDlg;
using Names = std::vector<std::u16string>;

namespace {

// Different fills give files of different lengths, so a test can tell which design it reads back.
// The fill moves alternate -1, 1, -1, 1, so an even count ends where it began: Design(4) holds 2 +
// 4 + 1 = 7 words.
std::vector<std::uint8_t> Design(int fill)
{
    testing_support::SvdFixture f;
    f.blocks = {{12}};
    f.words = {MakeMove(40, 0), MakeMove(-20, 40)};
    for (int i = 0; i < fill; ++i)
        f.words.push_back(MakeMove(i % 2 ? 1 : -1, 0));
    // The end word has to follow the fill, so it is added last.
    f.words.push_back(STITCH_WORD_END);
    return testing_support::BuildSvd(f);
}

// Keeps the row order, so comparing the result checks the sorting and the number of rows as well
// as the names.
Names Texts(const platform::ListView& list)
{
    Names names;
    for (int i = 0; i < list.model().rowCount(); ++i)
        names.push_back(list.model().text(i));
    return names;
}

std::vector<UINT> Commands(const platform::ContextMenu& menu)
{
    std::vector<UINT> commands;
    for (const platform::MenuItem& item : menu.items())
        commands.push_back(item.command);
    return commands;
}

// Sets the state of every row, so an earlier selection is cleared. A text that no row has leaves
// nothing selected.
void Select(platform::ListView& list, std::u16string_view text)
{
    for (int i = 0; i < list.model().rowCount(); ++i)
        list.setSelected(i, list.model().text(i) == text);
}

// An arrival notice with a default payload. Tests either hand it to handleMessage, which acts at
// once, or post it to wait in the queue.
platform::Message DeviceNotice()
{
    return platform::Message(platform::DEVICE_CHANGE_MESSAGE, platform::DEVICE_ARRIVED, 0,
        platform::MessagePayload::make<platform::DeviceNotice>());
}

// Exports over the library's: the identify answer is the test's, and connects are counted.
const tagMachineLinkExports* g_library = nullptr;
// The replaced exports are free functions without access to the fixture, so their answer and count
// are globals, which SetUp resets before each test.
int g_machineType = COMM_OK;
int g_connects = 0;

// Leaves the buffer unfilled; the dialog has only the return code to go by.
int MachineTypeAnswer(HANDLE, BYTE*) { return g_machineType; }

// Counts before forwarding, so a connect that fails is counted too. It needs g_library, which
// SetUp sets.
HANDLE CountedConnect(BYTE* info, DWORD lockTimeout, int* state, BYTE expectedId)
{
    ++g_connects;
    return g_library->GetConnectedDevice(info, lockTimeout, state, expectedId);
}

// Puts a copy of the library's export table between the dialog and the simulated machine.
// Everything but the identify answer still reaches the simulation, so the listings, transfers and
// reconnects in these tests are real calls.
class ManageOnMachine : public SimulatedMachineTest {
protected:
    void SetUp() override
    {
        SimulatedMachineTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // tested here before the library is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        g_library = GetUsbLibrary();
        g_machineType = COMM_OK;
        g_connects = 0;
        // A copy, so that the library's own table stays as it was and CountedConnect forwards to
        // the real function and not to itself.
        m_exports = *g_library;
        m_exports.GetMachineType = MachineTypeAnswer;
        m_exports.GetConnectedDevice = CountedConnect;
        // The desktop folder is shared by the tests, and files left by an earlier one would show
        // up in the PC list.
        fs::remove_all(m_desktop);
        fs::create_directories(m_desktop);
    }
    void TearDown() override
    {
        SimulatedMachineTest::TearDown();
        EXPECT_EQ(m_dialogs.overran(), 0u);
    }
    // The dialog of the machine only, which takes the test's device over.
    std::unique_ptr<Dlg> MakeDialog(bool nameMode, BYTE machineId = MACHINE_ID_R5XF)
    {
        auto dialog = std::make_unique<Dlg>(m_device, LIST_MODE_DESIGNS, true, nullptr, 1, nameMode, machineId);
        // The handle now belongs to the dialog. The zero also tells the device notice test that it
        // must connect again for its next case.
        m_device = 0;
        // The dialog gets the address of a fixture member, which outlives the dialogs because they
        // are locals of the test bodies.
        dialog->SetExports(&m_exports);
        return dialog;
    }
    // The PC list on the Desktop, the machine list on the built-in memory.
    void OpenBothSides(Dlg& dialog)
    {
        Select(dialog.PcList(), u"Desktop");
        dialog.OnCommand(Dlg::IDC_PC_OPEN);
        Select(dialog.MachineList(), u"Built-in");
        // Opening the machine folder shows a dialog of its own while it lists, and OnCommand
        // returns only after that, so the loop must be queued first. The PC side needs none.
        m_dialogs.queueOwnLoop();
        dialog.OnCommand(Dlg::IDC_MACHINE_OPEN);
    }
    // Reaches the simulated storage directly, past the dialog, to prepare files and to check what
    // a transfer really wrote.
    machine_sim::Storage& BuiltIn() { return *m_machine->storage(STORAGE_BUILT_IN); }

    platform::StringsScope m_strings {FerrydeskStrings()};
    platform::ScriptedDialogs m_dialogs;
    platform::ScriptedMessageBoxes m_boxes;
    platform::ScriptedContextMenus m_menus;
    tagMachineLinkExports m_exports;
    fs::path m_desktop = platform::processPaths().desktop;
};

// Opens the temporary folder with name mode's button while a PC file is checked, then looks at
// what the buttons and the file's menu still offer.
TEST_F(ManageOnMachine, NameModesButtonListsTheTemporaryFolderWhereNothingIsSentOrMade)
{
    ASSERT_TRUE(BuiltIn().writeFile("\\EMB\\(TempSave)\\t.svd", Design(2)));
    testing_support::writeBytes(m_desktop / "a.svd", Design(4));
    const auto dialog = MakeDialog(true);
    RunOpen(*dialog, m_dialogs, [&] {
        EXPECT_TRUE(dialog->Button(Dlg::IDC_BUTTON1)->isVisible());
        Select(dialog->PcList(), u"Desktop");
        dialog->OnCommand(Dlg::IDC_PC_OPEN);
        dialog->OnCommand(ID_PC_CHECK_ALL);
        m_dialogs.queueOwnLoop();
        dialog->OnCommand(Dlg::IDC_BUTTON1);
        const tagFolderInfo shown = dialog->MachineList().GetFolderInfo();
        EXPECT_EQ(shown.path, u"\\EMB\\(TempSave)");
        EXPECT_EQ(shown.level, 1) << "the built-in memory's top folder";
        EXPECT_EQ(dialog->MachineList().GetStorage(), STORAGE_BUILT_IN);
        EXPECT_EQ(Texts(dialog->MachineList()), Names {u"t.svd"});
        // The PC file is still checked, so the disabled send button below comes from the folder
        // and not from an empty choice.
        EXPECT_EQ(dialog->PcList().GetCheckedCount(), 1);
        EXPECT_FALSE(dialog->Button(Dlg::IDC_SEND)->isEnabled());
        EXPECT_FALSE(dialog->Button(Dlg::IDC_MACHINE_MAKE_FOLDER)->isEnabled());
        EXPECT_TRUE(dialog->Button(Dlg::IDC_MACHINE_UP)->isEnabled());

        // A file of the temporary folder cannot be renamed from the menu.
        Select(dialog->MachineList(), u"t.svd");
        m_menus.pick(0);
        dialog->OnMachineMenu({});
        // Guards the index below. A failed ASSERT inside the lambda leaves only the lambda, and
        // the test goes on after RunOpen.
        ASSERT_EQ(m_menus.shown().size(), 1u);
        EXPECT_EQ(Commands(m_menus.shown()[0]),
            (std::vector<UINT> {ID_MACHINE_DELETE, ID_MACHINE_CHECK_ALL, ID_MACHINE_UNCHECK_ALL}));
    });
}

TEST_F(ManageOnMachine, StitchPatternsOfTheBuiltInMemoryTakeNoFolderAndTheirFoldersOnlyChecks)
{
    ASSERT_TRUE(BuiltIn().createFolder("\\ORD\\(UserST)", "Old"));
    // Built by hand because MakeDialog always uses the designs list; the handle is given up in the
    // same way.
    auto dialog = std::make_unique<Dlg>(m_device, LIST_MODE_STITCH_PATTERNS, true, nullptr, 1, false, MACHINE_ID_R5XF);
    m_device = 0;
    RunOpen(*dialog, m_dialogs, [&] {
        OpenBothSides(*dialog);
        // Makes sure the built-in memory is really open; otherwise the disabled button below could
        // pass for another reason.
        ASSERT_EQ(dialog->MachineList().GetStorage(), STORAGE_BUILT_IN);
        ASSERT_EQ(Texts(dialog->MachineList()), Names {u"Old"});
        EXPECT_FALSE(dialog->Button(Dlg::IDC_MACHINE_MAKE_FOLDER)->isEnabled());
        Select(dialog->MachineList(), u"Old");
        m_menus.pick(0);
        dialog->OnMachineMenu({});
        ASSERT_EQ(m_menus.shown().size(), 1u);
        EXPECT_EQ(Commands(m_menus.shown()[0]), (std::vector<UINT> {ID_MACHINE_CHECK_ALL, ID_MACHINE_UNCHECK_ALL}));
    });
}

TEST_F(ManageOnMachine, ADeviceNoticeKeepsTheMachineThatIsThereAndReopensOneThatIsNot)
{
    // The identify answer decides whether the machine counts as gone, and machineId is the one the
    // dialog expects. Another id in the answer still means that a machine is there, so the second
    // case makes no connect. In the last case the dialog expects R5XAU, the reconnect is tried
    // once and no handle is left.
    static constexpr struct {
        const char* what;
        int identify;
        BYTE machineId;
        int connects;
        bool unsupportedNotice;
    } CASES[] = {
        {"answers", COMM_OK, MACHINE_ID_R5XF, 0, false},
        {"answers with another id", COMM_UNSUPPORTED_MACHINE, MACHINE_ID_R5XF, 0, false},
        {"gone, the same machine found again", COMM_IO_FAILED, MACHINE_ID_R5XF, 1, false},
        {"gone, another machine found", COMM_IO_FAILED, MACHINE_ID_R5XAU, 1, true},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        // The first case uses the fixture's device; each later one finds zero, since the dialog
        // before it took the handle.
        if (!m_device) {
            int state = -1;
            BYTE info[MACHINE_DEVICE_INFO_SIZE] = {};
            // Always asks for R5XF, the simulated machine, even when the dialog of the case is
            // told to expect another.
            m_device = g_library->GetConnectedDevice(info, MACHINE_LOCK_INFINITE, &state, MACHINE_ID_R5XF);
            ASSERT_NE(m_device, 0u);
        }
        g_machineType = c.identify;
        g_connects = 0;
        // The message boxes add up over the cases, so each case compares with the count at its
        // start.
        const std::size_t boxes = m_boxes.shown().size();
        // Read before MakeDialog, which sets m_device to zero.
        const HANDLE opened = m_device;
        const auto dialog = MakeDialog(false, c.machineId);
        RunOpen(*dialog, m_dialogs, [&] {
            dialog->handleMessage(DeviceNotice());
            EXPECT_EQ(g_connects, c.connects);
            if (c.connects == 0) {
                EXPECT_EQ(dialog->GetDevice(), opened);
            } else if (!c.unsupportedNotice) {
                EXPECT_NE(dialog->GetDevice(), 0u);
            }
            if (!c.unsupportedNotice) {
                EXPECT_EQ(Texts(dialog->MachineList()), (Names {u"Built-in", u"USB flash drive"}));
                EXPECT_FALSE(dialog->isEnded());
                // Returns from the lambda only; the check for message boxes after RunOpen still
                // runs.
                return;
            }
            EXPECT_EQ(dialog->GetDevice(), 0u);
            ASSERT_EQ(m_boxes.shown().size(), boxes + 1);
            EXPECT_EQ(m_boxes.shown().back().stringId, 12502u);
            EXPECT_EQ(m_boxes.shown().back().caption, u"Confirm");
            EXPECT_TRUE(dialog->isEnded()) << "nothing left on the right side";
        });
        if (!c.unsupportedNotice) {
            EXPECT_EQ(m_boxes.shown().size(), boxes);
        }
    }
}

// Queues two notices ahead of a send of two files, to show that they neither disturb the copying
// nor cause two reconnects.
TEST_F(ManageOnMachine, DeviceNoticesDuringATransferWaitAndAreHandledOnceAfterIt)
{
    for (const char* name : {"a.svd", "b.svd"})
        testing_support::writeBytes(m_desktop / name, Design(4));
    g_machineType = COMM_IO_FAILED; // a reconnect closes the handle and opens the machine again
    const auto dialog = MakeDialog(false);
    RunOpen(*dialog, m_dialogs, [&] {
        OpenBothSides(*dialog);
        // The path has two leading backslashes here, while the temporary folder's path in name
        // mode and the storage calls have one.
        ASSERT_EQ(dialog->MachineList().GetFolderInfo().path, u"\\\\EMB");
        dialog->OnCommand(ID_PC_CHECK_ALL);
        const HANDLE before = dialog->GetDevice();
        // Posted and not handled directly, so both are already waiting when the send starts to run
        // its loop.
        ASSERT_TRUE(platform::postMessage(dialog->handle(), DeviceNotice()));
        ASSERT_TRUE(platform::postMessage(dialog->handle(), DeviceNotice()));
        m_dialogs.queueOwnLoop();
        dialog->OnCommand(Dlg::IDC_SEND);

        EXPECT_EQ(BuiltIn().readFile("\\EMB\\a.svd"), Design(4));
        EXPECT_EQ(BuiltIn().readFile("\\EMB\\b.svd"), Design(4));
        EXPECT_EQ(Texts(dialog->MachineList()), (Names {u"a.svd", u"b.svd"}));
        EXPECT_EQ(dialog->PcList().GetCheckedCount(), 0) << "the send succeeded";
        // The identify answer stays COMM_IO_FAILED, so handling the notices one by one would have
        // given two connects.
        EXPECT_EQ(g_connects, 1) << "both notices handled once, after the transfer";
        EXPECT_NE(dialog->GetDevice(), before);
        EXPECT_NE(dialog->GetDevice(), 0u);
        EXPECT_TRUE(m_boxes.shown().empty());
    });
}

// Follows the row's image index through two clicks: a fixed picture at first, then the fetched one
// checked, then the same one unchecked.
TEST_F(ManageOnMachine, AClickOnAMachineFileFetchesItsThumbnailAndChecksIt)
{
    ASSERT_TRUE(BuiltIn().writeFile("\\EMB\\rose.svd", Design(6)));
    const auto dialog = MakeDialog(false);
    RunOpen(*dialog, m_dialogs, [&] {
        OpenBothSides(*dialog);
        ASSERT_EQ(Texts(dialog->MachineList()), Names {u"rose.svd"});
        // Indexes below FIXED_IMAGES are the stock pictures, so the design's own has not been
        // fetched yet.
        ASSERT_LT(dialog->MachineList().model().image(0), CMacUsbListCtrl::FIXED_IMAGES);
        Select(dialog->MachineList(), u"rose.svd");
        m_dialogs.queueOwnLoop();
        dialog->OnMachineClick();
        const int image = dialog->MachineList().model().image(0);
        EXPECT_GE(image, CMacUsbListCtrl::FIXED_IMAGES) << "the design's own picture";
        // Pictures come in pairs with the checked one at the odd index, so unchecking goes back by
        // one, as from 2k + 1 to 2k.
        EXPECT_EQ(image % 2, 1) << "checked";
        EXPECT_EQ(dialog->MachineList().GetCheckedCount(), 1);
        EXPECT_TRUE(dialog->Button(Dlg::IDC_MACHINE_DELETE)->isEnabled());

        // Shown once, the picture is not fetched again: a second click only unchecks.
        dialog->OnMachineClick();
        EXPECT_EQ(dialog->MachineList().model().image(0), image - 1);
        // No loop was queued for the second click, because it opens no dialog. OpenBothSides
        // accounts for the listing and the first click for the fetch.
        EXPECT_EQ(m_dialogs.shown().size(), 3u) << "the dialog, the listing and one fetch";
    });
}

} // namespace
