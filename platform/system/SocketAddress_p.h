#pragma once
// The address of a Unix socket at a path, for the named pipes and the device sockets.

#include <filesystem>
#include <optional>
#include <sys/un.h>

namespace platform {

// Nothing when the path is empty or does not fit a socket address.
std::optional<sockaddr_un> unixSocketAddress(const std::filesystem::path& path);

} // namespace platform
