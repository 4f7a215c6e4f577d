#pragma once
// A clock under which time never passes: a timed wait ends only when what it waits for comes,
// and a sleep only yields. For tests of threads that talk over sockets, where a virtual clock
// would end a wait for data that is merely still on its way (a pipe message, a device reply).

#include "system/Clock.h"

#include <cerrno>
#include <poll.h>
#include <thread>

class CTimelessClock : public platform::Clock {
public:
    TimePoint now() const override { return {}; }
    void sleep(platform::Milliseconds) override { std::this_thread::yield(); }
    int poll(std::span<pollfd> fds, platform::Milliseconds timeout) override
    {
        for (;;) {
            const int r = ::poll(fds.data(), nfds_t(fds.size()), timeout.count() == 0 ? 0 : -1);
            if (r >= 0 || errno != EINTR)
                return r;
        }
    }
};
