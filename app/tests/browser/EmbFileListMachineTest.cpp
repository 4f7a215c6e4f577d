// The design browser's machine places: listings shown from their bytes, and the list against a
// machine simulated in process, through the USB manager and the real machine link library, on
// the virtual clock. The frame is a fake window; the list's parent records the designs it is
// handed.

#include "EmbFileListFixture.h"

#include "AppMessages.h"
#include "browser/InsertDesign.h"
#include "desktop/DialogRunner.h"
#include "desktop/MessageBoxes.h"
#include "folders/EmbFolderTreeCtrl.h"
#include "libraries/FerrydeskBinding.h"
#include "libraries/LibraryFolder.h"
#include "machine-sim/InProcessDevices.h"
#include "machine-sim/Machine.h"
#include "model/machine/MachineFolderListWriter.h"
#include "model/machine/MachineLink.h"
#include "resources/StringIds.h"
#include "system/Clock.h"
#include "system/DeviceProvider.h"
#include "system/NamedLock.h"
#include "usb/UsbManager.h"

#include "app/tests/frame/FrameFixture.h"
#include "testing/BuiltUsbLibrary.h"
#include "testing/FakeOwner.h"

#include <QCoreApplication>
#include <QWidget>

#include <chrono>
#include <functional>
#include <thread>

namespace {

std::vector<BYTE> SvdBytes(int hoopCode, std::uint16_t word)
{
    testing_support::SvdFixture f;
    f.hoopCode = hoopCode;
    f.words = {word, 0x0202, 0x1080};
    return testing_support::BuildSvd(f);
}

} // namespace

TEST(EmbFileListMachine, AListingIsKeyedByGalleryNumberAndSkipsWhatNoPathCanName)
{
    BrowserFixture b("MachineListing");
    const std::vector<tagMachineListItem> entries = {
        {"Zeta.svd", 3}, // gallery image 3
        {"alpha.svp", 4000}, // no such image: the row tried last
        {"Beta.svd+", 0},
        {"notes.txt", 1},
        {"", 1},
        {".", -1},
        {"..", -1},
        {"a\\b.svd", 0},
        {"up\\", -1},
        {"(UserST)", -1},
        {"Sub", -1},
    };
    const std::vector<std::u16string> files = {u"alpha.svp", u"Beta.svd+", u"Zeta.svd"};
    const std::vector<int> hoops = {HOOP_TY3, HOOP_TY2, HOOP_TY5};
    const struct {
        int kind;
        std::vector<std::u16string> folders;
    } places[] = {
        {FOLDER_KIND_BUILT_IN, {u"Sub"}},
        {FOLDER_KIND_MACHINE_USB, {u"(UserST)", u"Sub"}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.kind);
        b.list->Place(place.kind, u"\\\\ORD", 1);
        b.list->ShowMachineList(WriteMachineFolderList(entries));
        std::vector<std::u16string> names;
        std::vector<int> codes;
        for (const auto& file : b.list->GetFiles()) {
            names.push_back(file->m_name);
            codes.push_back(file->m_hoop);
            EXPECT_EQ(file->m_image, CEmbFileListCtrl::PICTURE_NO_THUMBNAIL);
        }
        EXPECT_EQ(names, files) << "kept in name order without regard to case";
        EXPECT_EQ(codes, hoops);
        std::vector<std::u16string> shown = place.folders;
        shown.insert(shown.end(), files.begin(), files.end());
        EXPECT_EQ(b.Texts(), shown);
        // Rows 0, 1 and 3 of the seven, and the folder bit after them.
        EXPECT_EQ(b.list->GetHoopMask(), 0b1000'1011);
    }

    // A count that the block cannot hold: an empty page, not the entries it can read.
    std::vector<std::uint8_t> malformed = WriteMachineFolderList(entries);
    malformed[0] = 200;
    b.list->ShowMachineList(malformed);
    EXPECT_TRUE(b.list->GetFiles().empty());
    EXPECT_TRUE(b.list->GetFolders().empty());
    EXPECT_EQ(b.list->model().rowCount(), 0);
}

namespace {

class MachineBrowserTest : public ::testing::Test {
protected:
    MachineBrowserTest()
    {
        parent.setHandler(WM_INSERT_DESIGN, [this](const platform::Message& m) {
            if (const auto* design = m.payload.get<tagInsertDesign>())
                inserted.push_back(*design);
            return LRESULT(0);
        });
    }
    void SetUp() override
    {
        if (!testing_support::UseBuiltUsbLibrary())
            GTEST_SKIP() << "the machine link library is built beside the tests";
        m_machine->setMachineId(b.app.GetMachineDeviceId());
        m_devices->add(m_machine);
        SetLibraryFolder(std::filesystem::path(TAVELNOR_FIXTURE_LIBRARIES) / "ferrydesk");
        ASSERT_TRUE(LoadFerrydesk());
        ASSERT_TRUE(NewManager());
        ASSERT_EQ(Connect(), 1);
        tree.SetList(list().handle());
        list().SetTree(tree.handle());
        ASSERT_TRUE(tree.Create());
    }
    void TearDown() override
    {
        // The manager's last waits may deliver to the list.
        CUsbManager::Destroy();
        FreeFerrydesk();
        SetLibraryFolder({});
        EXPECT_EQ(m_machine->violationCount(), 0u);
    }

    bool NewManager()
    {
        CUsbManager::Destroy();
        manager = CUsbManager::GetInstance();
        if (!manager)
            return false;
        manager->SetFrame(frame.Handle());
        manager->SetMachineId(b.app.GetMachineDeviceId());
        return true;
    }
    // lParam of the connect's WM_DEVICES_CHANGED, or -1 when none came.
    LPARAM Connect()
    {
        connectOwner.messages.clear();
        manager->SetOwnerAndConnect(connectOwner.Handle());
        const bool told = Serve([this] { return connectOwner.Find(WM_DEVICES_CHANGED) != nullptr; });
        return told ? connectOwner.Find(WM_DEVICES_CHANGED)->lParam : -1;
    }

    // Runs the window thread (the list's queue and the fake windows') until done holds; false
    // when it still did not after a while.
    bool Serve(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            QCoreApplication::processEvents();
            frame.Window().deliver();
            connectOwner.Window().deliver();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs an action of the user; the frame hears from then on.
    void Act(const std::function<void()>& action)
    {
        frame.Window().deliver();
        frame.messages.clear();
        action();
    }
    // Until the command of the last action has ended: the frame's last busy notice is off.
    bool AwaitCommandEnd()
    {
        return Serve([this] {
            bool off = false;
            for (const auto& m : frame.messages)
                if (m.id == WM_MACHINE_BUSY)
                    off = m.wParam == 0;
            return off && !manager->IsRunning();
        });
    }
    int RowOf(const std::u16string& text) const
    {
        const auto texts = b.Texts();
        const auto at = std::find(texts.begin(), texts.end(), text);
        return at == texts.end() ? -1 : int(at - texts.begin());
    }
    CPlacedFileList& list() { return *b.list; }
    machine_sim::Storage& Storage(WORD id) { return *m_machine->storage(id); }

    platform::VirtualClock clock;
    platform::ScopedClock scopedClock {clock};
    std::shared_ptr<machine_sim::Machine> m_machine = std::make_shared<machine_sim::Machine>();
    std::shared_ptr<machine_sim::InProcessDevices> m_devices = std::make_shared<machine_sim::InProcessDevices>();
    platform::ScopedDeviceProvider provider {m_devices};
    platform::ScriptedMessageBoxes boxes;
    platform::Window parent;
    std::vector<tagInsertDesign> inserted;
    BrowserFixture b {"MachineBrowser", &parent};
    CEmbFolderTreeCtrl tree {nullptr, [] { return g_UsbManager && g_UsbManager->HasDevice(); }};
    CFakeOwner frame;
    CFakeOwner connectOwner;
    CUsbManager* manager = nullptr;
};

TEST_F(MachineBrowserTest, BrowsesTheMachinesMemoriesWithThumbnailsDrawnFromTheReceivedBytes)
{
    ASSERT_TRUE(Storage(STORAGE_BUILT_IN).writeFile("\\EMB\\a.svd", SvdBytes(HOOP_TY2, 0x0101)));
    testing_support::SvdPlusFixture plus;
    plus.words = {0x0101, 0x1080};
    ASSERT_TRUE(Storage(STORAGE_BUILT_IN).writeFile("\\EMB\\a.svd+", testing_support::BuildSvdPlus(plus)));
    ASSERT_TRUE(Storage(STORAGE_BUILT_IN).writeFile("\\EMB\\c.svd", std::vector<BYTE>(10, 1))); // listed, does not draw
    ASSERT_TRUE(Storage(STORAGE_BUILT_IN).writeFile("\\EMB\\notes.txt", {1, 2, 3}));
    ASSERT_TRUE(Storage(STORAGE_USB_DRIVE).createFolder("\\ORD", "(UserST)"));

    list().SetFolder(FOLDER_KIND_MACHINE, {}, 0);
    EXPECT_EQ(RowOf(u"Built-in"), 0);
    EXPECT_EQ(RowOf(u"USB flash drive"), 1);

    Act([this] { list().SetFolder(FOLDER_KIND_BUILT_IN, u"\\\\EMB", 1); });
    ASSERT_TRUE(AwaitCommandEnd());
    EXPECT_EQ(b.Texts(), (std::vector<std::u16string> {u"(TempSave)", u"a.svd", u"a.svd+", u"c.svd"}));
    ASSERT_NE(frame.Find(WM_MACHINE_BUSY), nullptr);
    EXPECT_EQ(frame.Find(WM_MACHINE_BUSY)->wParam, 1u) << "the listing announces the transfer";
    const auto& files = list().GetFiles();
    ASSERT_EQ(files.size(), 3u);
    for (int row = 1; row < list().model().rowCount(); ++row) {
        const auto* data = dynamic_cast<const tagDesignItemData*>(list().GetItemData(row));
        ASSERT_NE(data, nullptr);
        const CFileItem& file = *files.at(data->record);
        SCOPED_TRACE(std::string(file.m_name.begin(), file.m_name.end()));
        // The simulator's size fields are byte counts: no gallery image has such a number.
        EXPECT_EQ(file.m_hoop, HOOP_TY3);
        EXPECT_EQ(list().model().image(row), file.m_image);
        EXPECT_EQ(file.m_image == CEmbFileListCtrl::PICTURE_NO_THUMBNAIL, file.m_name == u"c.svd");
    }
    EXPECT_NE(files[0]->m_image, files[1]->m_image);

    // The stitch patterns' folder is not a place of designs in the machine; on its flash drive
    // a folder of that name is shown.
    const struct {
        int kind;
        bool shown;
    } folders[] = {{FOLDER_KIND_BUILT_IN, false}, {FOLDER_KIND_MACHINE_USB, true}};
    for (const auto& f : folders) {
        SCOPED_TRACE(f.kind);
        Act([&] { list().SetFolder(f.kind, u"\\\\ORD", 1); });
        ASSERT_TRUE(AwaitCommandEnd());
        EXPECT_EQ(RowOf(u"(UserST)") >= 0, f.shown);
    }
}

TEST_F(MachineBrowserTest, OpeningDuringTheThumbnailReceiveInsertsTheChosenDesignOnceItArrived)
{
    const std::vector<BYTE> chosen = SvdBytes(HOOP_TY3, 0x0303);
    ASSERT_TRUE(Storage(STORAGE_BUILT_IN).writeFile("\\EMB\\a.svd", SvdBytes(HOOP_TY2, 0x0101)));
    ASSERT_TRUE(Storage(STORAGE_BUILT_IN).writeFile("\\EMB\\b.svd", SvdBytes(HOOP_TY2, 0x0202)));
    ASSERT_TRUE(Storage(STORAGE_BUILT_IN).writeFile("\\EMB\\c.svd", chosen));
    // The listing is shown and the thumbnails' receive runs: its first progress waits for the
    // window thread, which the test holds from here.
    const auto listedAndReceiving = [this] {
        Act([this] { list().Refresh(); });
        return Serve([this] { return list().model().rowCount() == 4; }) && manager->IsRunning()
            && manager->GetOperation() == COMM_OP_RECEIVE_FILES;
    };
    list().Place(FOLDER_KIND_BUILT_IN, u"\\\\EMB", 1);
    ASSERT_TRUE(listedAndReceiving());

    Act([this] { list().OpenItem(RowOf(u"c.svd")); });
    // What the ended receive could have left in the queue: not the end of the open's receive.
    platform::postMessage(list().handle(), {WM_COMM_FINISHED, WPARAM(COMM_OK), 0});
    ASSERT_TRUE(AwaitCommandEnd());
    Serve([this] { return !inserted.empty(); });
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].name, u"c.svd");
    EXPECT_EQ(inserted[0].data, chosen);

    // A refresh during the thumbnails' receive lists the folder again.
    ASSERT_TRUE(listedAndReceiving());
    Act([this] { list().Refresh(); });
    ASSERT_TRUE(AwaitCommandEnd());
    EXPECT_EQ(list().model().rowCount(), 4);

    // A receive that fails inserts nothing; the machine's error is shown.
    ASSERT_TRUE(listedAndReceiving());
    ASSERT_TRUE(Storage(STORAGE_BUILT_IN).eraseFile("\\EMB\\c.svd"));
    frame_test::FakeFerrydesk ferrydesk;
    Act([this] { list().OpenItem(RowOf(u"c.svd")); });
    ASSERT_TRUE(AwaitCommandEnd());
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(inserted.size(), 1u);
    EXPECT_EQ(ferrydesk.Call(FIXTURE_SHOW_ERROR_MESSAGE).calls, 1);
    EXPECT_EQ(ferrydesk.Call(FIXTURE_SHOW_ERROR_MESSAGE).parent, list().handle());
}

TEST_F(MachineBrowserTest, AFlashDriveThatLeftTheMachineTakesItsFoldersAlongAndShowsTheRootPage)
{
    list().SetFolder(FOLDER_KIND_MACHINE, {}, 0);
    tree.RefreshMachine(false);
    const auto drive = tree.FindChild(tree.GetMachineRoot(), FOLDER_KIND_MACHINE_USB);
    ASSERT_NE(drive, 0u);
    Act([this] { list().SetFolder(FOLDER_KIND_MACHINE_USB, u"\\", 0); });
    ASSERT_TRUE(AwaitCommandEnd());
    EXPECT_EQ(tree.model().children(drive).size(), 2u) << "the drive's folders in the tree";

    // Shown through the transfer dialogs library while it is bound; without it only the page
    // changes.
    for (const bool bound : {true, false}) {
        SCOPED_TRACE(bound);
        frame_test::FakeFerrydesk ferrydesk;
        if (!bound)
            FreeFerrydesk();
        list().SetFolder(FOLDER_KIND_MACHINE_USB, u"\\", 0);
        Serve([this] { return list().model().rowCount() > 0; });
        m_machine->setUsbDrive(false);
        Act([this] { list().Refresh(); });
        ASSERT_TRUE(Serve([this] { return list().GetKind() == FOLDER_KIND_MACHINE; }));
        EXPECT_EQ(RowOf(u"USB flash drive"), 1);
        EXPECT_TRUE(tree.model().children(drive).empty());
        const FixtureFerrydeskCall& shown = ferrydesk.Call(FIXTURE_SHOW_ERROR_MESSAGE);
        EXPECT_EQ(shown.calls, bound ? 1 : 0);
        EXPECT_EQ(shown.code, bound ? MACHINE_NO_USB_DRIVE : 0);
        m_machine->setUsbDrive(true);
    }
}

TEST_F(MachineBrowserTest, TheRootPageReportsAMachineOfAnotherKindAndNeverWaitsLongForTheLink)
{
    const struct {
        const char* name;
        BYTE machineId;
        bool lockHeld;
        bool reported;
        bool places;
    } cases[] = {
        {"the expected machine", 0, false, false, true},
        {"a machine of another kind", 2, false, true, false},
        {"the link held by another program", 2, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_machine->setMachineId(c.machineId);
        ASSERT_TRUE(NewManager());
        ASSERT_EQ(Connect(), c.places ? 1 : 0);
        std::optional<platform::NamedLock::Hold> held;
        if (c.lockHeld)
            held = platform::NamedLock("R5X_CORDHATCH_MUTEX").acquire(platform::Milliseconds(0));
        ASSERT_EQ(held.has_value(), c.lockHeld);
        const std::size_t before = boxes.shown().size();
        list().widget().window()->hide();
        list().SetFolder(FOLDER_KIND_MACHINE, {}, 0);
        ASSERT_EQ(boxes.shown().size(), before) << "nothing is reported on a page not shown";
        list().widget().window()->show();
        list().SetFolder(FOLDER_KIND_MACHINE, {}, 0);
        ASSERT_EQ(boxes.shown().size(), before + (c.reported ? 1 : 0));
        if (c.reported) {
            EXPECT_EQ(boxes.shown().back().stringId, IDS_UNSUPPORTED_MACHINE);
            EXPECT_EQ(boxes.shown().back().icon, platform::MessageIcon::Information);
        }
        EXPECT_EQ(RowOf(u"Built-in") >= 0, c.places);
        EXPECT_GE(RowOf(u"Desktop"), 0);
    }
}

} // namespace
