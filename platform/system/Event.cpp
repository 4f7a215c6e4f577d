/*
 * Keeps an event's state in an eventfd counter, where nonzero means set, and waits on several
 * events or descriptors through the current clock's poll. Waiting polls first and consumes
 * afterwards, and between the two steps another thread may take an auto-reset event, so waitAny
 * loops until it wins an item or the time is up.
 */
#include "system/Event.h"

#include <cerrno>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

namespace platform {

// EFD_NONBLOCK lets tryConsume return false on an unset event, where a blocking read would hang.
Event::Event(Reset reset, bool initiallySet) : m_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)), m_reset(reset)
{
    if (initiallySet)
        set();
}

Event::~Event()
{
    if (valid())
        ::close(m_fd);
}

void Event::set()
{
    if (!valid())
        return;
    // A counter already at its limit (EAGAIN) is set all the same.
    const std::uint64_t one = 1;
    while (::write(m_fd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void Event::reset()
{
    tryConsume();
}

bool Event::tryConsume()
{
    if (!valid())
        return false;
    // One read fetches the whole counter and zeroes it, so three calls of set are consumed
    // together as one.
    std::uint64_t count = 0;
    ssize_t r = 0;
    do {
        r = ::read(m_fd, &count, sizeof count);
    } while (r < 0 && errno == EINTR);
    return r == ssize_t(sizeof count);
}

bool Event::isSet() const
{
    if (!valid())
        return false;
    pollfd p{m_fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

bool Event::wait(Milliseconds timeout)
{
    const Waitable self(*this);
    return waitAny(std::span<const Waitable>(&self, 1), timeout) == 0;
}

int waitAny(std::span<const Waitable> items, Milliseconds timeout)
{
    if (items.empty())
        return WAIT_FAILED;
    std::vector<pollfd> fds;
    fds.reserve(items.size());
    for (const Waitable& item : items) {
        if (item.fd < 0)
            return WAIT_FAILED;
        fds.push_back({item.fd, POLLIN, 0});
    }

    // The deadline is fixed once, before the loop, so a wait that loses an event to another waiter
    // goes on with the time left and not with the full timeout.
    Clock& clock = currentClock();
    const Clock::TimePoint deadline = deadlineAfter(clock.now(), timeout);
    for (;;) {
        for (pollfd& p : fds)
            p.revents = 0;
        const int ready = clock.poll(fds, timeLeft(clock, deadline));
        if (ready < 0)
            return WAIT_FAILED;
        if (ready == 0)
            return WAIT_TIMED_OUT;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const short revents = fds[i].revents;
            // Without this exit a closed descriptor would make each poll return at once and the
            // loop spin.
            if (revents & POLLNVAL)
                return WAIT_FAILED;
            if (!(revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            Event* const event = items[i].event;
            // Another waiter may have taken an auto-reset event since the poll: look further.
            if (event && event->resetMode() == Event::Reset::Auto && !event->tryConsume())
                continue;
            // Later items are left untouched: an auto-reset event that is set as well stays set
            // for the next wait.
            return int(i);
        }
        // Every ready item was an auto-reset event taken by another waiter: wait again.
    }
}

int waitAny(std::initializer_list<Waitable> items, Milliseconds timeout)
{
    return waitAny(std::span<const Waitable>(items.begin(), items.size()), timeout);
}

} // namespace platform
