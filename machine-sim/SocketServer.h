#pragma once
// Serves a simulated machine as a device socket of the machine's class, on a thread of its
// own: each connection to the socket is one open device handle. Unplugging closes every
// connection and removes the socket, so the device is gone from enumeration; a machine that
// unplugs itself (its fault script) is taken off the same way.

#include "machine-sim/Machine.h"
#include "system/Event.h"
#include "system/Thread.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace machine_sim {

class SocketServer {
public:
    SocketServer(std::shared_ptr<Machine> machine, std::string deviceName);
    ~SocketServer();
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    // Makes the socket and serves it; false when the socket cannot be made (a bad name, a
    // socket of that name served by someone else). Plugs the machine in.
    bool plug();
    // Ends serving: connections closed, socket removed, machine unplugged.
    void unplug();
    bool serving() const;

    std::filesystem::path socketPath() const;

private:
    void stop();
    DWORD serve(int listener);

    std::shared_ptr<Machine> m_machine;
    const std::string m_name;
    mutable std::mutex m_lock;
    std::unique_ptr<platform::Event> m_stop;
    std::unique_ptr<platform::Thread> m_thread;
};

} // namespace machine_sim
