/*
 * Lets one process hold a named lock and answer the others. start() tries the lock; the holder can
 * then listen(), while another process can call activateFirst(), which sends one request byte over
 * a pipe and waits for one answer byte. serve() answers after the callback has returned.
 */
#include "desktop/SingleInstance.h"

#include "system/PipeClient.h"
#include "system/PipeConnection.h"
#include "system/PipeServer.h"

#include <QSocketNotifier>

#include <cstdint>
#include <vector>

namespace platform {

namespace {

constexpr std::uint8_t REQUEST_ACTIVATE = 'A';
constexpr std::uint8_t ANSWER_DONE = 'D';
// The request is one byte, sent at once.
constexpr Milliseconds REQUEST_WAIT {1000};

} // namespace

SingleInstance::SingleInstance(std::string name) : m_name(std::move(name)) {}

SingleInstance::~SingleInstance()
{
    stop();
}

SingleInstance::Start SingleInstance::start()
{
    NamedLock::Failure failure;
    // With no waiting time, a lock held elsewhere shows at once as Busy and means Second; any
    // other failure is not taken for a running instance.
    m_hold = NamedLock(m_name).acquire(Milliseconds::zero(), &failure);
    if (m_hold)
        return Start::First;
    return failure == NamedLock::Failure::Busy ? Start::Second : Start::Failed;
}

bool SingleInstance::listen(std::function<void()> activate)
{
    m_server = PipeServer::listen(m_name);
    if (!m_server)
        return false;
    m_activate = std::move(activate);
    m_notifier = std::make_unique<QSocketNotifier>(m_server->fd(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { serve(); });
    return true;
}

void SingleInstance::serve()
{
    // One notification may stand for several waiting connections, so accepting goes on until it
    // yields none.
    while (auto connection = m_server->accept()) {
        std::vector<std::uint8_t> request;
        // A presence probe brings nothing and is dropped.
        if (connection->readToEnd(request, 1, nullptr, REQUEST_WAIT) != PipeReadResult::Complete || request.size() != 1
            || request[0] != REQUEST_ACTIVATE)
            continue;
        if (m_activate)
            m_activate();
        const std::uint8_t answer = ANSWER_DONE;
        connection->writeAll({&answer, 1}, nullptr, REQUEST_WAIT);
        connection->finish();
    }
}

void SingleInstance::stop()
{
    // The notifier watches the server's descriptor, so it goes first. The lock goes last, so no
    // other process becomes the first while this server still exists.
    m_notifier.reset();
    m_server.reset();
    m_hold.reset();
}

bool SingleInstance::activateFirst(Milliseconds timeout) const
{
    auto connection = connectToPipe(m_name);
    if (!connection)
        return false;
    const std::uint8_t request = REQUEST_ACTIVATE;
    if (!connection->writeAll({&request, 1}, nullptr, timeout))
        return false;
    // serve() reads the request to its end, so sending is finished before the answer is awaited.
    connection->finish();
    std::vector<std::uint8_t> answer;
    return connection->readToEnd(answer, 1, nullptr, timeout) == PipeReadResult::Complete && answer.size() == 1
        && answer[0] == ANSWER_DONE;
}

} // namespace platform
