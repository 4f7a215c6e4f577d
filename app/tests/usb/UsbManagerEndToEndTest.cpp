// The manager against sewing-machine-sim over its socket, on the real clock: the frame wakes it
// on every device notice, as the main frame does.

#include "AppMessages.h"
#include "usb/UsbManager.h"
#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"
#include "system/DeviceNotifier.h"
#include "system/Paths.h"
#include "testing/ChildProcess.h"
#include "testing/FakeOwner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

class UsbManagerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string binaries = ChildProcess::binaryFolder();
        if (!std::filesystem::exists(binaries + "/sewing-machine-sim")
            || !std::filesystem::exists(binaries + "/" + CORDHATCH_LIBRARY))
            GTEST_SKIP() << "the simulator and the library are built beside the tests";
        ASSERT_TRUE(m_sim.start(binaries + "/sewing-machine-sim",
                                {"--runtime", platform::processPaths().runtime.string(), "--name", "sim0"}));
        // Waits for the simulator's own announcement, so the manager does not try to connect
        // before the machine is there.
        const auto ready = m_sim.readLine();
        ASSERT_TRUE(ready && ready->rfind("ready ", 0) == 0) << ready.value_or("(nothing)");
        SetUsbLibraryFolder(binaries);
        ASSERT_NE(manager = CUsbManager::GetInstance(), nullptr);
        // Runs on the test's thread, when the frame's window is served. It is set before
        // RegisterNotification so that the first notice already finds it.
        frame.onMessage = [this](const platform::Message& m) {
            if (m.id == platform::DEVICE_CHANGE_MESSAGE)
                manager->SetOwnerAndConnect(view.Handle());
            return LRESULT(0);
        };
        manager->SetFrame(frame.Handle());
        manager->RegisterNotification();
        manager->SetMachineId(MACHINE_ID_R5XF);
    }
    void TearDown() override
    {
        // The manager goes first, while the frame and view it sends to still exist and before the
        // simulator is asked for its count.
        CUsbManager::Destroy();
        // TearDown also runs after a skipped SetUp; the simulator was not started then, the line
        // cannot be sent, and the checks are left out.
        if (!m_sim.sendLine("violations"))
            return;
        EXPECT_EQ(m_sim.readLine(), "violations 0");
        m_sim.sendLine("quit");
        EXPECT_EQ(m_sim.wait(), 0);
    }

    // Serves the frame and the view until the view is told of a connect: its lParam, or -1.
    LPARAM AwaitDevicesChanged()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!view.Find(WM_DEVICES_CHANGED) && std::chrono::steady_clock::now() < deadline) {
            // Wakes when either window has something, and at least every 100 ms so that the
            // deadline is looked at again.
            platform::waitAny({frame.Window().waiting(), view.Window().waiting()}, platform::Milliseconds(100));
            // The frame is served before the view because its handler starts the connect whose
            // result the view receives.
            frame.Window().deliver();
            view.Window().deliver();
        }
        const platform::Message* changed = view.Find(WM_DEVICES_CHANGED);
        // Copied out before the messages are cleared, since changed points into them. Clearing
        // makes the next call wait for a new notice.
        const LPARAM found = changed ? changed->lParam : -1;
        view.messages.clear();
        return found;
    }

    ChildProcess m_sim;
    CFakeOwner frame;
    CFakeOwner view;
    CUsbManager* manager = nullptr;
};

TEST_F(UsbManagerEndToEnd, DeviceNoticesOfUnplugAndPlugReconnect)
{
    // Only this first connect is asked for directly; the later ones come from the frame's handler
    // on a device notice.
    manager->SetOwnerAndConnect(view.Handle());
    ASSERT_EQ(AwaitDevicesChanged(), 1);
    EXPECT_TRUE(manager->HasDevice());

    ASSERT_TRUE(m_sim.sendLine("unplug"));
    // Reading each reply also keeps it from being taken for the answer to "violations" in
    // TearDown.
    EXPECT_EQ(m_sim.readLine(), "unplugged");
    ASSERT_EQ(AwaitDevicesChanged(), 0) << "the removal notice finds the machine gone";
    EXPECT_FALSE(manager->HasDevice());

    ASSERT_TRUE(m_sim.sendLine("plug"));
    EXPECT_EQ(m_sim.readLine(), "plugged");
    ASSERT_EQ(AwaitDevicesChanged(), 1) << "the arrival notice opens it again";
    EXPECT_TRUE(manager->HasDevice());
}

} // namespace
