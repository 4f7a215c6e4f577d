/*
 * Passes packets from device sockets to a simulated machine and sends its answers back. plug()
 * makes the listening socket, plugs the machine in and starts a thread in serve(), which polls a
 * stop event, the listener and the accepted sockets. Each accepted socket is paired with a machine
 * connection number, and a ready one has one request received, decoded, answered and sent back per
 * round. stop() sets the event and releases the thread object before the event, since serve()
 * polls that event's descriptor.
 */
#include "machine-sim/SocketServer.h"

#include "model/machine/MachineLink.h"
#include "system/Clock.h"
#include "system/DeviceFolder.h"
#include "system/DevicePacket.h"
#include "system/DeviceSocketProvider.h"
#include "system/DeviceWire.h"

#include <array>
#include <cerrno>
#include <map>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace machine_sim {

namespace {

constexpr std::size_t MAX_CONNECTIONS = 64;

// One request of a connection, answered by the machine.
std::optional<platform::DeviceReply> answer(Machine& machine, unsigned connection, const platform::DeviceRequest& request)
{
    platform::DeviceReply reply;
    switch (request.kind) {
    case platform::DeviceRequest::Kind::Control: {
        std::vector<BYTE> output(request.size);
        reply.done = machine.control(connection, request.code, request.data, output);
        if (reply.done)
            reply.data = std::move(output);
        break;
    }
    case platform::DeviceRequest::Kind::Write: {
        const auto moved = machine.write(connection, request.data);
        reply.done = moved.has_value();
        reply.moved = std::uint32_t(moved.value_or(0));
        break;
    }
    case platform::DeviceRequest::Kind::Read: {
        std::vector<BYTE> buffer(request.size);
        const auto got = machine.read(connection, buffer);
        reply.done = got.has_value();
        if (got) {
            // A read may move fewer bytes than asked for: 512 requested and 100 got makes a reply
            // of 100 bytes.
            buffer.resize(*got);
            reply.data = std::move(buffer);
        }
        break;
    }
    }
    return reply;
}

// Receives one request and sends its answer; false when the connection is to be dropped (the
// client went away or sent what is not a request).
bool serveOne(Machine& machine, int fd, unsigned connection)
{
    std::array<std::uint8_t, platform::DEVICE_WIRE_MAX_MESSAGE> buffer;
    // One thread serves every socket, so a receive that waited here would hold up the others and
    // the stop event. EAGAIN means nothing to read yet and keeps the connection.
    const ssize_t got = platform::receiveDevicePacket(fd, buffer, platform::PacketWait::DontWait);
    if (got < 0 && errno == EAGAIN)
        return true;
    if (got <= 0)
        return false;
    const auto request = platform::decodeDeviceRequest({buffer.data(), std::size_t(got)});
    if (!request)
        return false;
    const auto reply = answer(machine, connection, *request);
    return platform::sendDevicePacket(fd, platform::encodeDeviceReply(*request, *reply));
}

} // namespace

SocketServer::SocketServer(std::shared_ptr<Machine> machine, std::string deviceName)
    : m_machine(std::move(machine)), m_name(std::move(deviceName))
{
}

SocketServer::~SocketServer()
{
    stop();
}

std::filesystem::path SocketServer::socketPath() const
{
    const auto folder = platform::deviceClassFolder(GUID_DEVINTERFACE_SEWING_MACHINE);
    return folder ? *folder / m_name : std::filesystem::path();
}

bool SocketServer::serving() const
{
    std::lock_guard lock(m_lock);
    // serve() also returns by itself once the machine unplugs itself, and the thread object then
    // stays until stop(), so the exit code is checked too.
    return m_thread && !m_thread->exitCode();
}

bool SocketServer::plug()
{
    // Runs before m_lock is taken, because stop() locks it as well and std::mutex is not
    // recursive.
    stop();
    std::lock_guard lock(m_lock);
    const int listener = platform::listenAsDevice(GUID_DEVINTERFACE_SEWING_MACHINE, m_name);
    if (listener < 0)
        return false;
    // serve() leaves its loop when it finds the machine unplugged, so this comes before the thread
    // starts.
    m_machine->plug();
    m_stop = std::make_unique<platform::Event>(platform::Event::Reset::Manual);
    m_thread = std::make_unique<platform::Thread>("machine socket", [this, listener] { return serve(listener); });
    if (!m_thread->started()) {
        m_thread.reset();
        ::close(listener);
        return false;
    }
    return true;
}

void SocketServer::unplug()
{
    stop();
    m_machine->unplug();
}

void SocketServer::stop()
{
    std::unique_ptr<platform::Thread> thread;
    {
        std::lock_guard lock(m_lock);
        if (m_stop)
            m_stop->set();
        thread = std::move(m_thread);
    }
    thread.reset();
    std::lock_guard lock(m_lock);
    m_stop.reset();
}

DWORD SocketServer::serve(int listener)
{
    std::map<int, unsigned> connections; // socket -> machine connection
    const auto drop = [&](int fd) {
        m_machine->disconnect(connections[fd]);
        connections.erase(fd);
        ::close(fd);
    };
    const int stopFd = m_stop->fd();
    for (;;) {
        std::vector<pollfd> fds = {{stopFd, POLLIN, 0}, {listener, POLLIN, 0}};
        for (const auto& c : connections)
            fds.push_back({c.first, POLLIN, 0});
        if (platform::currentClock().poll(fds, platform::WAIT_FOREVER) < 0 || fds[0].revents)
            break;
        if (fds[1].revents & POLLIN) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            // A client over the limit is accepted and then closed. Left in the queue, it would
            // keep the listener readable and the poll would return at once each round.
            const unsigned id = (fd >= 0 && connections.size() < MAX_CONNECTIONS) ? m_machine->connect() : 0;
            if (id)
                connections[fd] = id;
            else if (fd >= 0)
                ::close(fd);
        }
        // Walks the sockets that were polled; one accepted in this round waits for the next. The
        // accept came before any drop, so its descriptor number cannot equal one still listed
        // here.
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (fds[i].revents && !serveOne(*m_machine, fds[i].fd, connections[fds[i].fd]))
                drop(fds[i].fd);
        }
        // The machine unplugged itself (its fault script): the device goes away.
        if (!m_machine->plugged())
            break;
    }
    while (!connections.empty())
        drop(connections.begin()->first);
    ::close(listener);
    ::unlink(socketPath().c_str());
    return 0;
}

} // namespace machine_sim
