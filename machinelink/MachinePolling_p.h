#pragma once
// How the channel waits for the machine. Every sleep goes through the process clock.

#include "system/Clock.h"

#include <cstdint>

constexpr platform::Milliseconds MACHINE_POLL_INTERVAL{300};
// Not-yet answers, busy answers of SetStatus and progress polls: about 30 seconds.
constexpr int MACHINE_POLL_LIMIT = 100;
// UploadData asks this often while the machine is busy.
constexpr int MACHINE_DATA_BUSY_LIMIT = 20;
// A data block still refused on this poll of IOCTL_MACHINE_DATA_IN is not ready.
constexpr int MACHINE_DATA_NOT_READY_POLL = 12;
// A read step announcing more than this is refused for lack of memory.
constexpr std::uint32_t MACHINE_MAX_RECEIVE = 16u << 20;
constexpr std::size_t MACHINE_MAX_NAME = 0xFFFE;

inline void MachinePause()
{
    platform::sleepFor(MACHINE_POLL_INTERVAL);
}
