#pragma once
// Named pipes are Unix sockets in <runtime>/pipes/ (a folder only for this user), one file per
// name. A client connects, writes one delivery and closes; a pipe is present while a server of
// this user listens on it.

#include "system/Clock.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

class Event;
class PipeConnection;

// The socket of a pipe name; nothing for a name that is empty, ".", "..", holds a '/' or makes
// a path too long for a socket address.
std::optional<std::filesystem::path> pipePath(std::string_view name);

enum class PipeConnectError {
    None,
    Missing, // no server listens on the name
    Refused, // a server is there but cannot be reached, or it runs as another user
};

std::unique_ptr<PipeConnection> connectToPipe(std::string_view name, PipeConnectError* error = nullptr);

// Tries again every 100 ms of the clock until connected, the time runs out or stop is set (it
// stays set). The error is the last attempt's.
std::unique_ptr<PipeConnection> connectToPipeWithin(std::string_view name, Milliseconds timeout, Event* stop,
                                                    PipeConnectError* error = nullptr);

// Whether a server listens: connects and closes at once (servers drop a connection that brings
// no data).
bool isPipePresent(std::string_view name);

} // namespace platform
