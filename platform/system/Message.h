#pragma once
// A window message as workers send and post it: its number, two integer arguments, an optional
// payload it owns, and the notification generation it was sent under.

#include "system/MessageGeneration.h"
#include "system/types.h"

#include <memory>
#include <typeinfo>
#include <utility>

namespace platform {

// One object of any type, shared by the copies of a message and freed with the last of them,
// whether the message was handled or dropped. The receiver asks for the type it expects.
class MessagePayload {
public:
    MessagePayload() = default;

    template <typename T>
    explicit MessagePayload(std::shared_ptr<T> object) : m_object(std::move(object)), m_type(&typeid(T))
    {
    }

    template <typename T, typename... Args>
    static MessagePayload make(Args&&... args)
    {
        return MessagePayload(std::make_shared<T>(std::forward<Args>(args)...));
    }

    // The object, or null when there is none or it is of another type.
    template <typename T>
    T* get() const
    {
        return (m_type && *m_type == typeid(T)) ? static_cast<T*>(m_object.get()) : nullptr;
    }

    explicit operator bool() const { return m_object != nullptr; }

private:
    std::shared_ptr<void> m_object;
    const std::type_info* m_type = nullptr;
};

struct Message {
    Message() = default;
    Message(UINT messageId, WPARAM w = 0, LPARAM l = 0, MessagePayload data = {}, GenerationStamp stamp = {})
        : id(messageId), wParam(w), lParam(l), payload(std::move(data)), generation(std::move(stamp))
    {
    }

    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    MessagePayload payload;
    GenerationStamp generation; // a message of an older generation is dropped on arrival
};

} // namespace platform
