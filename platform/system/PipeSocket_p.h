#pragma once
// What the named-pipe files share: the check of a peer's user.

namespace platform {

// Whether the process at the other end of a connected socket runs as this user.
bool pipePeerIsOwnUser(int fd);

} // namespace platform
