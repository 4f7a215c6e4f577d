#pragma once
// An owner window for worker tests: records what arrives and serves its queue on the test's
// thread, the way a window thread would.

#include "system/Event.h"
#include "system/MessageTarget.h"
#include "system/MessageWindow.h"

#include <algorithm>
#include <functional>
#include <vector>

class CFakeOwner : public platform::MessageTarget {
public:
    CFakeOwner() : m_window(*this) {}

    HWND Handle() const { return m_window.handle(); }
    platform::MessageWindow& Window() { return m_window; }

    LRESULT handleMessage(const platform::Message& message) override
    {
        messages.push_back(message);
        return onMessage ? onMessage(message) : 0;
    }

    std::vector<UINT> Ids() const
    {
        std::vector<UINT> ids;
        for (const auto& m : messages)
            ids.push_back(m.id);
        return ids;
    }
    const platform::Message* Find(UINT id) const
    {
        const auto it = std::find_if(messages.begin(), messages.end(), [id](const auto& m) { return m.id == id; });
        return it == messages.end() ? nullptr : &*it;
    }

    // Delivers until a message of this id has arrived.
    void ServeUntil(UINT id)
    {
        while (!Find(id)) {
            m_window.waiting().wait(platform::WAIT_FOREVER);
            m_window.deliver();
        }
    }

    std::vector<platform::Message> messages;
    std::function<LRESULT(const platform::Message&)> onMessage;

private:
    platform::MessageWindow m_window;
};
