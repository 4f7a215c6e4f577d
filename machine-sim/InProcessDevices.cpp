/*
 * Finds a simulated machine by its index among the present slots and hands out a connection to it.
 * The connection forwards its calls to the machine under the id it got from connect, and gives
 * that id back when destroyed.
 */
#include "machine-sim/InProcessDevices.h"

#include "model/machine/MachineLink.h"

namespace machine_sim {

namespace {

class Connection final : public platform::DeviceConnection {
public:
    Connection(std::shared_ptr<Machine> machine, unsigned id) : m_machine(std::move(machine)), m_id(id) {}
    ~Connection() override { m_machine->disconnect(m_id); }

    bool control(std::uint32_t code, std::span<const std::uint8_t> input, std::span<std::uint8_t> output) override
    {
        return m_machine->control(m_id, code, input, output);
    }
    std::optional<std::size_t> write(std::span<const std::uint8_t> data) override
    {
        return m_machine->write(m_id, data);
    }
    std::optional<std::size_t> read(std::span<std::uint8_t> buffer) override
    {
        return m_machine->read(m_id, buffer);
    }

private:
    // Shared ownership keeps the machine alive until the destructor has disconnected.
    std::shared_ptr<Machine> m_machine;
    unsigned m_id;
};

} // namespace

void InProcessDevices::add(std::shared_ptr<Machine> machine)
{
    std::lock_guard lock(m_lock);
    m_slots.push_back(std::move(machine));
}

void InProcessDevices::addStale()
{
    std::lock_guard lock(m_lock);
    m_slots.push_back(nullptr);
}

std::unique_ptr<platform::DeviceConnection> InProcessDevices::open(std::string_view classGuid, unsigned index)
{
    if (classGuid != GUID_DEVINTERFACE_SEWING_MACHINE)
        return nullptr;
    std::lock_guard lock(m_lock);
    unsigned present = 0;
    for (const auto& slot : m_slots) {
        // A stale slot still counts. With slots unplugged, stale, plugged, index 0 is the stale
        // entry and index 1 the plugged machine.
        if (slot && !slot->plugged())
            continue;
        if (present++ != index)
            continue;
        if (!slot)
            return nullptr;
        const unsigned id = slot->connect();
        // The machine can be unplugged after the plugged() test; connect then returns 0.
        return id ? std::make_unique<Connection>(slot, id) : nullptr;
    }
    return nullptr;
}

} // namespace machine_sim
