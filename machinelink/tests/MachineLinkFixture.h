/*
 * Gives each test an open handle on one simulated machine and the means to steer it. SetUp adds
 * the machine to the device list, installs that list as the provider and then opens index 0, which
 * needs the provider in place. Tests call the library on m_device, while machine(), script() and
 * builtIn() reach the same simulated object to prepare faults and check what arrived.
 */
#pragma once
// A machine simulated in process behind the device provider, on a virtual clock: every 300 ms
// pause of the library returns at once and is counted.

#include "machine-sim/InProcessDevices.h"
#include "machine-sim/Machine.h"
#include "machinelink/MachineInterface.h"
#include "model/machine/MachineLink.h"
#include "system/Clock.h"
#include "system/DeviceInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MachineLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_devices->add(m_machine);
        m_provider.emplace(m_devices);
        m_device = OpenMachineInterface(0);
        ASSERT_NE(m_device, 0u);
    }
    void TearDown() override { platform::closeDevice(m_device); }

    machine_sim::Machine& machine() { return *m_machine; }
    machine_sim::FaultScript& script() { return m_machine->script(); }
    machine_sim::Storage& builtIn() { return *m_machine->storage(STORAGE_BUILT_IN); }
    std::size_t pauses() const { return m_clock.sleepCount(); }

    static std::vector<BYTE> Pattern(std::size_t size)
    {
        std::vector<BYTE> bytes(size);
        // Counts up in steps of 7 modulo 256: 1, 8, 15 and so on, repeating after 256 bytes.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = BYTE(i * 7 + 1);
        return bytes;
    }

    platform::VirtualClock m_clock;
    platform::ScopedClock m_scopedClock{m_clock};
    std::shared_ptr<machine_sim::Machine> m_machine = std::make_shared<machine_sim::Machine>();
    std::shared_ptr<machine_sim::InProcessDevices> m_devices = std::make_shared<machine_sim::InProcessDevices>();
    std::optional<platform::ScopedDeviceProvider> m_provider;
    HANDLE m_device = 0;
};
