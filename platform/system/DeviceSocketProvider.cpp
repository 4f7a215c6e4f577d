/*
 * Reaches devices through sequenced-packet Unix sockets, one per device in its class folder.
 * Opening sorts the folder's sockets, connects to the one at the index and wraps the descriptor in
 * a connection, whose control, write and read each become one request and one reply through
 * transact. For the serving side, listenAsDevice places a listening socket in the same folder, and
 * isServedDevice tests a name by connecting to it.
 */
#include "system/DeviceSocketProvider.h"

#include "system/DeviceFolder.h"
#include "system/DevicePacket.h"
#include "system/Event.h"
#include "system/DeviceWire.h"
#include "system/FileDescriptor_p.h"
#include "system/SocketAddress_p.h"
#include "system/SocketPeer_p.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Returns a descriptor that the caller must close, or -1. It doubles as the test for a live
// server, since a socket file whose server has ended refuses the connection.
int connectTo(const fs::path& path)
{
    const auto address = unixSocketAddress(path);
    if (!address)
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    int r;
    do {
        r = ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    } while (r != 0 && errno == EINTR);
    if (r != 0 || !peerIsOwnUser(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

class SocketConnection final : public DeviceConnection {
public:
    explicit SocketConnection(int fd) : m_fd(fd) {}

    bool control(std::uint32_t code, std::span<const std::uint8_t> input, std::span<std::uint8_t> output) override
    {
        DeviceRequest request;
        request.kind = DeviceRequest::Kind::Control;
        request.code = code;
        request.size = std::uint32_t(output.size());
        request.data.assign(input.begin(), input.end());
        const auto reply = transact(request);
        if (!reply || !reply->done)
            return false;
        // Only the bytes that came back are copied; the rest of output keeps what it held.
        std::copy(reply->data.begin(), reply->data.end(), output.begin());
        return true;
    }

    std::optional<std::size_t> write(std::span<const std::uint8_t> data) override
    {
        DeviceRequest request;
        request.kind = DeviceRequest::Kind::Write;
        // One call offers at most DEVICE_WIRE_MAX_TRANSFER bytes; for longer data the caller goes
        // on from the returned count.
        const auto part = data.first(std::min(data.size(), DEVICE_WIRE_MAX_TRANSFER));
        request.data.assign(part.begin(), part.end());
        const auto reply = transact(request);
        if (!reply || !reply->done)
            return std::nullopt;
        return reply->moved;
    }

    std::optional<std::size_t> read(std::span<std::uint8_t> buffer) override
    {
        DeviceRequest request;
        request.kind = DeviceRequest::Kind::Read;
        // The limit is applied before the cast, so a buffer size beyond 32 bits cannot wrap to a
        // small number.
        request.size = std::uint32_t(std::min(buffer.size(), DEVICE_WIRE_MAX_TRANSFER));
        const auto reply = transact(request);
        if (!reply || !reply->done)
            return std::nullopt;
        std::copy(reply->data.begin(), reply->data.end(), buffer.begin());
        return reply->data.size();
    }

private:
    // One request and its reply. A broken exchange (the server gone or silent for
    // DEVICE_REPLY_TIMEOUT, a malformed or truncated reply) leaves the connection dead: later
    // replies could not be matched to their requests. The wait is bounded because callers hold
    // the cross-process machine lock meanwhile.
    std::optional<DeviceReply> transact(const DeviceRequest& request)
    {
        // Held from the send to the reply, so that two callers cannot pick up each other's
        // replies.
        std::lock_guard lock(m_lock);
        const auto message = encodeDeviceRequest(request);
        // A request that cannot be encoded fails alone: nothing was sent, so the connection stays
        // usable.
        if (m_broken || !message)
            return std::nullopt;
        if (!sendDevicePacket(m_fd.get(), *message))
            return fail();

        // 0 is the index of the only thing waited for; a timeout gives another result.
        if (waitAny({Waitable::readable(m_fd.get())}, DEVICE_REPLY_TIMEOUT) != 0)
            return fail();
        std::array<std::uint8_t, DEVICE_WIRE_MAX_MESSAGE> buffer;
        // DontWait keeps the bound: if nothing can be read after all, the call returns instead of
        // blocking past the timeout.
        const ssize_t got = receiveDevicePacket(m_fd.get(), buffer, PacketWait::DontWait);
        if (got <= 0)
            return fail();
        auto reply = decodeDeviceReply(request, {buffer.data(), std::size_t(got)});
        if (!reply)
            return fail();
        return reply;
    }

    std::nullopt_t fail()
    {
        // Never cleared, so each later call on this connection fails at once and the device has to
        // be opened again.
        m_broken = true;
        return std::nullopt;
    }

    FileDescriptor m_fd;
    std::mutex m_lock;
    bool m_broken = false;
};

bool isSocket(const fs::path& path)
{
    // lstat does not follow links, so a symbolic link to a socket does not count as one.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

} // namespace

bool isDeviceName(std::string_view name)
{
    // The leading dot rules out "." and ".." as well as the staging names of listenAsDevice. As a
    // slash is not allowed either, a name stays within its folder.
    if (name.empty() || name.size() > 64 || name.front() == '.')
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
            || c == '-';
    });
}

bool isServedDevice(std::string_view classGuid, std::string_view name)
{
    const auto folder = privateDeviceClassFolder(classGuid);
    if (!folder || !isDeviceName(name))
        return false;
    // The server sees this probe as a connection that closes without a request.
    const int fd = connectTo(*folder / std::string(name));
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::vector<fs::path> DeviceSocketProvider::devices(std::string_view classGuid)
{
    std::vector<fs::path> found;
    const auto folder = privateDeviceClassFolder(classGuid);
    if (!folder)
        return found;
    std::error_code ec;
    // An error while reading the folder ends the listing but keeps what was found so far.
    for (fs::directory_iterator it(*folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (isDeviceName(it->path().filename().native()) && isSocket(it->path()))
            found.push_back(it->path());
    }
    // Directory order is arbitrary; sorting gives the indexes a stable meaning. Names compare as
    // text, so "dev10" comes before "dev2".
    std::sort(found.begin(), found.end());
    return found;
}

std::unique_ptr<DeviceConnection> DeviceSocketProvider::open(std::string_view classGuid, unsigned index)
{
    // Listed anew for each call, so an index can mean another device once one has come or gone.
    const auto found = devices(classGuid);
    if (index >= found.size())
        return nullptr;
    const int fd = connectTo(found[index]);
    if (fd < 0)
        return nullptr;
    return std::make_unique<SocketConnection>(fd);
}

int listenAsDevice(std::string_view classGuid, std::string_view name)
{
    const auto folder = ensureDeviceClassFolder(classGuid);
    if (!folder || !isDeviceName(name))
        return -1;
    const fs::path path = *folder / std::string(name);
    // Bound and listening under a hidden name first, so that the device's name never stands
    // for a socket that refuses connections (an arrival notice is followed by a connect).
    std::string hidden = ".";
    // Name "dev0" in process 123 gives ".dev0.123"; the process id keeps two servers starting at
    // once from sharing a staging name.
    hidden.append(name).append(".").append(std::to_string(::getpid()));
    const fs::path staging = *folder / hidden;
    const auto address = unixSocketAddress(staging);
    if (!address || !unixSocketAddress(path))
        return -1;
    // A socket that accepts belongs to a running server, which keeps the name; one that cannot be
    // connected to is removed as a leftover. Anything that is not a socket stays, and link then
    // fails on it.
    if (isSocket(path)) {
        const int live = connectTo(path);
        if (live >= 0) {
            ::close(live);
            return -1;
        }
        ::unlink(path.c_str());
    }
    ::unlink(staging.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // link() refuses a name that another server took meanwhile.
    const bool placed = ::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0
        && ::listen(fd, 16) == 0 && ::link(staging.c_str(), path.c_str()) == 0;
    ::unlink(staging.c_str());
    // The staging name goes in either case. After a successful link the device's name is a second
    // name for the same socket, so it remains.
    if (!placed) {
        ::close(fd);
        return -1;
    }
    // The caller owns the descriptor. Closing it does not remove the device's name from the
    // folder.
    return fd;
}

} // namespace platform
