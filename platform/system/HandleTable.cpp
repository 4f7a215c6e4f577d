#include "system/HandleTable.h"

#include <algorithm>

namespace platform {

static_assert(sizeof(HANDLE) == 8, "handles hold a 32-bit slot number and a 32-bit generation");

namespace {

constexpr unsigned GENERATION_SHIFT = 32;
constexpr HANDLE SLOT_MASK = 0xFFFFFFFFu;
// Slot numbers are stored plus one, so no handle is 0; the cap keeps them far from all-ones.
constexpr std::size_t MAX_CAPACITY = std::size_t(1) << 30;

HANDLE makeHandle(std::uint32_t index, std::uint32_t generation)
{
    return (HANDLE(generation) << GENERATION_SHIFT) | (HANDLE(index) + 1);
}

} // namespace

HANDLE HandleTable::openObject(std::shared_ptr<void> object, HandleType type)
{
    if (!object)
        return 0;
    std::lock_guard lock(m_lock);
    std::uint32_t index = 0;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        if (m_slots.size() >= std::min(m_capacity, MAX_CAPACITY))
            return 0;
        index = std::uint32_t(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.object = std::move(object);
    slot.type = type;
    ++m_open;
    return makeHandle(index, slot.generation);
}

const HandleTable::Slot* HandleTable::find(HANDLE handle, HandleType type) const
{
    const HANDLE slotNumber = handle & SLOT_MASK;
    if (slotNumber == 0 || slotNumber > m_slots.size())
        return nullptr;
    const Slot& slot = m_slots[slotNumber - 1];
    if (!slot.object || slot.type != type || slot.generation != (handle >> GENERATION_SHIFT))
        return nullptr;
    return &slot;
}

std::shared_ptr<void> HandleTable::lookupObject(HANDLE handle, HandleType type) const
{
    std::lock_guard lock(m_lock);
    const Slot* slot = find(handle, type);
    return slot ? slot->object : nullptr;
}

bool HandleTable::close(HANDLE handle, HandleType type)
{
    std::shared_ptr<void> released;
    {
        std::lock_guard lock(m_lock);
        if (!find(handle, type))
            return false;
        const auto index = std::uint32_t((handle & SLOT_MASK) - 1);
        Slot& slot = m_slots[index];
        released = std::move(slot.object);
        slot.object.reset();
        ++slot.generation;
        m_free.push_back(index);
        --m_open;
    }
    return true; // `released` is dropped here, outside the lock
}

std::size_t HandleTable::openCount() const
{
    std::lock_guard lock(m_lock);
    return m_open;
}

HandleTable& handles()
{
    // Never destroyed: objects still open at exit are not torn down during static destruction,
    // when the threads and libraries they refer to may already be gone.
    static HandleTable* const table = new HandleTable();
    return *table;
}

} // namespace platform
