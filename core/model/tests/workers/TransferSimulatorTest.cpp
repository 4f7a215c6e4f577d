// The transfer worker end to end: the machine link library loaded by path, talking over the
// device socket to the machine simulator program, whose built-in memory is a host folder.

#include "model/workers/CommunicationThread.h"

#include "model/machine/MachineFolderList.h"
#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"
#include "system/DeviceInterface.h"
#include "system/Paths.h"
#include "testing/ChildProcess.h"
#include "testing/TestFolders.h"
#include "testing/FakeOwner.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Handed to posix_spawn, so the simulator inherits the test's environment unchanged.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// sewing-machine-sim, run until the test ends.
class CSimulator {
public:
    bool Start(const fs::path& storage)
    {
        // The first pipe feeds the child's standard input and the second carries its standard
        // output; in each, index 0 is the reading end and 1 the writing end.
        int input[2], output[2];
        if (::pipe(input) != 0 || ::pipe(output) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        // The child must not keep the parent's ends: holding a writing end of its own input, it
        // would never see that input end when the destructor closes it.
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        const std::string program = (fs::path(ChildProcess::binaryFolder()) / "sewing-machine-sim").string();
        const std::string runtime = platform::processPaths().runtime.string();
        const std::string folder = storage.string();
        const char* argv[] = {program.c_str(), "--runtime", runtime.c_str(), "--storage1", folder.c_str(), nullptr};
        const int spawned = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
        // The child's ends are closed here as well. With output[1] still open in this process, the
        // read loop below would hang if the child died before writing its line.
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        // Stored before the spawn result is checked, so that the destructor closes both ends after
        // a failed spawn too.
        m_input = input[1];
        m_output = output[0];
        if (spawned != 0) {
            // Keeps the destructor from waiting for a process that does not exist.
            m_pid = -1;
            return false;
        }
        // "ready <socket>" once it serves.
        std::string line;
        char c = 0;
        // Blocks until a full line or the end of the output. If the child exits without a word,
        // the line stays empty and Start returns false.
        while (::read(m_output, &c, 1) == 1 && c != '\n')
            line += c;
        return line.rfind("ready ", 0) == 0;
    }
    // The order matters: closing the input asks the child to end, waitpid then collects it, and
    // its output stays open until then so that late writes do not hit a broken pipe.
    ~CSimulator()
    {
        if (m_input >= 0)
            ::close(m_input); // the end of its input ends it
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
        if (m_output >= 0)
            ::close(m_output);
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
};

// Repeatable test bytes that differ by seed and wrap at 256: with seed 1 they begin 1, 32, 63, and
// index 9 gives 280 - 256 = 24.
std::vector<BYTE> Pattern(std::size_t size, BYTE seed)
{
    std::vector<BYTE> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = BYTE(i * 31 + seed);
    return bytes;
}

// A file that cannot be opened reads as empty, which fails the comparison with a non-empty
// pattern.
std::vector<BYTE> ReadHostFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TransferSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const fs::path folder = ChildProcess::binaryFolder();
        // A skip in SetUp passes over the test body but not TearDown, which therefore has to cope
        // with a worker that never started and a device of 0.
        if (!fs::exists(folder / "sewing-machine-sim") || !fs::exists(folder / CORDHATCH_LIBRARY))
            GTEST_SKIP() << "the simulator and the library are built beside the tests";
        SetUsbLibraryFolder(folder);
        ASSERT_TRUE(LoadUsbLibrary());
        storage = testing_support::freshFolder("machine");
        // With the files below, F holds a.svd, b.svd and S with c.svd: five things to delete,
        // counting F itself.
        fs::create_directories(storage / "EMB" / "F" / "S");
        std::ofstream(storage / "EMB" / "F" / "a.svd") << "a";
        std::ofstream(storage / "EMB" / "F" / "b.svd") << "b";
        std::ofstream(storage / "EMB" / "F" / "S" / "c.svd") << "c";
        // Must come before the device is looked up; Start returns true only after the simulator
        // has reported that it serves.
        ASSERT_TRUE(simulator.Start(storage));
        int state = -1;
        BYTE info[MACHINE_DEVICE_INFO_SIZE] = {};
        device = GetUsbLibrary()->GetConnectedDevice(info, DWORD(-1), &state, MACHINE_ID_R5XF);
        ASSERT_NE(device, 0u) << "state " << state;
        worker.SetDevice(device);
        worker.SetStorage(STORAGE_BUILT_IN);
        ASSERT_TRUE(worker.Start());
    }
    void TearDown() override
    {
        // The worker stops first, so no run can still be using the device when it is closed.
        worker.Stop();
        if (device)
            platform::closeDevice(device);
    }

    // Runs one operation to its end and returns the result code that the finish message carries.
    // Messages of earlier runs are dropped first, so Find and Progress see this run alone.
    int RunOperation(int op, const std::u16string& folder)
    {
        owner.messages.clear();
        worker.SetOperation(op);
        worker.SetFolder(folder);
        EXPECT_TRUE(worker.RequestRun(owner.Handle()));
        owner.ServeUntil(WM_COMM_FINISHED);
        // The finish message can arrive while the worker still counts as busy. Waiting it out lets
        // the caller read items or set up the next operation at once.
        while (worker.IsBusy())
            std::this_thread::yield();
        return int(owner.Find(WM_COMM_FINISHED)->wParam);
    }

    std::vector<WPARAM> Progress() const
    {
        std::vector<WPARAM> steps;
        for (const auto& m : owner.messages) {
            if (m.id == WM_COMM_PROGRESS)
                steps.push_back(m.wParam);
        }
        return steps;
    }

    // On the real clock: the worker's cancel waits must pass and the simulator's replies must be
    // awaited, which no test clock gives both.
    fs::path storage;
    // Declared before the worker, and so destroyed after it: the simulator outlives the worker
    // that talks to it.
    CSimulator simulator;
    HANDLE device = 0;
    CFakeOwner owner;
    CCommunicationThread worker;
};

TEST_F(TransferSimulatorTest, SendsListsAndReceivesFiles)
{
    const auto first = Pattern(3000, 1);
    const auto second = Pattern(700, 2);
    // The pairs hold pointers, so the byte vectors are not copied into the list.
    for (const auto& [name, bytes] : {std::pair{u"one.svd", &first}, std::pair{u"two.svd", &second}}) {
        auto item = std::make_unique<CCommunicationData>();
        item->SetData(bytes->data(), UINT(bytes->size()));
        item->SetName(name);
        worker.AddItem(std::move(item));
    }
    ASSERT_EQ(RunOperation(COMM_OP_SEND_FILES, u"\\EMB"), COMM_OK);
    // One message per file, carrying its index from 0.
    EXPECT_EQ(Progress(), (std::vector<WPARAM>{0, 1}));
    EXPECT_EQ(ReadHostFile(storage / "EMB" / "one.svd"), first);
    EXPECT_EQ(ReadHostFile(storage / "EMB" / "two.svd"), second);

    ASSERT_EQ(RunOperation(COMM_OP_LIST, u"\\EMB"), COMM_OK);
    // After a list operation, item 0 holds the raw listing bytes.
    const auto listing = worker.GetItemData(0);
    const auto entries = ParseMachineFolderList(listing);
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    for (const auto& entry : *entries)
        names.push_back(entry.name);
    // F comes from SetUp and the two files from the send above; the test does not create
    // (TempSave) itself.
    EXPECT_EQ(names, (std::vector<std::string>{"(TempSave)", "F", "one.svd", "two.svd"}));

    // Drops the listing item, so that only the three names below are requested.
    worker.ClearItems();
    // The missing file stands in the middle to show that a failure does not stop the files after
    // it, and the order is not alphabetical, to show that results follow the request.
    for (const char16_t* name : {u"two.svd", u"missing.svd", u"one.svd"}) {
        auto item = std::make_unique<CCommunicationData>();
        item->SetName(name);
        worker.AddItem(std::move(item));
    }
    EXPECT_EQ(RunOperation(COMM_OP_RECEIVE_FILES, u"\\EMB"), MACHINE_OPEN_FAILED);
    EXPECT_EQ(worker.GetFailedNames(), std::vector<std::u16string>{u"missing.svd"});
    // The failed item is gone from the list, so one.svd, requested third, is now at index 1.
    ASSERT_EQ(worker.GetItemCount(), 2);
    EXPECT_EQ(worker.GetItemData(0), second);
    EXPECT_EQ(worker.GetItemData(1), first);
}

TEST_F(TransferSimulatorTest, DeletesAFolderTree)
{
    ASSERT_EQ(RunOperation(COMM_OP_DELETE_FOLDER, u"\\EMB\\F"), COMM_OK);
    ASSERT_NE(owner.Find(WM_COMM_START), nullptr);
    // The start message announces the total, three files and two folders, and the progress steps
    // then count from 0 to 4.
    EXPECT_EQ(owner.Find(WM_COMM_START)->wParam, WPARAM(5));
    EXPECT_EQ(Progress(), (std::vector<WPARAM>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(fs::exists(storage / "EMB" / "F"));
    EXPECT_TRUE(fs::exists(storage / "EMB"));
}

} // namespace
