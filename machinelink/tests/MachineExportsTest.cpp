// The exports around the machine's state and data, the scan for the machine and the blocks
// handed out.

#include "MachineLinkFixture.h"

#include "machinelink/CordhatchExports.h"
#include "model/machine/MachineFolderList.h"
#include "system/HandleTable.h"
#include "system/NamedLock.h"

#include <cstring>

using MachineExports = MachineLinkTest;

// The simulated machine first answers busy 99 times, so the 100th request gets through and its
// value is recorded once. With 100 busy answers the call gives up after 100 requests and reports
// COMM_TIMEOUT. requestCount adds up over the whole test, hence 200 at that point.
TEST_F(MachineExports, SetStatusRetriesWhileBusy)
{
    script().busy(IOCTL_MACHINE_SET_STATUS, 99);
    EXPECT_EQ(SetStatus(m_device, MACHINE_SET_PC_FLAGS, PC_FLAG_ACTIVE | PC_FLAG_DIGITIZER), COMM_OK);
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_SET_STATUS), 100u);
    ASSERT_EQ(machine().statusValues().size(), 1u);
    EXPECT_EQ(machine().statusValues()[0], (std::pair<BYTE, WORD>{MACHINE_SET_PC_FLAGS, 5}));

    script().busy(IOCTL_MACHINE_SET_STATUS, 100);
    EXPECT_EQ(SetStatus(m_device, MACHINE_SET_TRANSFER_DONE, 1), COMM_TIMEOUT);
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_SET_STATUS), 200u);

    // Any other state is answered at once, an unknown one unchanged.
    script().refuse(IOCTL_MACHINE_SET_STATUS, 0, 2);
    EXPECT_EQ(SetStatus(m_device, MACHINE_SET_TRANSFER_DONE, 1), MACHINE_MESSAGE_SHOWN);
    script().refuse(IOCTL_MACHINE_SET_STATUS, 0, 0);
    EXPECT_EQ(SetStatus(m_device, MACHINE_SET_TRANSFER_DONE, 1), MACHINE_ERROR);
    // Two more requests for two refused calls: states 2 and 0 are not retried.
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_SET_STATUS), 202u);
    // The value 1 travels in the last two bytes, low byte first.
    EXPECT_EQ(machine().lastInput(IOCTL_MACHINE_SET_STATUS), (std::array<BYTE, 4>{2, 0, 1, 0}));
}

// Pins the two separate limits of UploadData: 20 tries at announcing the id, then 12 polls for the
// block. With 19 busy answers the 20th try succeeds, and with 11 zero polls the 12th delivers. One
// more of either ends the call with MACHINE_BUSY or MACHINE_DATA_NOT_READY.
TEST_F(MachineExports, UploadDataWaitsForBusyAndThenForTheBlock)
{
    const auto block = Pattern(1500);
    machine().setDataBlock(MACHINE_DATA_ID_OFFERED_DESIGN, block);
    machine().setDataFlags(0x5A);
    struct Case {
        const char* name;
        unsigned busy;
        unsigned notReady; // zero answers of the data poll
        int status;
    } const cases[] = {
        {"ready at once", 0, 0, COMM_OK},
        {"busy 19 times", 19, 0, COMM_OK},
        {"busy 20 times", 20, 0, MACHINE_BUSY},
        {"not ready on 11 polls", 0, 11, COMM_OK},
        {"not ready on 12 polls", 0, 12, MACHINE_DATA_NOT_READY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The failing cases script exactly as many answers as the call uses up, 20 or 12, so none
        // is left over to disturb the next case.
        script().busy(IOCTL_MACHINE_DATA_IN_ID, c.busy).answer(IOCTL_MACHINE_DATA_IN, {}, c.notReady);
        // The machine counts over all cases, so each case compares against the counts taken before
        // its call.
        const unsigned idRequests = machine().requestCount(IOCTL_MACHINE_DATA_IN_ID);
        const unsigned polls = machine().requestCount(IOCTL_MACHINE_DATA_IN);
        void* data = nullptr;
        int size = 0;
        BYTE flags = 0;
        EXPECT_EQ(UploadData(m_device, MACHINE_DATA_ID_OFFERED_DESIGN, &data, &size, &flags), c.status);
        // The cap shows that a busy machine is asked no more than 20 times: 19 busy answers give
        // 20 requests, and 20 also give 20 rather than 21.
        EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_DATA_IN_ID) - idRequests, std::min(c.busy + 1, 20u));
        if (c.status == COMM_OK) {
            EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_DATA_IN) - polls, c.notReady + 1);
            ASSERT_EQ(size, 1500);
            EXPECT_EQ(std::vector<BYTE>(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + size), block);
            EXPECT_EQ(flags, 0x5A);
        } else {
            EXPECT_EQ(data, nullptr);
        }
        // Runs for the failing cases too, where data is still null and there is nothing to
        // release.
        GlobalHeapFree(&data);
    }
    // A poll answered "not yet" counts against a different limit than a zero answer: 100 of them
    // end in COMM_TIMEOUT, while 12 zero answers end in MACHINE_DATA_NOT_READY. The flags output
    // may be left out, as here.
    script().notYet(IOCTL_MACHINE_DATA_IN, 100);
    void* data = nullptr;
    int size = 0;
    EXPECT_EQ(UploadData(m_device, MACHINE_DATA_ID_OFFERED_DESIGN, &data, &size, nullptr), COMM_TIMEOUT);
    // No block under the id: the machine never has it ready.
    EXPECT_EQ(UploadData(m_device, 9, &data, &size, nullptr), MACHINE_DATA_NOT_READY);
}

TEST_F(MachineExports, ListingIsHandedOutForTheParser)
{
    // Written straight into the simulated storage, so the listing does not depend on DownloadFile
    // working.
    builtIn().writeFile("\\EMB\\rose.pes", Pattern(1234));
    void* list = nullptr;
    int size = 0;
    ASSERT_EQ(UploadList(m_device, STORAGE_BUILT_IN, u"\\EMB", &list, &size), COMM_OK);
    const auto items = ParseMachineFolderList({static_cast<const std::uint8_t*>(list), std::size_t(size)});
    ASSERT_TRUE(items);
    // The folder is there without the test creating it. In place of a byte count it carries
    // MACHINE_LIST_FOLDER_SIZE, while the file carries its real 1234 bytes.
    const std::vector<tagMachineListItem> expected = {{"(TempSave)", MACHINE_LIST_FOLDER_SIZE}, {"rose.pes", 1234}};
    EXPECT_EQ(*items, expected);
    // A successful free returns 1 and clears the caller's pointer, so list can be handed to the
    // next upload without still pointing at the old block.
    EXPECT_EQ(GlobalHeapFree(&list), 1);
    EXPECT_EQ(list, nullptr);

    // An empty folder still succeeds and hands out a block, which has to be freed like any other.
    ASSERT_EQ(UploadList(m_device, STORAGE_BUILT_IN, u"\\EMB\\(TempSave)", &list, &size), COMM_OK);
    EXPECT_EQ(size, 4) << "an empty listing is its count";
    GlobalHeapFree(&list);
}

// Both a missing pointer and a pointer to null return 0, so callers may free after a failed upload
// without checking first.
TEST_F(MachineExports, GlobalHeapFreeTakesOnlyABlock)
{
    EXPECT_EQ(GlobalHeapFree(nullptr), 0);
    void* none = nullptr;
    EXPECT_EQ(GlobalHeapFree(&none), 0);
}

// The block pointer and the size are both required, and leaving either out returns
// COMM_NOTHING_TO_DO.
TEST_F(MachineExports, BlockOutputsMustBeGiven)
{
    void* block = nullptr;
    int size = 0;
    EXPECT_EQ(UploadList(m_device, STORAGE_BUILT_IN, u"\\EMB", nullptr, &size), COMM_NOTHING_TO_DO);
    EXPECT_EQ(UploadFile(m_device, STORAGE_BUILT_IN, u"\\EMB\\a", &block, nullptr), COMM_NOTHING_TO_DO);
    EXPECT_EQ(UploadData(m_device, 3, nullptr, &size, nullptr), COMM_NOTHING_TO_DO);
    // The counts are unsigned, so a sum of zero means that none of the three calls got as far as
    // sending its first request.
    EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_LIST_NAME) + machine().requestCount(IOCTL_MACHINE_READ_NAME)
                  + machine().requestCount(IOCTL_MACHINE_DATA_IN_ID),
              0u);
}

TEST_F(MachineExports, StatusRecordsCopyTheReply)
{
    // Type and kind get different values, so an export that mixed up the two queries would fail
    // here.
    machine().setState(7, 3);
    BYTE value = 0;
    EXPECT_EQ(GetStatus(m_device, MACHINE_QUERY_STATE_TYPE, &value), COMM_OK);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(GetStatus(m_device, MACHINE_QUERY_STATE_KIND, &value), COMM_OK);
    EXPECT_EQ(value, 3);
    // A null output is accepted: the call still reports how the request went.
    EXPECT_EQ(GetStatus(m_device, MACHINE_QUERY_STATE_KIND, nullptr), COMM_OK);

    machine().setRemoteStatus(3, 6);
    REMOTE_STATUS remote{};
    EXPECT_EQ(GetRemoteStatus(m_device, &remote), COMM_OK);
    EXPECT_EQ(remote.state, 3);
    EXPECT_EQ(remote.subState, 6);

    // A negative x checks that the sign survives the trip through the 16-bit reply fields.
    machine().setSewStart(-120, 345, 1);
    std::int16_t x = 0, y = 0;
    BYTE flag = 0;
    EXPECT_EQ(GetSewStartPosition(m_device, &x, &y, &flag), COMM_OK);
    EXPECT_EQ(x, -120);
    EXPECT_EQ(y, 345);
    EXPECT_EQ(flag, 1);
}

// GetSewingStatus sends a second request for the start position when the state is 2 or 11. In the
// other states tried here, 3 and 0, it sends no such request and the start fields read zero.
TEST_F(MachineExports, SewingStatusFetchesTheStartOnlyWhenReady)
{
    machine().setSewStart(-5, 7, 1);
    struct Case {
        BYTE state;
        bool withStart;
    } const cases[] = {{2, true}, {11, true}, {3, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        // The first byte is the state, 0x22 and 0x33 land in reply2 and reply3, and the last four
        // bytes fill reply4.
        machine().setSewingReply({c.state, 0x11, 0x22, 0x33, 1, 2, 3, 4});
        const unsigned starts = machine().requestCount(IOCTL_MACHINE_SEW_START);
        // Starting from junk values proves that the call itself writes the zero coordinates
        // expected for states 3 and 0.
        SEWING_STATUS status{0xEE, 0xEE, 0xEE, 0xEE, {0xEE}, -1, -1};
        EXPECT_EQ(GetSewingStatus(m_device, &status), COMM_OK);
        EXPECT_EQ(status.state, c.state);
        EXPECT_EQ(status.reply2, 0x22);
        EXPECT_EQ(status.reply3, 0x33);
        EXPECT_EQ(std::vector<BYTE>(status.reply4, status.reply4 + 4), (std::vector<BYTE>{1, 2, 3, 4}));
        EXPECT_EQ(status.startX, c.withStart ? -5 : 0);
        EXPECT_EQ(status.startY, c.withStart ? 7 : 0);
        EXPECT_EQ(status.startFlag, c.withStart ? 1 : 0);
        EXPECT_EQ(machine().requestCount(IOCTL_MACHINE_SEW_START) - starts, c.withStart ? 1u : 0u);
    }
    // The start request fails: the record keeps the state.
    machine().setSewingReply({2});
    // Requests are numbered from this point, not from the start of the test. State 2 makes the
    // call send two requests, so the status arrives and the start position fails.
    script().failRequest(2);
    SEWING_STATUS status{};
    EXPECT_EQ(GetSewingStatus(m_device, &status), COMM_IO_FAILED);
    EXPECT_EQ(status.state, 2);
}

// Each getter leaves its own mark when its request fails. GetStatus and GetSewingStatus set 0xFF,
// GetRemoteStatus sets state 0 with subState 0xFF, and GetSewStartPosition leaves its outputs as
// they were. Callers that ignore the result see these values.
TEST_F(MachineExports, FailedRequestsLeaveTheDocumentedOutputs)
{
    // The four calls below send one request each, so each meets one failure. GetSewingStatus stops
    // after its first request and does not go on to ask for the start position.
    script().failRequest(1).failRequest(2).failRequest(3).failRequest(4);
    BYTE value = 0;
    EXPECT_EQ(GetStatus(m_device, MACHINE_QUERY_STATE_TYPE, &value), COMM_IO_FAILED);
    EXPECT_EQ(value, 0xFF);
    // Values other than the expected ones show that the call overwrites both fields. The 11, 12
    // and 13 further down show the opposite, that nothing is written.
    REMOTE_STATUS remote{9, 9};
    EXPECT_EQ(GetRemoteStatus(m_device, &remote), COMM_IO_FAILED);
    EXPECT_EQ(remote.state, 0);
    EXPECT_EQ(remote.subState, 0xFF);
    SEWING_STATUS sewing{};
    EXPECT_EQ(GetSewingStatus(m_device, &sewing), COMM_IO_FAILED);
    EXPECT_EQ(sewing.state, 0xFF);
    std::int16_t x = 11, y = 12;
    BYTE flag = 13;
    EXPECT_EQ(GetSewStartPosition(m_device, &x, &y, &flag), COMM_IO_FAILED);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 12);
    EXPECT_EQ(flag, 13);
}

TEST_F(MachineExports, ANullOrClosedHandleFailsItsFirstRequest)
{
    // Opened and closed again to get a handle value that was once real. Nothing is opened
    // afterwards, so the value cannot be given out anew while the loop uses it.
    const HANDLE closed = OpenMachineInterface(0);
    ASSERT_TRUE(platform::closeDevice(closed));
    const BYTE data[1] = {1};
    void* block = nullptr;
    int size = 0;
    BYTE value = 0;
    REMOTE_STATUS remote{};
    SEWING_STATUS sewing{};
    std::int16_t x = 0, y = 0;
    // Zero, a closed handle and an all-ones value that was not handed out must behave alike.
    for (const HANDLE device : {HANDLE(0), closed, HANDLE(~HANDLE(0))}) {
        SCOPED_TRACE(device);
        // Collecting the results first lets a failure name its export by position: index 4, for
        // example, is DownloadFile.
        const int results[] = {
            GetMachineType(device, nullptr),
            GetStatus(device, MACHINE_QUERY_PROGRESS, &value),
            SetStatus(device, MACHINE_SET_PC_FLAGS, 0),
            UploadList(device, STORAGE_BUILT_IN, u"\\EMB", &block, &size),
            DownloadFile(device, STORAGE_BUILT_IN, u"\\EMB\\a", data, 1),
            UploadFile(device, STORAGE_BUILT_IN, u"\\EMB\\a", &block, &size),
            EraseFile(device, STORAGE_BUILT_IN, u"\\EMB\\a"),
            RenameFile(device, STORAGE_BUILT_IN, u"\\EMB\\a", u"b"),
            SelectFile(device, STORAGE_BUILT_IN, u"\\EMB\\a"),
            CreateFolder(device, STORAGE_BUILT_IN, u"\\EMB", u"b"),
            RenameFolder(device, STORAGE_BUILT_IN, u"\\EMB\\a", u"b"),
            DeleteFolder(device, STORAGE_BUILT_IN, u"\\EMB\\a"),
            DownloadData(device, 2, data, 1),
            UploadData(device, 3, &block, &size, nullptr),
            GetRemoteStatus(device, &remote),
            GetSewingStatus(device, &sewing),
            GetSewStartPosition(device, &x, &y, nullptr),
        };
        for (std::size_t i = 0; i < std::size(results); ++i)
            EXPECT_EQ(results[i], COMM_IO_FAILED) << "export " << i;
        // The argument checks still come first.
        EXPECT_EQ(EraseFile(device, STORAGE_BUILT_IN, nullptr), COMM_BAD_NAME);
    }
}

// GetMachineType accepts a single machine id. For any other id tried here it returns
// COMM_UNSUPPORTED_MACHINE and clears the six info bytes, although the machine did answer. To
// connect to other models, use GetConnectedDevice with the id expected.
TEST_F(MachineExports, GetMachineTypeIdentifiesMachineZero)
{
    BYTE info[MACHINE_DEVICE_INFO_SIZE];
    machine().setDeviceInfo({9, 0, 8, 7, 6, 5});
    machine().setMachineId(MACHINE_ID_R5XAU);
    EXPECT_EQ(GetMachineType(m_device, info), COMM_OK);
    EXPECT_EQ(std::vector<BYTE>(info, info + 6), (std::vector<BYTE>{9, 0, 8, 7, 6, 5}));

    machine().setMachineId(MACHINE_ID_R5XF);
    EXPECT_EQ(GetMachineType(m_device, info), COMM_UNSUPPORTED_MACHINE);
    EXPECT_EQ(std::vector<BYTE>(info, info + 6), std::vector<BYTE>(6, 0)) << "another machine hands out nothing";
    EXPECT_EQ(machine().lastInput(IOCTL_MACHINE_IDENTIFY), (std::array<BYTE, 4>{7, 0, 0, 0}));
}

namespace {

// A scan over devices of our own choosing.
class MachineScan : public ::testing::Test {
protected:
    // emplace ends a provider left from an earlier call before it installs the current m_devices,
    // so a test that replaces the list has to call this again.
    void Serve() { m_provider.emplace(m_devices); }
    std::shared_ptr<machine_sim::Machine> AddMachine(BYTE id)
    {
        auto machine = std::make_shared<machine_sim::Machine>();
        machine->setMachineId(id);
        machine->setDeviceInfo({1, 0, 2, 3, 4, 5});
        m_devices->add(machine);
        return machine;
    }
    // Takes the arguments in a different order from the export and waits for the lock without
    // limit unless a timeout is given.
    HANDLE Scan(BYTE expectedId, int* state, BYTE* info, DWORD timeout = MACHINE_LOCK_INFINITE)
    {
        return GetConnectedDevice(info, timeout, state, expectedId);
    }

    platform::VirtualClock m_clock;
    // Declared after m_clock because it refers to it: members are destroyed in reverse order, so
    // the clock outlives its use.
    platform::ScopedClock m_scopedClock{m_clock};
    std::shared_ptr<machine_sim::InProcessDevices> m_devices = std::make_shared<machine_sim::InProcessDevices>();
    std::optional<platform::ScopedDeviceProvider> m_provider;
};

} // namespace

TEST_F(MachineScan, FindsTheMachinePastGapsAndOtherMachines)
{
    // The scan meets a stale entry, the wrong machine, another stale entry and then the wanted one
    // at index 3. Neither a gap nor another model may end the search early.
    m_devices->addStale();
    auto other = AddMachine(MACHINE_ID_R5XAU);
    m_devices->addStale();
    auto wanted = AddMachine(MACHINE_ID_R5XF);
    Serve();
    // Taken before the scan, so the check below can tell that exactly one handle, the one
    // returned, stays open.
    const std::size_t open = platform::handles().openCount();
    int state = -1;
    BYTE info[MACHINE_DEVICE_INFO_SIZE] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    const HANDLE device = Scan(MACHINE_ID_R5XF, &state, info);
    ASSERT_NE(device, 0u);
    EXPECT_EQ(state, MACHINE_SCAN_FOUND);
    // The second byte is the machine's id, although AddMachine set the device info with 0 there.
    EXPECT_EQ(std::vector<BYTE>(info, info + 6), (std::vector<BYTE>{1, MACHINE_ID_R5XF, 2, 3, 4, 5}));
    EXPECT_EQ(platform::handles().openCount(), open + 1) << "rejected candidates are closed";
    EXPECT_EQ(other->requestCount(IOCTL_MACHINE_IDENTIFY), 1u);
    // A request through the returned handle has to arrive at the wanted machine, which proves the
    // handle belongs to it and not to the one rejected.
    BYTE value = 0;
    EXPECT_EQ(GetStatus(device, MACHINE_QUERY_PROGRESS, &value), COMM_OK);
    EXPECT_EQ(wanted->requestCount(IOCTL_MACHINE_GET_STATUS), 1u);
    EXPECT_TRUE(platform::closeDevice(device));
}

// When the wanted machine is not found, the state tells why. A device that answers, even with a
// refusal, counts as MACHINE_SCAN_OTHER. Stale entries and devices whose request fails count as
// nothing there.
TEST_F(MachineScan, ReportsWhatItFoundInstead)
{
    struct Case {
        const char* name;
        std::vector<int> devices; // machine ids; -1 stale, -2 a machine whose identify fails, -3 one that refuses
        int state;
    } const cases[] = {
        {"nothing at all", {}, MACHINE_SCAN_NONE},
        {"only stale sockets", {-1, -1}, MACHINE_SCAN_NONE},
        {"another machine", {MACHINE_ID_R5XF}, MACHINE_SCAN_OTHER},
        {"a device that refuses to identify", {-3}, MACHINE_SCAN_OTHER},
        {"a device whose request fails", {-2}, MACHINE_SCAN_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, or the devices of earlier cases would still be found.
        m_devices = std::make_shared<machine_sim::InProcessDevices>();
        for (int d : c.devices) {
            if (d == -1) {
                m_devices->addStale();
            } else if (d == -2) {
                // This machine and the refusing one below carry the id being looked for, so the
                // scripted fault alone is what makes the scan pass them over.
                AddMachine(MACHINE_ID_R5XAU)->script().failRequest(1);
            } else if (d == -3) {
                AddMachine(MACHINE_ID_R5XAU)->script().answer(IOCTL_MACHINE_IDENTIFY, {0, 0, 0, 0});
            } else {
                AddMachine(BYTE(d));
            }
        }
        Serve();
        int state = -1;
        BYTE info[MACHINE_DEVICE_INFO_SIZE] = {0xEE};
        EXPECT_EQ(Scan(MACHINE_ID_R5XAU, &state, info), 0u);
        EXPECT_EQ(state, c.state);
        // The info bytes are cleared when no machine is handed out, even if another one identified
        // itself.
        EXPECT_EQ(std::vector<BYTE>(info, info + 6), std::vector<BYTE>(6, 0));
    }
}

// The stale entries take indexes 0 to 126, which puts the matching machine at index 127, one past
// the last the scan looks at.
TEST_F(MachineScan, LooksAt127IndexesOnly)
{
    for (int i = 0; i < 127; ++i)
        m_devices->addStale();
    AddMachine(MACHINE_ID_R5XAU);
    Serve();
    int state = -1;
    EXPECT_EQ(Scan(MACHINE_ID_R5XAU, &state, nullptr), 0u);
    EXPECT_EQ(state, MACHINE_SCAN_NONE);
}

TEST_F(MachineScan, GivesUpWhenTheLockIsNotHadInTime)
{
    AddMachine(MACHINE_ID_R5XAU);
    Serve();
    // Has to carry the same name as the lock the scan takes, otherwise the two would not exclude
    // each other.
    const platform::NamedLock sameLock("R5X_CORDHATCH_MUTEX");
    auto hold = sameLock.acquire(platform::Milliseconds(0));
    ASSERT_TRUE(hold);
    int state = -1;
    // The matching machine is present, but the scan needs the lock before it looks. The wait of
    // 1000 ms passes on the virtual clock, so the test itself does not sleep.
    EXPECT_EQ(Scan(MACHINE_ID_R5XAU, &state, nullptr, 1000), 0u);
    EXPECT_EQ(state, MACHINE_SCAN_NONE);
    EXPECT_GE(m_clock.elapsed(), platform::Milliseconds(1000));
    hold.reset();
    // With the lock released, a timeout of 0 is enough: a free lock is taken without waiting.
    const HANDLE device = Scan(MACHINE_ID_R5XAU, &state, nullptr, 0);
    EXPECT_NE(device, 0u);
    platform::closeDevice(device);
}

TEST_F(MachineScan, AMachineUnpluggedInsideASequenceIsGone)
{
    auto machine = AddMachine(MACHINE_ID_R5XAU);
    Serve();
    int state = -1;
    const HANDLE device = Scan(MACHINE_ID_R5XAU, &state, nullptr);
    ASSERT_NE(device, 0u);
    const auto data = std::vector<BYTE>(2000, 1);
    // The name, its wait, then the machine goes away as the size is announced.
    machine->script().unplugAtRequest(3);
    EXPECT_EQ(DownloadFile(device, STORAGE_BUILT_IN, u"\\EMB\\a.pes", data.data(), 2000), COMM_IO_FAILED);
    // The handle stays dead after the sequence that broke, and a new scan does not find the
    // machine either. The handle still has to be closed.
    EXPECT_EQ(GetMachineType(device, nullptr), COMM_IO_FAILED);
    EXPECT_EQ(Scan(MACHINE_ID_R5XAU, &state, nullptr), 0u);
    EXPECT_EQ(state, MACHINE_SCAN_NONE);
    platform::closeDevice(device);
}
