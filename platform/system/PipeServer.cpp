/*
 * Sets up a listening Unix socket for a pipe name and hands out its clients. listen makes the
 * folder private, removes a dead server's socket file, then binds, restricts the file's mode and
 * starts listening, in that order. The file's device and inode are remembered so that the
 * destructor can tell its own file from a successor's at the same path.
 */
#include "system/PipeServer.h"

#include "system/Paths.h"
#include "system/PipeClient.h"
#include "system/PipeConnection.h"
#include "system/SocketPeer_p.h"
#include "system/SocketAddress_p.h"

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int BACKLOG = 4;

// Clears the way for a new socket file: false when a live server or something that is not a
// socket holds the name.
bool clearStaleSocket(std::string_view name, const std::filesystem::path& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT;
    // lstat reports a link as a link, so one that points to a socket is refused here too.
    if (!S_ISSOCK(st.st_mode))
        return false;
    PipeConnectError error = PipeConnectError::None;
    // Only Missing shows that nobody listens. Refused, for instance from a server with a full
    // backlog, leaves the file alone.
    if (connectToPipe(name, &error) || error != PipeConnectError::Missing)
        return false;
    // ENOENT means the file vanished in the meantime, which is just as good.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace

PipeServer::PipeServer(int fd, std::string path, dev_t device, ino_t inode)
    : m_fd(fd), m_path(std::move(path)), m_device(device), m_inode(inode)
{
}

std::unique_ptr<PipeServer> PipeServer::listen(std::string_view name)
{
    const auto path = pipePath(name);
    if (!path || !ensurePrivateFolder(path->parent_path()) || !clearStaleSocket(name, *path))
        return nullptr;
    const auto address = unixSocketAddress(*path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    // The folder keeps others out between bind and chmod.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        ::close(fd);
        // The path is not unlinked here: after a failed bind, a file at that path is not ours.
        return nullptr;
    }
    // Clients cannot connect before listen, so the mode is in place by then. From bind onwards the
    // file is ours, so a failure removes it.
    if (::chmod(path->c_str(), 0600) != 0 || ::lstat(path->c_str(), &st) != 0 || ::listen(fd, BACKLOG) != 0) {
        ::unlink(path->c_str());
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<PipeServer>(new PipeServer(fd, path->native(), st.st_dev, st.st_ino));
}

PipeServer::~PipeServer()
{
    struct stat st {};
    if (::lstat(m_path.c_str(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode)
        ::unlink(m_path.c_str());
    ::close(m_fd);
}

std::unique_ptr<PipeConnection> PipeServer::accept()
{
    for (;;) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // ECONNABORTED concerns one client that gave up; another may still be waiting.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // EAGAIN, when nobody waits, ends here along with real errors.
            return nullptr;
        }
        // Wrapped before the check, so a rejected client's descriptor is closed as the loop goes
        // round.
        auto connection = std::make_unique<PipeConnection>(fd);
        if (peerIsOwnUser(fd))
            return connection;
        // Another user's client: dropped here.
    }
}

} // namespace platform
