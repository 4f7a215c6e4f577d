/*
 * Runs one background thread that takes connections on one pipe one after another, reads each to
 * its end, and sends the reply over a fresh connection to a second pipe. The script, the documents
 * and the answer count are shared with the test's thread under m_lock. The callbacks are read
 * without that lock, so they must be set before a document can arrive.
 */
#include "testing/DigitizerPeer.h"

#include "model/exchange/Base64.h"
#include "model/exchange/InputPipe.h"
#include "model/exchange/XmlMessage.h"
#include "system/Event.h"
#include "system/PipeClient.h"
#include "system/PipeConnection.h"
#include "system/PipeServer.h"
#include "system/Utf16.h"

#include <climits>

namespace testing_support {

namespace {

using namespace std::chrono_literals;

constexpr platform::Milliseconds EDITOR_WAIT = 15000ms;
constexpr platform::Milliseconds WRITE_IDLE = 10000ms;

// Works in a single pass, so the ampersand of an inserted entity is not escaped again: a<b&c
// becomes a&lt;b&amp;c. Apostrophes can stay because the attributes written here use double
// quotes.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::vector<std::uint8_t> Utf16WithMark(const std::string& utf8)
{
    // The mark FF FE announces little-endian units, so the low byte of each goes first: 'A'
    // becomes 41 00.
    std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
    for (const char16_t c : platform::utf8ToUtf16(utf8)) {
        bytes.push_back(std::uint8_t(c));
        bytes.push_back(std::uint8_t(c >> 8));
    }
    return bytes;
}

} // namespace

// Manual reset keeps the stop signal set, so whichever wait the thread is in, or enters next, sees
// it.
DigitizerPeer::DigitizerPeer()
    : m_stop(std::make_unique<platform::Event>(platform::Event::Reset::Manual))
{
    modify = [](const CXmlRecvData& design) {
        std::vector<std::uint8_t> bytes(design.GetData().begin(), design.GetData().end());
        bytes.push_back(0xAA);
        return bytes;
    };
}

DigitizerPeer::~DigitizerPeer()
{
    stop();
}

bool DigitizerPeer::start()
{
    // A non-null server marks the peer as running, so a second start is refused until stop() has
    // cleared it.
    if (m_server)
        return false;
    m_server = platform::PipeServer::listen(g_DigitizerPipeName);
    if (!m_server)
        return false;
    // After an earlier stop() the event is still set and would end the new thread at its first
    // wait.
    m_stop->reset();
    m_thread = std::thread([this] { serve(); });
    return true;
}

void DigitizerPeer::stop()
{
    // Covers a peer that was never started or is already stopped, so the destructor may follow an
    // explicit stop().
    if (!m_thread.joinable())
        return;
    m_stop->set();
    // The thread uses m_server in its loop, so it must have ended before the server is destroyed.
    m_thread.join();
    m_server.reset();
}

void DigitizerPeer::script(Answer answer, std::string errorText)
{
    std::lock_guard lock(m_lock);
    m_script.emplace_back(answer, std::move(errorText));
}

std::vector<std::vector<std::uint8_t>> DigitizerPeer::documents() const
{
    std::lock_guard lock(m_lock);
    return m_documents;
}

void DigitizerPeer::waitForAnswers(std::size_t count) const
{
    std::unique_lock lock(m_lock);
    // m_answers is not reset by a restart, so count is the total since construction. There is no
    // timeout.
    m_answered.wait(lock, [&] { return m_answers >= count; });
}

void DigitizerPeer::serve()
{
    for (;;) {
        // Index 1 is the listening pipe; the stop event at index 0, or any other result, ends the
        // thread.
        const int woken = platform::waitAny({*m_stop, platform::Waitable::readable(m_server->fd())}, platform::WAIT_FOREVER);
        if (woken != 1)
            return;
        auto connection = m_server->accept();
        if (!connection)
            continue;
        std::vector<std::uint8_t> document;
        // No idle limit: the editor always closes, and the stop ends a wait that is left.
        if (connection->readToEnd(document, CInputPipe::MAX_INCOMING, m_stop.get(), platform::WAIT_FOREVER)
                != platform::PipeReadResult::Complete
            || document.empty())
            continue;
        {
            // Recorded before answering, so a test that has received the reply finds its document
            // in documents().
            std::lock_guard lock(m_lock);
            m_documents.push_back(document);
        }
        answer(document);
        {
            // Counted after answer() returns, whether or not a reply went out, so a scripted
            // Nothing or a failed connection still releases waitForAnswers().
            std::lock_guard lock(m_lock);
            ++m_answers;
        }
        m_answered.notify_all();
    }
}

void DigitizerPeer::answer(const std::vector<std::uint8_t>& document)
{
    std::pair<Answer, std::string> next{Answer::Modified, {}};
    {
        // The script entry is taken before parsing, so a document that turns out invalid uses up
        // its entry too.
        std::lock_guard lock(m_lock);
        if (!m_script.empty()) {
            next = m_script.front();
            m_script.pop_front();
        }
    }
    if (next.first == Answer::Nothing || document.size() > std::size_t(INT_MAX))
        return;
    CXmlMessage message;
    // A parse failure overrides the scripted answer, except Nothing, which has already returned.
    if (message.Parse(document.data(), int(document.size())) < 0)
        next = {Answer::Error, "Invalid message."};
    // These pointers refer to designs held by message, which has to stay alive until the reply is
    // built.
    std::vector<const CXmlRecvData*> designs;
    for (int i = 0; i < message.GetReceivedCount(); ++i)
        designs.push_back(message.GetReceived(i));
    // Built before connecting, so leaveFile has run for each design by the time the editor hears
    // anything.
    const auto reply = answerFor(designs, next.first, next.second);
    auto connection = platform::connectToPipeWithin(g_RemoteTerminalPipeName, EDITOR_WAIT, m_stop.get());
    if (connection && connection->writeAll(reply, m_stop.get(), WRITE_IDLE))
        connection->finish();
}

std::vector<std::uint8_t> DigitizerPeer::answerFor(const std::vector<const CXmlRecvData*>& designs, Answer answer,
                                                   const std::string& errorText) const
{
    // The text is put together as UTF-8 and converted once at the end, where it becomes the UTF-16
    // declared here.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<root>\r\n";
    if (answer == Answer::Error) {
        xml += "  <error>" + Escaped(errorText) + "</error>\r\n";
    } else {
        for (const CXmlRecvData* design : designs) {
            const bool modified = answer == Answer::Modified;
            const std::vector<std::uint8_t> bytes =
                modified ? modify(*design) : std::vector<std::uint8_t>(design->GetData().begin(), design->GetData().end());
            const std::u16string name = answerName ? answerName(*design) : design->GetName();
            if (leaveFile)
                leaveFile(name, bytes);
            xml += "  <file name=\"" + Escaped(platform::utf16ToUtf8(name)) + "\" "
                + (modified ? "modified" : "sent") + "=\"true\">" + EncodeBase64(bytes) + "</file>\r\n";
        }
    }
    xml += "</root>\r\n";
    return Utf16WithMark(xml);
}

} // namespace testing_support
