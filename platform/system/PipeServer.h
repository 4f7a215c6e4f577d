#pragma once
// The listening end of a named pipe. Only this user's processes get through: the socket file
// is for this user alone, in a folder for this user alone, and every peer's credentials are
// checked.

#include <memory>
#include <string_view>
#include <sys/types.h>

namespace platform {

class PipeConnection;

class PipeServer {
public:
    // Null when the name is served already, the socket file is not a socket, or the socket cannot
    // be made. A socket file that refuses connections was left by a server that died and is
    // replaced.
    static std::unique_ptr<PipeServer> listen(std::string_view name);
    // Removes the socket file, unless another server has put its own in its place.
    ~PipeServer();
    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;

    // Readable while a client waits to be accepted.
    int fd() const { return m_fd; }
    // The next waiting client of this user, or null when none waits. Clients of another user are
    // dropped on the way.
    std::unique_ptr<PipeConnection> accept();

private:
    PipeServer(int fd, std::string path, dev_t device, ino_t inode);

    int m_fd;
    std::string m_path;
    dev_t m_device;
    ino_t m_inode;
};

} // namespace platform
