/*
 * Looks up command and update handlers by id, and walks a routing path to run a command or work
 * out its state. Order on the path matters: the first target with a handler wins.
 */
#include "desktop/CommandTarget.h"

namespace platform {

bool CommandTarget::runHandler(UINT id) const
{
    const auto h = m_handlers.find(id);
    if (h == m_handlers.end())
        return false;
    // A copy: the handler may replace itself.
    const Handler handler = h->second;
    handler();
    return true;
}

void CommandTarget::runUpdateHandler(UINT id, CommandState& state) const
{
    const auto u = m_updates.find(id);
    if (u != m_updates.end())
        u->second(state);
}

bool routeCommand(std::span<CommandTarget* const> path, UINT id)
{
    for (const CommandTarget* target : path) {
        if (target && target->hasHandler(id))
            return target->runHandler(id);
    }
    return false;
}

CommandState commandState(std::span<CommandTarget* const> path, UINT id)
{
    CommandState state;
    state.enabled = false;
    // The default is settled over the whole path before any update handler runs. A handler that
    // sets only the tick therefore leaves the command enabled or disabled according to whether
    // some target takes it.
    for (const CommandTarget* target : path)
        state.enabled = state.enabled || (target && target->hasHandler(id));
    for (const CommandTarget* target : path) {
        if (target && target->hasUpdateHandler(id)) {
            target->runUpdateHandler(id, state);
            break;
        }
    }
    return state;
}

} // namespace platform
