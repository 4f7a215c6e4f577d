#pragma once
// What the named pipes and the device sockets check of the process at the other end.

namespace platform {

// Whether the process at the other end of a connected socket runs as this user.
bool peerIsOwnUser(int fd);

} // namespace platform
