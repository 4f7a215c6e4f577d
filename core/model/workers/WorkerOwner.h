#pragma once
// A worker's owner window and notify flag, guarded by one lock.
//
// Messages are delivered after the lock is released, so an owner that takes the lock (to turn
// notification off, say) never waits for a worker blocked in a send. Turning notification off
// moves the generation on: whatever was sent or posted before is dropped when it arrives.

#include "system/Event.h"
#include "system/Message.h"
#include "system/MessageGeneration.h"
#include "system/types.h"

#include <initializer_list>
#include <mutex>

class CWorkerOwner {
public:
    void SetOwner(HWND owner);
    HWND GetOwner() const;
    void SetNotify(bool notify);
    bool GetNotify() const;
    // Owner and notify flag set together, as a request does.
    void SetOwnerAndNotify(HWND owner, bool notify);

    // Sends while notify is on and an owner is set, and returns the owner's result (0 when
    // nothing was sent). The wait ends early when an interrupt is set while the send is still
    // pending; an interrupting event stays set.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam, std::initializer_list<platform::Event*> interrupts = {},
                 platform::MessagePayload payload = {}) const;
    // Posts whenever an owner is set, notify or not.
    bool Post(UINT message, WPARAM wParam, LPARAM lParam, platform::MessagePayload payload = {}) const;
    // Posts only while notify is on and an owner is set.
    bool PostNotification(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    void SetNotifyLocked(bool notify);
    bool PostWhen(bool needNotify, platform::Message message) const;

    mutable std::mutex m_lock;
    HWND m_owner = 0;
    bool m_notify = false;
    platform::MessageGeneration m_generation;
};
