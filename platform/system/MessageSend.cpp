/*
 * Settles a queued send once: deliver, drop and abandon compete to move the state out of Pending,
 * and the single compare-exchange that succeeds decides the outcome.
 */
#include "system/MessageSend.h"

#include "system/MessageTarget.h"

namespace platform {

void QueuedSend::deliver(MessageTarget& target)
{
    State expected = State::Pending;
    if (!m_state.compare_exchange_strong(expected, State::Running, std::memory_order_acq_rel))
        return;
    if (!m_message.generation.isCurrent()) {
        complete(false, 0);
        return;
    }
    complete(true, target.handleMessage(m_message));
}

void QueuedSend::drop()
{
    State expected = State::Pending;
    if (m_state.compare_exchange_strong(expected, State::Running, std::memory_order_acq_rel))
        complete(false, 0);
}

bool QueuedSend::abandon()
{
    State expected = State::Pending;
    return m_state.compare_exchange_strong(expected, State::Abandoned, std::memory_order_acq_rel);
}

void QueuedSend::complete(bool handled, LRESULT result)
{
    m_handled = handled;
    m_result = result;
    // The result fields are written first, so a thread that reads Done sees them; the event comes
    // last, so a woken sender does too.
    m_state.store(State::Done, std::memory_order_release);
    m_done.set();
}

} // namespace platform
