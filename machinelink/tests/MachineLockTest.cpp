// The machine lock keeps the command sequences of threads and processes apart: the simulated
// machine logs every request that breaks into another connection's sequence.

#include "testing/ChildProcess.h"
#include "MachineLinkFixture.h"

#include "machinelink/CordhatchExports.h"
#include "system/Paths.h"
#include "system/Thread.h"
#include "testing/TimelessClock.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int ROUNDS = 40;
constexpr const char* CHILD_RUNTIME = "CORDHATCH_TEST_CHILD_RUNTIME";
constexpr const char* CHILD_NAME = "CORDHATCH_TEST_CHILD_NAME";

// Sequences of every kind on one handle; false at the first that fails.
bool RunSequences(HANDLE device, const std::string& tag)
{
    // Each worker has a file of its own, named after its tag, so the workers share the machine but
    // do not overwrite each other's data. Widening the name byte by byte below works because the
    // tags are plain ASCII.
    const std::string name = "\\EMB\\" + tag + ".pes";
    const std::u16string path(name.begin(), name.end());
    const std::vector<BYTE> data(1100, BYTE(tag.back()));
    for (int round = 0; round < ROUNDS; ++round) {
        void* block = nullptr;
        int size = 0;
        // The chain stops at the first call that fails. The size check confirms that all 1100
        // bytes came back.
        if (DownloadFile(device, STORAGE_BUILT_IN, path.c_str(), data.data(), DWORD(data.size())) != COMM_OK
            || UploadFile(device, STORAGE_BUILT_IN, path.c_str(), &block, &size) != COMM_OK || size != 1100)
            return false;
        GlobalHeapFree(&block);
        if (UploadList(device, STORAGE_BUILT_IN, u"\\EMB", &block, &size) != COMM_OK)
            return false;
        GlobalHeapFree(&block);
        // Erasing the file at the end lets the next round start from the same state.
        if (DownloadData(device, 2, data.data(), 600) != COMM_OK || SetStatus(device, MACHINE_SET_PC_FLAGS, 1) != COMM_OK
            || EraseFile(device, STORAGE_BUILT_IN, path.c_str()) != COMM_OK)
            return false;
    }
    return true;
}

} // namespace

using MachineLock = MachineLinkTest;

TEST_F(MachineLock, KeepsTheSequencesOfThreadsApart)
{
    // Atomic because several threads may report a failure at once; the count is checked on the
    // test's own thread.
    std::atomic<int> failures{0};
    std::vector<std::unique_ptr<platform::Thread>> threads;
    for (int t = 0; t < 3; ++t) {
        threads.push_back(std::make_unique<platform::Thread>("sequences", [&, t]() -> DWORD {
            // Each thread opens its own connection to the one machine, as the simulator tells
            // sequences apart by connection.
            const HANDLE device = OpenMachineInterface(0);
            if (!RunSequences(device, "thread" + std::to_string(t)))
                ++failures;
            platform::closeDevice(device);
            return 0;
        }));
    }
    // The one place where the threads are waited for, through their destructors. The results are
    // read after it, and the lambdas refer to locals of this test.
    threads.clear();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_TRUE(machine().violations().empty()) << machine().violations().front();
}

// Run by KeepsTheSequencesOfProcessesApart in a process of its own.
TEST(MachineLockChild, RunsSequencesAgainstTheSimulator)
{
    const char* runtime = std::getenv(CHILD_RUNTIME);
    const char* name = std::getenv(CHILD_NAME);
    if (!runtime || !name)
        GTEST_SKIP() << "runs only inside the two-process test";
    // Points this process at the runtime folder the simulator was started with. It has to happen
    // before the scan, which would otherwise look for the machine elsewhere.
    platform::Paths paths = platform::processPaths();
    paths.runtime = runtime;
    platform::setProcessPaths(paths);
    CTimelessClock clock; // pauses pass at once; the simulator's replies are awaited
    platform::ScopedClock scopedClock(clock);
    int state = -1;
    const HANDLE device = GetConnectedDevice(nullptr, MACHINE_LOCK_INFINITE, &state, MACHINE_ID_R5XF);
    ASSERT_NE(device, 0u);
    EXPECT_TRUE(RunSequences(device, name));
    platform::closeDevice(device);
}

TEST(MachineLockProcesses, KeepsTheSequencesOfProcessesApart)
{
    const std::string runtime = platform::processPaths().runtime.string();
    ChildProcess sim;
    ASSERT_TRUE(sim.start(ChildProcess::binaryFolder() + "/sewing-machine-sim", {"--runtime", runtime}));
    // Waits for the simulator's first line, so the children do not scan before it is up.
    ASSERT_TRUE(sim.readLine());

    ChildProcess children[2];
    for (int i = 0; i < 2; ++i) {
        // Starts this same test program again, limited to the child test. Both children are
        // started before either is waited for, so their sequences compete. They work on
        // process0.pes and process1.pes.
        ASSERT_TRUE(children[i].start("/proc/self/exe", {"--gtest_filter=MachineLockChild.*"},
                                      {std::string(CHILD_RUNTIME) + "=" + runtime,
                                       std::string(CHILD_NAME) + "=process" + std::to_string(i)}));
    }
    for (ChildProcess& child : children)
        EXPECT_EQ(child.wait(), 0);
    // The simulator sees both connections, so it is the one to ask whether their sequences mixed.
    sim.sendLine("violations");
    EXPECT_EQ(sim.readLine(), "violations 0");
    sim.sendLine("quit");
    EXPECT_EQ(sim.wait(), 0);
}
