#pragma once
// The USB manager against a machine simulated in process, through the real machine link
// library, on the virtual clock: the loop's 3000 ms waits pass at once, so it polls without
// pause, and polls are counted by the machine's remote-status requests. The frame and the
// windows that ask are fake windows served on the test's thread.

#include "AppMessages.h"
#include "usb/UsbManager.h"
#include "machine-sim/InProcessDevices.h"
#include "machine-sim/Machine.h"
#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"
#include "system/Clock.h"
#include "system/DeviceProvider.h"
#include "testing/FakeOwner.h"
#include "testing/BuiltUsbLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class UsbManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testing_support::UseBuiltUsbLibrary())
            GTEST_SKIP() << "the machine link library is built beside the tests";
        m_devices->add(m_machine);
        ASSERT_NE(manager = CUsbManager::GetInstance(), nullptr);
        manager->SetFrame(frame.Handle());
    }
    void TearDown() override
    {
        CUsbManager::Destroy();
        EXPECT_EQ(m_machine->violationCount(), 0u) << "a sequence was interleaved";
    }

    machine_sim::Machine& machine() { return *m_machine; }
    machine_sim::FaultScript& script() { return m_machine->script(); }
    unsigned polls() const { return m_machine->requestCount(IOCTL_MACHINE_REMOTE_STATUS); }

    // Serves every fake window of the test until the target has a message of this id; the
    // message, or null when none came within a few seconds.
    const platform::Message* ServeUntil(CFakeOwner& target, UINT id)
    {
        return ServeWhile([&] { return !target.Find(id); }) ? target.Find(id) : nullptr;
    }
    // Serves the windows while more() holds; false when it still held after a few seconds.
    bool ServeWhile(const std::function<bool()>& more)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (more()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            ServeOnce();
        }
        return true;
    }
    void ServeOnce()
    {
        for (CFakeOwner* window : {&frame, &view, &owner})
            window->Window().deliver();
        std::this_thread::yield();
    }
    // Waits for count more polls than now.
    bool AwaitPolls(unsigned count)
    {
        const unsigned until = polls() + count;
        return ServeWhile([&] { return polls() < until; });
    }

    // Connects on behalf of the view: lParam of its WM_DEVICES_CHANGED, or -1 when none came.
    LPARAM Connect(BYTE machineId)
    {
        view.messages.clear();
        manager->SetMachineId(machineId);
        manager->SetOwnerAndConnect(view.Handle());
        const platform::Message* changed = ServeUntil(view, WM_DEVICES_CHANGED);
        return changed && changed->wParam == 1 ? changed->lParam : -1;
    }
    // Runs the prepared command for the owner: its result, or -1 when it was refused or no
    // result came.
    int Run()
    {
        owner.messages.clear();
        if (!manager->RunCommand(owner.Handle(), false))
            return -1;
        const platform::Message* finished = ServeUntil(owner, WM_COMM_FINISHED);
        return finished ? int(finished->wParam) : -1;
    }
    bool AwaitLoopEnd()
    {
        return ServeWhile([&] { return manager->IsBusy(); });
    }

    platform::VirtualClock clock;
    platform::ScopedClock scopedClock{clock};
    std::shared_ptr<machine_sim::Machine> m_machine = std::make_shared<machine_sim::Machine>();
    std::shared_ptr<machine_sim::InProcessDevices> m_devices = std::make_shared<machine_sim::InProcessDevices>();
    platform::ScopedDeviceProvider provider{m_devices};
    CFakeOwner frame;
    CFakeOwner view;
    CFakeOwner owner;
    CUsbManager* manager = nullptr;
};
