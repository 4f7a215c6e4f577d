/*
 * Passes a worker's messages to its current owner window. The setters and the senders share one
 * mutex: a send or post copies the owner and takes a generation stamp under it, then calls the
 * platform unlocked. A switch-off therefore either comes first and stops a notification, or comes
 * later and makes its stamp stale.
 */
#include "model/workers/WorkerOwner.h"

#include "system/MessageWindow.h"

void CWorkerOwner::SetOwner(HWND owner)
{
    std::lock_guard lock(m_lock);
    m_owner = owner;
}

HWND CWorkerOwner::GetOwner() const
{
    std::lock_guard lock(m_lock);
    return m_owner;
}

void CWorkerOwner::SetNotify(bool notify)
{
    std::lock_guard lock(m_lock);
    SetNotifyLocked(notify);
}

bool CWorkerOwner::GetNotify() const
{
    std::lock_guard lock(m_lock);
    return m_notify;
}

void CWorkerOwner::SetOwnerAndNotify(HWND owner, bool notify)
{
    std::lock_guard lock(m_lock);
    m_owner = owner;
    SetNotifyLocked(notify);
}

void CWorkerOwner::SetNotifyLocked(bool notify)
{
    // Runs with m_lock already held, since std::mutex cannot be locked twice. Only on-to-off
    // advances the generation, so after on, off, on, messages from the first "on" stay stale.
    if (m_notify && !notify)
        m_generation.advance();
    m_notify = notify;
}

LRESULT CWorkerOwner::Send(UINT message, WPARAM wParam, LPARAM lParam,
                           std::initializer_list<platform::Event*> interrupts, platform::MessagePayload payload) const
{
    HWND owner = 0;
    platform::GenerationStamp stamp;
    {
        std::lock_guard lock(m_lock);
        if (!m_notify || !m_owner)
            return 0;
        owner = m_owner;
        stamp = m_generation.stamp();
    }
    return platform::sendMessage(owner, {message, wParam, lParam, std::move(payload), std::move(stamp)}, interrupts)
        .value;
}

bool CWorkerOwner::Post(UINT message, WPARAM wParam, LPARAM lParam, platform::MessagePayload payload) const
{
    return PostWhen(false, {message, wParam, lParam, std::move(payload)});
}

bool CWorkerOwner::PostNotification(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return PostWhen(true, {message, wParam, lParam});
}

bool CWorkerOwner::PostWhen(bool needNotify, platform::Message message) const
{
    HWND owner = 0;
    {
        std::lock_guard lock(m_lock);
        // A plain Post made while notify is off still takes the current stamp, so it goes stale at
        // the next on-to-off change.
        if (!m_owner || (needNotify && !m_notify))
            return false;
        owner = m_owner;
        message.generation = m_generation.stamp();
    }
    return platform::postMessage(owner, std::move(message));
}
