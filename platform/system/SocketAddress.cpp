/*
 * Copies a path into a zeroed Unix socket address, giving nothing when it is empty or leaves no
 * room for the terminating NUL.
 */
#include "system/SocketAddress_p.h"

#include <cstring>
#include <sys/socket.h>

namespace platform {

std::optional<sockaddr_un> unixSocketAddress(const std::filesystem::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.empty() || text.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

} // namespace platform
