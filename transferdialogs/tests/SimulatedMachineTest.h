/*
 * Gives a derived test a simulated machine and an open handle to it. SetUp loads the link library,
 * adds the machine to the in-process devices and connects through the library; TearDown closes the
 * handle and checks that the machine counted no violations.
 */
#pragma once
// Tests against the simulated machine served in process, opened through the machine link
// library built beside the tests.

#include "machine-sim/InProcessDevices.h"
#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"
#include "system/DeviceInterface.h"
#include "system/DeviceProvider.h"
#include "testing/BuiltUsbLibrary.h"

#include <gtest/gtest.h>

#include <memory>

class SimulatedMachineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testing_support::UseBuiltUsbLibrary())
            GTEST_SKIP() << "the machine link library is built beside the tests";
        ASSERT_TRUE(LoadUsbLibrary());
        m_machine->setMachineId(MACHINE_ID_R5XF);
        m_devices->add(m_machine);
        int state = -1;
        BYTE info[MACHINE_DEVICE_INFO_SIZE] = {};
        m_device = GetUsbLibrary()->GetConnectedDevice(info, DWORD(-1), &state, MACHINE_ID_R5XF);
        ASSERT_NE(m_device, 0u) << "state " << state;
    }
    void TearDown() override
    {
        // TearDown also runs after a skip or a failed assertion in SetUp, when the handle is still
        // 0.
        if (m_device)
            platform::closeDevice(m_device);
        EXPECT_EQ(m_machine->violationCount(), 0u);
    }

    std::shared_ptr<machine_sim::Machine> m_machine = std::make_shared<machine_sim::Machine>();
    std::shared_ptr<machine_sim::InProcessDevices> m_devices = std::make_shared<machine_sim::InProcessDevices>();
    // Declared after m_devices, which it is built from.
    platform::ScopedDeviceProvider m_provider {m_devices};
    HANDLE m_device = 0;
};
