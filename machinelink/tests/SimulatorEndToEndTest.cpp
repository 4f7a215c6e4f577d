// The library against sewing-machine-sim over its socket, as the programs use it.

#include "testing/ChildProcess.h"

#include "machinelink/CordhatchExports.h"
#include "model/machine/MachineFolderList.h"
#include "testing/TimelessClock.h"
#include "system/DeviceInterface.h"
#include "system/Paths.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Steps of 13 modulo 256, starting 5, 18, 31, so a shifted or swapped piece of a file shows up in
// a comparison.
std::vector<BYTE> Pattern(std::size_t size)
{
    std::vector<BYTE> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = BYTE(i * 13 + 5);
    return bytes;
}

// A file that cannot be opened gives an empty vector, so a comparison with real data fails instead
// of the read.
std::vector<BYTE> HostFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists a folder through the library and its parser. Folders get a trailing backslash to tell them
// from files, so "(TempSave)" comes back as "(TempSave)\".
std::vector<std::string> Names(HANDLE device, const char16_t* folder)
{
    void* list = nullptr;
    int size = 0;
    std::vector<std::string> names;
    EXPECT_EQ(UploadList(device, STORAGE_BUILT_IN, folder, &list, &size), COMM_OK);
    // A failed EXPECT does not end the function, so a missing list has to be caught here before it
    // is parsed.
    if (!list)
        return names;
    if (const auto items = ParseMachineFolderList({static_cast<const std::uint8_t*>(list), std::size_t(size)}))
        for (const auto& item : *items)
            names.push_back(item.name + (item.IsFolder() ? "\\" : ""));
    GlobalHeapFree(&list);
    return names;
}

// Runs the simulator as a separate process for each test, with a fresh host folder as its built-in
// storage. Tests can therefore check the machine's files both through the library and directly on
// disk.
class SimulatorEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_storage = testing_support::freshFolder("e2e-storage");
        ASSERT_TRUE(m_sim.start(ChildProcess::binaryFolder() + "/sewing-machine-sim",
                                {"--runtime", platform::processPaths().runtime.string(), "--name", "sim0",
                                 "--storage1", m_storage.string()}));
        // The simulator announces itself with a line starting "ready ". Waiting for it keeps
        // Connect from scanning too early.
        const auto ready = m_sim.readLine();
        ASSERT_TRUE(ready && ready->rfind("ready ", 0) == 0) << ready.value_or("(nothing)");
    }
    void TearDown() override
    {
        m_sim.sendLine("quit");
        EXPECT_EQ(m_sim.wait(), 0);
    }

    // Scans for the simulator and returns 0 if it is not there, which the unplug test relies on.
    // The scan state has to agree with the handle in both outcomes.
    HANDLE Connect()
    {
        int state = -1;
        BYTE info[MACHINE_DEVICE_INFO_SIZE] = {};
        const HANDLE device = GetConnectedDevice(info, MACHINE_LOCK_INFINITE, &state, MACHINE_ID_R5XF);
        EXPECT_EQ(state, device ? MACHINE_SCAN_FOUND : MACHINE_SCAN_NONE);
        if (device) {
            EXPECT_EQ(info[MACHINE_DEVICE_INFO_ID], MACHINE_ID_R5XF);
        }
        return device;
    }

    // Each command is answered with one line, read at once, so replies stay matched to their
    // commands.
    std::string Ask(const std::string& command)
    {
        m_sim.sendLine(command);
        return m_sim.readLine().value_or("(nothing)");
    }

    CTimelessClock m_clock; // pauses pass at once; the simulator's replies are awaited
    platform::ScopedClock m_scopedClock{m_clock};
    fs::path m_storage;
    ChildProcess m_sim;
};

} // namespace

TEST_F(SimulatorEndToEnd, ManagesTheMachinesMemory)
{
    const HANDLE device = Connect();
    ASSERT_NE(device, 0u);
    EXPECT_EQ(Names(device, u"\\EMB"), (std::vector<std::string>{"(TempSave)\\"}));

    // More than 65535 bytes, so a size cut to 16 bits would show as 4464.
    const auto design = Pattern(70000);
    ASSERT_EQ(DownloadFile(device, STORAGE_BUILT_IN, u"\\EMB\\rose.pes", design.data(), DWORD(design.size())), COMM_OK);
    // Reading the host file checks the download independently of the upload that follows.
    EXPECT_EQ(HostFile(m_storage / "EMB" / "rose.pes"), design);
    void* data = nullptr;
    int size = 0;
    ASSERT_EQ(UploadFile(device, STORAGE_BUILT_IN, u"\\EMB\\rose.pes", &data, &size), COMM_OK);
    EXPECT_EQ(std::vector<BYTE>(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + size), design);
    GlobalHeapFree(&data);

    EXPECT_EQ(RenameFile(device, STORAGE_BUILT_IN, u"\\EMB\\rose.pes", u"tulip.pes"), COMM_OK);
    EXPECT_EQ(CreateFolder(device, STORAGE_BUILT_IN, u"\\EMB", u"Mine"), COMM_OK);
    // The name is taken by the line before, so creating it again fails.
    EXPECT_EQ(CreateFolder(device, STORAGE_BUILT_IN, u"\\EMB", u"Mine"), MACHINE_FOLDER_FAILED);
    EXPECT_EQ(RenameFolder(device, STORAGE_BUILT_IN, u"\\EMB\\Mine", u"Ours"), COMM_OK);
    EXPECT_EQ(DownloadFile(device, STORAGE_BUILT_IN, u"\\EMB\\Ours\\a.pes", design.data(), 10), COMM_OK);
    EXPECT_EQ(SelectFile(device, STORAGE_BUILT_IN, u"\\EMB\\Ours\\a.pes"), COMM_OK);
    // The listing names direct children, so a.pes inside Ours does not appear.
    EXPECT_EQ(Names(device, u"\\EMB"), (std::vector<std::string>{"(TempSave)\\", "Ours\\", "tulip.pes"}));
    EXPECT_EQ(HostFile(m_storage / "EMB" / "Ours" / "a.pes").size(), 10u);

    // The folder still holds a.pes: deleting it takes the contents along.
    EXPECT_EQ(DeleteFolder(device, STORAGE_BUILT_IN, u"\\EMB\\Ours"), COMM_OK);
    EXPECT_EQ(EraseFile(device, STORAGE_BUILT_IN, u"\\EMB\\tulip.pes"), COMM_OK);
    EXPECT_EQ(EraseFile(device, STORAGE_BUILT_IN, u"\\EMB\\tulip.pes"), MACHINE_REFUSED);
    // The machine keeps its own folder, and the listing below confirms that it is still there.
    EXPECT_EQ(DeleteFolder(device, STORAGE_BUILT_IN, u"\\EMB\\(TempSave)"), MACHINE_REFUSED);
    EXPECT_FALSE(fs::exists(m_storage / "EMB" / "Ours"));
    EXPECT_FALSE(fs::exists(m_storage / "EMB" / "tulip.pes"));
    // A path with a doubled leading backslash reaches the same folder.
    EXPECT_EQ(Names(device, u"\\\\EMB"), (std::vector<std::string>{"(TempSave)\\"}));

    EXPECT_EQ(Ask("violations"), "violations 0");
    platform::closeDevice(device);
}

// The simulator keeps a block under its id, so what DownloadData sends is what UploadData gets
// back. The flags start at 0xEE to show that the call writes the 0.
TEST_F(SimulatorEndToEnd, ExchangesDataBlocksAndStatus)
{
    const HANDLE device = Connect();
    ASSERT_NE(device, 0u);
    const auto block = Pattern(3000);
    ASSERT_EQ(DownloadData(device, MACHINE_DATA_ID_OFFERED_DESIGN, block.data(), DWORD(block.size())), COMM_OK);
    void* data = nullptr;
    int size = 0;
    BYTE flags = 0xEE;
    ASSERT_EQ(UploadData(device, MACHINE_DATA_ID_OFFERED_DESIGN, &data, &size, &flags), COMM_OK);
    EXPECT_EQ(std::vector<BYTE>(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + size), block);
    EXPECT_EQ(flags, 0);
    GlobalHeapFree(&data);

    EXPECT_EQ(SetStatus(device, MACHINE_SET_PC_FLAGS, PC_FLAG_ACTIVE), COMM_OK);
    REMOTE_STATUS remote{9, 9};
    EXPECT_EQ(GetRemoteStatus(device, &remote), COMM_OK);
    EXPECT_EQ(remote.state, 0);
    // GetMachineType still rejects this machine although Connect found it, because it accepts one
    // fixed id while the scan takes the id as an argument.
    EXPECT_EQ(GetMachineType(device, nullptr), COMM_UNSUPPORTED_MACHINE) << "the simulator is machine 2";
    platform::closeDevice(device);
}

// Once the machine is unplugged, the open handle fails and a new scan finds nothing. After
// plugging in, the test connects afresh instead of using the old handle, which it closed in
// between.
TEST_F(SimulatorEndToEnd, UnpluggingTakesTheDeviceAway)
{
    const HANDLE device = Connect();
    ASSERT_NE(device, 0u);
    EXPECT_EQ(Ask("unplug"), "unplugged");
    EXPECT_EQ(GetStatus(device, MACHINE_QUERY_PROGRESS, nullptr), COMM_IO_FAILED);
    EXPECT_EQ(Connect(), 0u);
    platform::closeDevice(device);

    EXPECT_EQ(Ask("plug"), "plugged");
    const HANDLE again = Connect();
    ASSERT_NE(again, 0u);
    EXPECT_EQ(GetStatus(again, MACHINE_QUERY_PROGRESS, nullptr), COMM_OK);
    platform::closeDevice(again);
}
