#pragma once
// Command ids and their handlers. Every object on the routing path (the active view, the
// document, the frame, the application) holds a table of command handlers and of update
// handlers, which set the state that buttons, menu items and ribbon elements show.

#include "system/types.h"

#include <functional>
#include <map>
#include <span>

namespace platform {

struct CommandState {
    bool enabled = true;
    bool checked = false;
    bool radio = false; // shown as the chosen one of a group
    friend bool operator==(const CommandState&, const CommandState&) = default;
};

class CommandTarget {
public:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CommandState&)>;

    virtual ~CommandTarget() = default;

    void onCommand(UINT id, Handler handler) { m_handlers[id] = std::move(handler); }
    void onUpdate(UINT id, UpdateHandler handler) { m_updates[id] = std::move(handler); }

    bool hasHandler(UINT id) const { return m_handlers.count(id) != 0; }
    bool hasUpdateHandler(UINT id) const { return m_updates.count(id) != 0; }
    // False when there is no handler.
    bool runHandler(UINT id) const;
    void runUpdateHandler(UINT id, CommandState& state) const;

private:
    std::map<UINT, Handler> m_handlers;
    std::map<UINT, UpdateHandler> m_updates;
};

// The routing path in order, nulls skipped. The first target with a handler runs the command;
// false when none takes it.
bool routeCommand(std::span<CommandTarget* const> path, UINT id);
// The state of a command: the first update handler on the path sets it; without one, the
// command is enabled when some target takes it and disabled when none does.
CommandState commandState(std::span<CommandTarget* const> path, UINT id);

} // namespace platform
