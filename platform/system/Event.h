#pragma once
// Manual- and auto-reset events on eventfd, and waits on several events and descriptors at once.

#include "system/Clock.h"

#include <cstddef>
#include <initializer_list>
#include <span>

namespace platform {

class Event {
public:
    enum class Reset { Manual, Auto };

    explicit Event(Reset reset, bool initiallySet = false);
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // False when no descriptor could be had; such an event fails every wait.
    bool valid() const { return m_fd >= 0; }
    Reset resetMode() const { return m_reset; }

    void set();
    void reset();
    // Whether the event is set, without consuming it.
    bool isSet() const;
    // True when the event was set within the timeout; an auto-reset event is consumed.
    bool wait(Milliseconds timeout);

    // For waitAny; an auto-reset event is consumed only by tryConsume.
    int fd() const { return m_fd; }
    bool tryConsume();

private:
    int m_fd = -1;
    Reset m_reset;
};

// One thing to wait on: an event, or a descriptor (a socket) that becomes readable (or
// reaches end of file or an error, so that its reader learns of it).
struct Waitable {
    Waitable(Event& e) : event(&e), fd(e.fd()) {} // implicit, for waitAny({stop, request}, ...)
    static Waitable readable(int fd) { return Waitable(fd); }

    Event* event = nullptr;
    int fd = -1;

private:
    explicit Waitable(int descriptor) : fd(descriptor) {}
};

inline constexpr int WAIT_TIMED_OUT = -1;
inline constexpr int WAIT_FAILED = -2;

// Waits, timed by the current clock, until one of the items is signalled and returns the index
// of the lowest signalled one; an auto-reset event is consumed only when it is that winner.
// WAIT_TIMED_OUT when the time runs out, WAIT_FAILED for no items, an invalid event or
// descriptor, or a poll failure.
int waitAny(std::span<const Waitable> items, Milliseconds timeout);
int waitAny(std::initializer_list<Waitable> items, Milliseconds timeout);

} // namespace platform
