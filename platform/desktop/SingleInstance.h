#pragma once
// One running instance per user: the first start holds a named lock until it ends and, once its
// window is up, listens on a pipe of the same name. A later start that finds the lock held asks
// the first, over that pipe, to bring its window forward, and ends.

#include "system/NamedLock.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;

namespace platform {

class PipeServer;

class SingleInstance {
public:
    enum class Start {
        First, // the lock is ours
        Second, // another instance holds it
        Failed, // the lock cannot be used at all
    };

    explicit SingleInstance(std::string name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Start start();
    // The first instance: every request that arrives runs activate (on the window thread) and is
    // answered. False when the pipe cannot be served.
    bool listen(std::function<void()> activate);
    // Removes the pipe, then releases the lock.
    void stop();

    // A second instance: asks the first to come forward and waits for its answer. False when
    // nothing listens or no answer came within the time.
    bool activateFirst(Milliseconds timeout) const;

private:
    void serve();

    std::string m_name;
    std::optional<NamedLock::Hold> m_hold;
    std::unique_ptr<PipeServer> m_server;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_activate;
};

} // namespace platform
