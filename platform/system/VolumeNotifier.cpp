/*
 * Tells registered windows when volumes come or go. The first registration starts a watcher thread
 * and removing the last one stops it. The thread waits for the provider's change signal, lets it
 * settle, lists the volumes again and posts the differences from the previous list. One lock
 * guards the registrations and the watch; the list of known volumes belongs to the thread once it
 * runs.
 */
#include "system/VolumeNotifier.h"

#include "system/Event.h"
#include "system/HandleTable.h"
#include "system/MessageWindow.h"
#include "system/Thread.h"
#include "system/VolumeProvider.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>

namespace platform {

namespace {

struct Registration {
    HWND recipient = 0;
};

// What the watcher's thread needs; shared with that thread until it ends.
struct Watch {
    std::shared_ptr<VolumeProvider> provider;
    std::vector<Volume> known;
    // Manual reset, so once set it ends whichever wait the thread is in or enters next.
    Event stop{Event::Reset::Manual};
};

// Compares by id alone: a volume that only changed its mount path or name is not reported.
std::vector<VolumeId> missingFrom(const std::vector<Volume>& from, const std::vector<Volume>& in)
{
    std::set<VolumeId> present;
    for (const Volume& volume : in)
        present.insert(volume.id);
    std::vector<VolumeId> missing;
    for (const Volume& volume : from) {
        if (!present.count(volume.id))
            missing.push_back(volume.id);
    }
    return missing;
}

class Notifier {
public:
    ~Notifier()
    {
        std::unique_lock lock(m_lock);
        stopWatch(lock);
    }

    HANDLE add(HWND recipient)
    {
        if (recipient == 0)
            return 0;
        std::lock_guard lock(m_lock);
        // Without a running watch no handle is given out; the next call tries again.
        if (!m_watch && !startWatch())
            return 0;
        const HANDLE handle =
            handles().open(std::make_shared<Registration>(Registration{recipient}), HandleType::VolumeNotification);
        if (handle)
            m_registrations.push_back(handle);
        return handle;
    }

    bool remove(HANDLE notification)
    {
        std::unique_lock lock(m_lock);
        if (!handles().close(notification, HandleType::VolumeNotification))
            return false;
        std::erase(m_registrations, notification);
        // Stopping releases the lock for a while, so the registration is erased beforehand.
        if (m_registrations.empty())
            stopWatch(lock);
        return true;
    }

private:
    bool startWatch()
    {
        auto watch = std::make_shared<Watch>();
        if (!watch->stop.valid())
            return false;
        watch->provider = currentVolumeProvider();
        // Taken here, so that a change right after registering is one.
        watch->known = watch->provider->volumes();
        // The lambda holds its own reference to the watch, which therefore outlives the reset in
        // stopWatch.
        auto thread = std::make_unique<Thread>("volume notices", [this, watch] { return run(watch); });
        if (!thread->started())
            return false;
        // Stored only once the thread runs, so a set m_watch means a live watcher.
        m_watch = std::move(watch);
        m_thread = std::move(thread);
        return true;
    }

    // Ends the watch and joins its thread, which only posts and so never comes here itself.
    void stopWatch(std::unique_lock<std::mutex>& lock)
    {
        if (!m_watch)
            return;
        m_watch->stop.set();
        m_watch.reset();
        // Both members are emptied before the lock is released, so an add() during the join starts
        // a fresh watch rather than relying on the ending one.
        std::unique_ptr<Thread> thread = std::move(m_thread);
        // The thread takes this lock in post(); joining it with the lock held could deadlock.
        lock.unlock();
        thread.reset();
        lock.lock();
    }

    // True when the signal fired, false when the watch is to end.
    static bool awaitChange(Watch& watch)
    {
        const pollfd signal = watch.provider->changeSignal();
        pollfd fds[2] = {{watch.stop.fd(), POLLIN, 0}, signal};
        // A provider without a signal descriptor leaves only the stop event to wait for.
        const std::size_t count = signal.fd >= 0 ? 2 : 1;
        for (;;) {
            fds[0].revents = fds[1].revents = 0;
            const int ready = currentClock().poll(std::span<pollfd>(fds, count), WAIT_FOREVER);
            // Stop is tested before the signal, so it wins when both are ready. An invalid
            // descriptor ends the watch, as poll would otherwise return at once each time.
            if (ready < 0 || fds[0].revents || (fds[1].revents & POLLNVAL))
                return false;
            if (fds[1].revents & signal.events)
                return true;
        }
    }

    DWORD run(const std::shared_ptr<Watch>& watch)
    {
        while (awaitChange(*watch)) {
            // Waiting on the stop event rather than sleeping gathers a burst of changes into one
            // listing and still ends promptly.
            if (watch->stop.wait(VOLUME_SETTLE_TIME))
                break;
            // Cleared before the listing, so that a change made during it can signal again.
            watch->provider->clearChangeSignal();
            std::vector<Volume> now = watch->provider->volumes();
            // The same comparison run both ways: with 1 and 2 known and 2 and 3 now, 3 has arrived
            // and 1 is removed.
            post(DEVICE_ARRIVED, missingFrom(now, watch->known));
            post(DEVICE_REMOVED, missingFrom(watch->known, now));
            watch->known = std::move(now);
        }
        return 0;
    }

    void post(WPARAM change, std::vector<VolumeId> ids)
    {
        if (ids.empty())
            return;
        std::vector<HWND> recipients;
        {
            // The recipients are copied under the lock and posted to after it is released.
            std::lock_guard lock(m_lock);
            for (HANDLE h : m_registrations) {
                if (const auto r = handles().lookup<Registration>(h, HandleType::VolumeNotification))
                    recipients.push_back(r->recipient);
            }
        }
        // One notice is shared by all recipients.
        const auto notice = std::make_shared<VolumeNotice>(VolumeNotice{std::move(ids)});
        for (HWND recipient : recipients)
            postMessage(recipient, Message(DEVICE_CHANGE_MESSAGE, change, 0, MessagePayload(notice)));
    }

    std::mutex m_lock;
    std::vector<HANDLE> m_registrations;
    std::shared_ptr<Watch> m_watch;
    std::unique_ptr<Thread> m_thread;
};

Notifier& notifier()
{
    // Created on first use; its destructor at exit stops a watcher that is still running.
    static Notifier instance;
    return instance;
}

} // namespace

HANDLE registerVolumeNotification(HWND window)
{
    return notifier().add(window);
}

bool unregisterVolumeNotification(HANDLE notification)
{
    return notifier().remove(notification);
}

} // namespace platform
