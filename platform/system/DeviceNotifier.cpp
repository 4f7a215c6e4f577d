/*
 * Turns inotify events in the class folders into window messages. The first registration starts a
 * thread that waits on the inotify descriptor and a stop event; for each event it finds the class
 * by watch descriptor and posts a notice to the windows registered for that class. Removing the
 * last registration stops the thread. One mutex guards the registrations, the folder map and the
 * current watch, and it is not held while connecting, posting or joining in stopWatch.
 */
#include "system/DeviceNotifier.h"

#include "system/DeviceFolder.h"
#include "system/DeviceSocketProvider.h"
#include "system/Event.h"
#include "system/HandleTable.h"
#include "system/MessageWindow.h"
#include "system/Thread.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr std::uint32_t WATCHED = IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM;

struct Registration {
    HWND recipient = 0;
    std::string classGuid;
};

// The inotify instance and what its thread needs; shared with that thread until it ends.
struct Watch {
    // Non-blocking, so that a read that finds nothing returns EAGAIN and the thread goes back to a
    // wait that also sees the stop event.
    Watch() : fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~Watch()
    {
        if (fd >= 0)
            ::close(fd);
    }
    const int fd;
    Event stop{Event::Reset::Manual};
    // Set by the thread itself when run starts; until then it holds the default id, which equals
    // that of no running thread.
    std::atomic<std::thread::id> thread{};
};

class Notifier {
public:
    ~Notifier()
    {
        std::unique_lock lock(m_lock);
        stopWatch(lock);
        m_retired.clear();
    }

    HANDLE add(HWND recipient, std::string_view classGuid)
    {
        if (recipient == 0)
            return 0;
        const auto folder = ensureDeviceClassFolder(classGuid);
        if (!folder)
            return 0;
        std::lock_guard lock(m_lock);
        m_retired.clear(); // threads that ended themselves
        if (!m_watch && !startWatch())
            return 0;
        // One watch serves all windows of a class: a second window finds the class in m_folders
        // and adds only its own registration.
        const bool watched = std::any_of(m_folders.begin(), m_folders.end(),
                                         [&](const auto& f) { return f.second == classGuid; });
        if (!watched) {
            const int wd = ::inotify_add_watch(m_watch->fd, folder->c_str(), WATCHED);
            if (wd < 0)
                return 0;
            m_folders[wd] = std::string(classGuid);
        }
        auto registration = std::make_shared<Registration>(Registration{recipient, std::string(classGuid)});
        const HANDLE handle = handles().open(registration, HandleType::DeviceNotification);
        if (handle)
            m_registrations.push_back(handle);
        return handle;
    }

    bool remove(HANDLE notification)
    {
        std::unique_lock lock(m_lock);
        if (!handles().close(notification, HandleType::DeviceNotification))
            return false;
        std::erase(m_registrations, notification);
        // Folder watches stay until no registration of any class is left. Until then, events of a
        // class without windows reach dispatch and are posted to nobody.
        if (m_registrations.empty())
            stopWatch(lock);
        return true;
    }

private:
    bool startWatch()
    {
        auto watch = std::make_shared<Watch>();
        if (watch->fd < 0 || !watch->stop.valid())
            return false;
        // The lambda holds its own reference to the watch, so the descriptor stays open until run
        // returns, even after stopWatch has dropped m_watch.
        auto thread = std::make_unique<Thread>("device notices", [this, watch] { return run(watch); });
        if (!thread->started())
            return false;
        m_watch = std::move(watch);
        m_thread = std::move(thread);
        return true;
    }

    // Ends the watch; joins its thread unless this is that thread, which then ends by itself.
    void stopWatch(std::unique_lock<std::mutex>& lock)
    {
        if (!m_watch)
            return;
        m_watch->stop.set();
        const bool onWatcher = m_watch->thread.load() == std::this_thread::get_id();
        m_watch.reset();
        m_folders.clear();
        // Moved out so that the join happens without the lock: the watcher may be waiting for
        // m_lock in dispatch and could then never finish. With m_watch already null, an add that
        // gets in meanwhile starts a fresh watch.
        std::unique_ptr<Thread> thread = std::move(m_thread);
        if (onWatcher) {
            m_retired.push_back(std::move(thread));
            return;
        }
        lock.unlock();
        thread.reset();
        lock.lock();
    }

    DWORD run(const std::shared_ptr<Watch>& watch)
    {
        watch->thread.store(std::this_thread::get_id());
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            // Index 1 is the inotify descriptor; a stop or any other result ends the thread.
            if (waitAny({watch->stop, Waitable::readable(watch->fd)}, WAIT_FOREVER) != 1)
                break;
            const ssize_t got = ::read(watch->fd, buffer, sizeof buffer);
            if (got < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            if (got <= 0)
                break;
            for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Records vary in length: a 16-byte header, then len bytes of name padded with
                // NULs. With len 16 for "dev0" the next record starts 32 bytes on, and strnlen
                // cuts the padding off.
                at += ssize_t(sizeof(inotify_event) + event->len);
                if (event->len == 0 || at > got)
                    continue;
                dispatch(event->wd, event->mask, std::string(event->name, ::strnlen(event->name, event->len)));
            }
        }
        return 0;
    }

    void dispatch(int wd, std::uint32_t mask, const std::string& name)
    {
        // This also drops the hidden names under which listenAsDevice prepares its sockets; the
        // later link to the real name raises an IN_CREATE of its own.
        if (!isDeviceName(name))
            return;
        DeviceNotice notice;
        notice.device = name;
        notice.change = (mask & (IN_CREATE | IN_MOVED_TO)) ? DeviceChange::Arrived : DeviceChange::Removed;
        // Collected under the lock and used after it, so a slow connect does not hold up add or
        // remove. A window unregistered in between can still get this notice.
        std::vector<HWND> recipients;
        {
            std::lock_guard lock(m_lock);
            const auto folder = m_folders.find(wd);
            if (folder == m_folders.end())
                return;
            notice.classGuid = folder->second;
            for (HANDLE h : m_registrations) {
                const auto r = handles().lookup<Registration>(h, HandleType::DeviceNotification);
                if (r && r->classGuid == notice.classGuid)
                    recipients.push_back(r->recipient);
            }
        }
        // An arrival is a socket that accepts connections now, so that whoever is told can open
        // it; anything else appearing is not a device.
        if (notice.change == DeviceChange::Arrived && !isServedDevice(notice.classGuid, name))
            return;
        const WPARAM change = notice.change == DeviceChange::Arrived ? DEVICE_ARRIVED : DEVICE_REMOVED;
        for (HWND recipient : recipients)
            postMessage(recipient, Message(DEVICE_CHANGE_MESSAGE, change, 0, MessagePayload::make<DeviceNotice>(notice)));
    }

    std::mutex m_lock;
    std::vector<HANDLE> m_registrations;
    std::map<int, std::string> m_folders; // watch descriptor -> class
    std::shared_ptr<Watch> m_watch;
    std::unique_ptr<Thread> m_thread;
    // Threads that ran stopWatch themselves and so could not be joined there; a later add or the
    // destructor destroys them.
    std::vector<std::unique_ptr<Thread>> m_retired;
};

Notifier& notifier()
{
    static Notifier instance;
    return instance;
}

} // namespace

HANDLE registerDeviceNotification(HWND window, std::string_view classGuid)
{
    return notifier().add(window, classGuid);
}

bool unregisterDeviceNotification(HANDLE notification)
{
    return notifier().remove(notification);
}

} // namespace platform
