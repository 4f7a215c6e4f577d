#pragma once
// The process's handle table: a handle names a shared object of one type. Handles carry a
// generation, so a handle that was closed stays dead even after its slot is reused; 0 and
// all-ones are never issued. Every lookup names the type it expects and fails cleanly on a
// NULL, invalid, closed, stale or wrongly typed handle.

#include "system/types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

// Each type stands for one class of object; a handle is only ever looked up as its own type.
enum class HandleType : std::uint16_t {
    Event = 1,
    Thread,
    Window,
    File,
    Pipe,
    Device,
    DeviceNotification,
    NamedLock,
    Library,
    VolumeNotification,
};

class HandleTable {
public:
    static constexpr std::size_t DEFAULT_CAPACITY = std::size_t(1) << 20;

    explicit HandleTable(std::size_t capacity = DEFAULT_CAPACITY) : m_capacity(capacity) {}
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // A new handle for the object; 0 for a null object or a full table.
    template <typename T>
    HANDLE open(std::shared_ptr<T> object, HandleType type)
    {
        return openObject(std::move(object), type);
    }

    // The object the handle names, or null unless it is open and of this type. T must be the
    // class that was opened under this type.
    template <typename T>
    std::shared_ptr<T> lookup(HANDLE handle, HandleType type) const
    {
        return std::static_pointer_cast<T>(lookupObject(handle, type));
    }

    // Ends the handle; false unless it was open and of this type. The table's reference to
    // the object is dropped outside the table's lock, so a destructor may use the table.
    bool close(HANDLE handle, HandleType type);

    std::size_t openCount() const;

private:
    struct Slot {
        std::shared_ptr<void> object; // null while the slot is free
        HandleType type{};
        std::uint32_t generation = 1;
    };

    HANDLE openObject(std::shared_ptr<void> object, HandleType type);
    std::shared_ptr<void> lookupObject(HANDLE handle, HandleType type) const;
    const Slot* find(HANDLE handle, HandleType type) const;

    const std::size_t m_capacity;
    mutable std::mutex m_lock;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
    std::size_t m_open = 0;
};

// The one table of the process, shared by the program and every library it loads.
HandleTable& handles();

} // namespace platform
