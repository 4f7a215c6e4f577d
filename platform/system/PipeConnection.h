#pragma once
// One connection over a named pipe (a Unix stream socket), the server's end or the client's.
// Each delivery is one connection: the sender writes everything and closes, the receiver reads
// to the end of the stream. Every wait goes through the clock and also watches a stop event.

#include "system/Clock.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class Event;

enum class PipeReadResult {
    Complete, // the sender closed its end
    Stopped, // the stop event was set
    TimedOut, // nothing came for the idle time
    TooLarge, // more than the limit came
    Failed,
};

class PipeConnection {
public:
    // Takes over a connected, non-blocking socket.
    explicit PipeConnection(int fd);
    ~PipeConnection();
    PipeConnection(const PipeConnection&) = delete;
    PipeConnection& operator=(const PipeConnection&) = delete;

    int fd() const { return m_fd; }

    // Reads until the sender closes, appending to bytes (which grow as needed, to at most limit).
    // A stop event that ends the wait stays set.
    PipeReadResult readToEnd(std::vector<std::uint8_t>& bytes, std::size_t limit, Event* stop, Milliseconds idleTimeout);

    // Writes every byte; false when the connection fails, the stop event is set (it stays set)
    // or the reader takes nothing for the idle time.
    bool writeAll(std::span<const std::uint8_t> bytes, Event* stop, Milliseconds idleTimeout);

    // Tells the reader that nothing more comes (the end of the stream), before closing.
    void finish();

private:
    // Waits for the socket to be ready for events; -1 failure, 0 time-out or stop, 1 ready.
    int waitReady(short events, Event* stop, Milliseconds timeout, bool& stopped);

    int m_fd;
};

} // namespace platform
