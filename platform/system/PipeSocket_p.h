#pragma once
// What the named-pipe files share: the socket address of a path and the check of a peer's user.

#include <filesystem>
#include <optional>
#include <sys/un.h>

namespace platform {

// Nothing when the path does not fit a socket address.
std::optional<sockaddr_un> pipeSocketAddress(const std::filesystem::path& path);

// Whether the process at the other end of a connected socket runs as this user.
bool pipePeerIsOwnUser(int fd);

} // namespace platform
