#pragma once
// The machine's device class served in process, for tests: devices in slots, each a simulated
// machine or a stale entry that is listed but cannot be opened. An unplugged machine is not
// present, so the devices after it move up one index, as they do when a device goes away.

#include "machine-sim/Machine.h"
#include "system/DeviceProvider.h"

#include <memory>
#include <mutex>
#include <vector>

namespace machine_sim {

class InProcessDevices final : public platform::DeviceProvider {
public:
    void add(std::shared_ptr<Machine> machine);
    void addStale();

    std::unique_ptr<platform::DeviceConnection> open(std::string_view classGuid, unsigned index) override;

private:
    std::mutex m_lock;
    std::vector<std::shared_ptr<Machine>> m_slots; // null: stale
};

} // namespace machine_sim
