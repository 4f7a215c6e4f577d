// The main frame with the machine link: Select Model, device notices and closing while the
// workers run, against a machine simulated in process through the real machine link library.

#include "frame/FrameFixture.h"

#include "AppCommands.h"
#include "AppMessages.h"
#include "desktop/DocumentApplication.h"
#include "frame/ModelSelectDlg.h"
#include "machine-sim/InProcessDevices.h"
#include "machine-sim/Machine.h"
#include "model/exchange/InputPipe.h"
#include "model/files/FileType.h"
#include "model/machine/MachineLink.h"
#include "model/undo/Record.h"
#include "model/undo/RecordList.h"
#include "resources/StringIds.h"
#include "system/DeviceNotifier.h"
#include "system/Clock.h"
#include "system/DeviceProvider.h"
#include "usb/UsbManager.h"
#include "view/HemlarkView.h"

#include "app/tests/document/DocumentFixtures.h"
#include "testing/BuiltUsbLibrary.h"

#include <QApplication>
#include <QRadioButton>

#include <chrono>
#include <thread>

namespace {

using frame_test::ShownIds;
using frame_test::StartedFrame;

constexpr WORD CONVERSION_ID = 3; // the block the machine offers for conversion, {3, 0}

// The simulated machine and the device provider are members, while each test makes its
// StartedFrame as a local. The program is therefore shut down before the provider is taken away,
// and the manager's workers find the simulated devices for their whole life.
class FrameMachineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so without the
        // library no machine is added and no program is started.
        if (!testing_support::UseBuiltUsbLibrary())
            GTEST_SKIP() << "the machine link library is built beside the tests";
        m_devices->add(m_machine);
    }

    // Runs the window thread until done() holds; false after a few seconds.
    static bool ServeUntil(const std::function<bool()>& done)
    {
        // The limit is measured on the steady clock, which a platform::ScopedClock does not
        // replace, so the wait also ends in the test that puts a virtual clock in place.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Messages that workers send to windows are handled on this thread, so a plain sleep
            // would leave them waiting. The events are pumped first and the short sleep then lets
            // the workers get on.
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::shared_ptr<machine_sim::Machine> m_machine = std::make_shared<machine_sim::Machine>();
    std::shared_ptr<machine_sim::InProcessDevices> m_devices = std::make_shared<machine_sim::InProcessDevices>();
    // Declared after m_devices because it is initialised from it; members are built in the order
    // of declaration.
    platform::ScopedDeviceProvider provider {m_devices};
};

// Chooses a model pair in the dialog, then OK.
platform::ScriptedDialogs::Action Choose(int radio)
{
    // The number is captured by value because the action runs later, when the dialog opens. The
    // cast needs the next dialog shown to be the model dialog. The click only picks the pair; the
    // result queued beside the action stands for OK or Cancel.
    return [radio](QDialog& dialog) { static_cast<CModelSelectDlg&>(dialog).GetRadio(radio).click(); };
}

// Runs the command in both directions between the two model types and checks that settings, hoop
// gallery, document, records and machine link all follow the new type.
TEST_F(FrameMachineTest, SelectModelRebuildsEverythingForTheNewType)
{
    const struct {
        int from;
        int radio;
        int to;
        int hoops;
        bool connects; // the simulated machine has id 2
    } cases[] = {
        {MACHINE_TYPE_R5XAU, CModelSelectDlg::IDC_MODEL_R5XF, MACHINE_TYPE_R5XF, 8, true},
        {MACHINE_TYPE_R5XF, CModelSelectDlg::IDC_MODEL_R5XAU, MACHINE_TYPE_R5XAU, 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // A new program for each row: the destructor at the end of the pass runs ExitInstance, so
        // the next row starts from its own stored type.
        StartedFrame s("FrameSelectModel", DWORD(c.from));
        CMainFrame* frame = s.Start();
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(g_UsbManager, nullptr);
        // The document is first moved away from its starting state with a pattern, hoop 42 and an
        // added record. The checks for no nodes, hoop 39 and a single initial record can then pass
        // only if the command really reset them.
        ASSERT_TRUE(s.Document().AddPatterns(document_test::Svd(), EMB_FILE_SVD));
        ASSERT_TRUE(s.Document().SetHoop(42));
        s.Document().GetRecords().Add(102);
        // A modified document would bring up the save question before the dialog, and no answer is
        // queued for it here.
        s.Document().setModified(false);

        s.dialogs.queue(QDialog::Accepted, Choose(c.radio));
        ASSERT_TRUE(s.app.GetDocumentApplication()->runCommand(ID_BUTTON_MODELSELECT));

        EXPECT_EQ(s.settings.number(TAVELNOR_KEY, VALUE_MACHINE_TYPE), DWORD(c.to));
        EXPECT_EQ(s.app.GetMachineType(), c.to);
        const platform::RibbonElement& hoops = *frame->GetRibbon().GetHoopGallery();
        ASSERT_EQ(hoops.itemCount(), c.hoops);
        bool ty8 = false;
        // Collected over the whole gallery, so the hoop's position does not matter; it has to be
        // there for R5XF and absent for R5XAU.
        for (int i = 0; i < hoops.itemCount(); ++i)
            ty8 |= hoops.itemToolTip(i) == u"Hoop TY8 : 200x360mm";
        EXPECT_EQ(ty8, c.to == MACHINE_TYPE_R5XF);
        EXPECT_EQ(hoops.itemToolTip(hoops.selectedItem()), u"Hoop TY3 : 200x200mm");
        EXPECT_EQ(s.Document().GetNodeList().GetCount(), 0);
        EXPECT_EQ(s.Document().title(), u"Untitled");
        EXPECT_EQ(s.Document().GetHoopCode(), 39);
        ASSERT_EQ(s.Document().GetRecords().GetCount(), 1);
        EXPECT_EQ(s.Document().GetRecords().GetRecord(0)->GetKind(), RECORD_INITIAL);

        // The machine link starts again for the new type; the id-2 machine is found at once.
        ASSERT_NE(g_UsbManager, nullptr);
        if (c.connects) {
            EXPECT_TRUE(ServeUntil([&] { return g_UsbManager && g_UsbManager->HasDevice(); }));
        } else {
            // The search has to finish before the absence of a device means anything; asked
            // straight away, HasDevice() could be false merely because the worker had not looked
            // yet.
            EXPECT_TRUE(ServeUntil([&] { return !g_UsbManager->IsBusy(); }));
            EXPECT_FALSE(g_UsbManager->HasDevice());
        }
    }
}

// Covers the ways out of the command that keep the stored type: the same pair chosen, Cancel in
// the dialog, Cancel at the save question, and OK without a click for a type that is neither
// pair's usual number.
TEST_F(FrameMachineTest, SelectModelChangesNothingWithoutANewType)
{
    const struct {
        const char* name;
        DWORD stored;
        int dialogResult;
        int radio; // 0: no click
        bool modifiedAndCancelled;
        DWORD expected;
    } cases[] = {
        {"the same model", 5, QDialog::Accepted, CModelSelectDlg::IDC_MODEL_R5XAU, false, 5},
        {"cancel", 5, QDialog::Rejected, CModelSelectDlg::IDC_MODEL_R5XF, false, 5},
        {"cancel at the save question", 5, QDialog::Accepted, CModelSelectDlg::IDC_MODEL_R5XF, true, 5},
        {"type 7 ticks the second pair; OK keeps it", 7, QDialog::Accepted, 0, false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedFrame s("FrameSelectModelSame", c.stored);
        CMainFrame* frame = s.Start();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(s.Document().AddPatterns(document_test::Svd(), EMB_FILE_SVD));
        s.Document().setModified(c.modifiedAndCancelled);
        if (c.modifiedAndCancelled)
            s.boxes.answer(platform::ANSWER_CANCEL);
        bool secondTicked = false;
        // The action runs inside OnSelectModel, so capturing locals by reference is fine. In the
        // save question row it never runs and secondTicked stays false, which still agrees with
        // the check at the end, because that row stores type 5.
        s.dialogs.queue(c.dialogResult, [&](QDialog& dialog) {
            auto& models = static_cast<CModelSelectDlg&>(dialog);
            secondTicked = models.GetRadio(CModelSelectDlg::IDC_MODEL_R5XF).isChecked();
            if (c.radio)
                models.GetRadio(c.radio).click();
        });
        // Counted before the command so that boxes shown during start-up do not enter the
        // comparison.
        const std::size_t boxesBefore = s.boxes.shown().size();
        frame->OnSelectModel();
        // The save question comes before the dialog: cancelling it gives one more box and no
        // dialog, while the other rows give one dialog and no box.
        EXPECT_EQ(s.dialogs.shown().size(), c.modifiedAndCancelled ? 0u : 1u);
        EXPECT_EQ(s.boxes.shown().size(), boxesBefore + (c.modifiedAndCancelled ? 1u : 0u));
        EXPECT_EQ(s.settings.number(TAVELNOR_KEY, VALUE_MACHINE_TYPE), c.expected);
        EXPECT_EQ(s.Document().GetNodeList().GetCount(), 1) << "the document stays";
        EXPECT_EQ(secondTicked, c.stored != 5) << "type 5 ticks the first pair, any other the second";
    }
}

// The command is guarded twice: its state is disabled on the select screen, and the handler,
// called directly here, also returns without opening the dialog.
TEST_F(FrameMachineTest, SelectModelIsOffOnTheSelectScreen)
{
    StartedFrame s("FrameSelectModelEnabled");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    platform::DocumentApplication& application = *s.app.GetDocumentApplication();
    EXPECT_TRUE(application.state(ID_BUTTON_MODELSELECT).enabled);
    s.app.ShowDesignSelect();
    EXPECT_FALSE(application.state(ID_BUTTON_MODELSELECT).enabled);
    frame->OnSelectModel();
    EXPECT_TRUE(s.dialogs.shown().empty());
}

TEST_F(FrameMachineTest, ADeviceInterfaceNoticeWakesTheManagerForTheActiveView)
{
    // Starting with the machine unplugged lets the manager's first search end with nothing found,
    // so the device seen later can only come from the notice.
    m_machine->setMachineId(0);
    m_machine->unplug();
    StartedFrame s("FrameDeviceNotice");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(g_UsbManager, nullptr);
    EXPECT_TRUE(ServeUntil([] { return !g_UsbManager->IsBusy(); })) << "no machine ends the loop";
    std::vector<platform::Message> changed;
    // The handler goes in before the machine is plugged, so that the first message to the edit
    // view cannot be missed.
    frame->GetEditView().setHandler(WM_DEVICES_CHANGED, [&](const platform::Message& m) {
        changed.push_back(m);
        return 0;
    });
    m_machine->plug();
    frame->OnDeviceChange(platform::Message(platform::DEVICE_CHANGE_MESSAGE, platform::DEVICE_ARRIVED, 0,
        platform::MessagePayload::make<platform::DeviceNotice>()));
    ASSERT_TRUE(ServeUntil([&] { return !changed.empty(); }));
    EXPECT_EQ(changed[0].wParam, 1u);
    EXPECT_EQ(changed[0].lParam, 1);
    EXPECT_TRUE(g_UsbManager->HasDevice());
}

TEST_F(FrameMachineTest, ClosingWhileAWorkerSendsToTheFrameEnds)
{
    // The machine asks for a conversion on every poll, so the manager keeps sending its block.
    platform::VirtualClock clock;
    // Set before the program starts and, as an earlier local, removed after it, so the workers run
    // on the virtual clock from start to end.
    platform::ScopedClock scopedClock {clock};
    m_machine->setMachineId(0);
    m_machine->setDataBlock(CONVERSION_ID, {1, 2, 3, 4});
    m_machine->setRemoteStatus(3, 6);
    StartedFrame s("FrameCloseWorkers");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(g_InputPipe.IsRunning());
    int servedWhileClosing = 0;
    int served = 0;
    // Takes the place of the frame's own handling and only counts. Messages that arrive once the
    // frame is closing are counted apart as well, for the limit checked at the end.
    frame->setHandler(WM_CONVERT_AND_RETURN, [&](const platform::Message&) {
        ++served;
        if (frame->IsClosing())
            ++servedWhileClosing;
        return 0;
    });
    // One served message proves that the worker is polling and sending before the close begins.
    ASSERT_TRUE(ServeUntil([&] { return served > 0; }));
    // The worker polls again at once on the virtual clock and waits inside its next send.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The sleep above pumps no events, so a send made during it is still unanswered here. Closing
    // must answer it while stopping the worker; if each side waited for the other, this call would
    // not return.
    frame->DestroyWindow();
    EXPECT_TRUE(frame->IsClosing());
    EXPECT_EQ(g_UsbManager, nullptr);
    EXPECT_FALSE(g_InputPipe.IsRunning());
    EXPECT_TRUE(frame->GetStatusBar().elements().empty());
    EXPECT_LE(servedWhileClosing, 1) << "the send pending at the close is served once, then the worker stops";
}

TEST_F(FrameMachineTest, TheTransferDialogsRunInMachineModeWithTheManager)
{
    StartedFrame s("FrameTransferMode");
    CMainFrame* frame = s.Start();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(g_UsbManager, nullptr);
    // Its constructor calls the library's reset, so it is built after start-up and before the
    // commands, and the calls read below come from those commands.
    frame_test::FakeFerrydesk fake;
    ASSERT_TRUE(s.Document().AddPatterns(document_test::Svd(), EMB_FILE_SVD));
    // The commands wait until the manager is idle, so they do not run in the middle of its first
    // search.
    ASSERT_TRUE(ServeUntil([&] { return !g_UsbManager->IsBusy(); }));
    s.app.GetDocumentApplication()->runCommand(ID_FILE_MANAGER);
    s.app.GetDocumentApplication()->runCommand(ID_WRITE_DESIGN);
    EXPECT_EQ(fake.Call(FIXTURE_MANAGE_DIALOG).mode, 2);
    EXPECT_EQ(fake.Call(FIXTURE_WRITE_SEND_DIALOG).mode, 2);
}

} // namespace
