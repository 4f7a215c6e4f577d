#pragma once
// A stand-in for the digitizing application: it listens on its input pipe and answers each
// document that arrives with one document on the editor's pipe, as scripted: the designs
// modified, the designs sent back unchanged, or an error element.

#include "model/exchange/XmlRecvData.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
class Event;
class PipeServer;
} // namespace platform

namespace testing_support {

class DigitizerPeer {
public:
    enum class Answer {
        Modified, // each design changed by modify(), flagged modified="true"
        Sent, // each design as it came, flagged sent="true"
        Error, // only an error element with the scripted text
        Nothing, // no answer at all
    };

    DigitizerPeer();
    ~DigitizerPeer();
    DigitizerPeer(const DigitizerPeer&) = delete;
    DigitizerPeer& operator=(const DigitizerPeer&) = delete;

    // Listens on the digitizing application's pipe; false when it cannot.
    bool start();
    void stop();

    // The answers to the next documents, in order; once the script is used up, Modified.
    void script(Answer answer, std::string errorText = {});
    // How a design is modified (called on the peer's thread); by default one byte is appended.
    std::function<std::vector<std::uint8_t>(const CXmlRecvData&)> modify;
    // The name the answer gives a design (called on the peer's thread); by default the name it
    // came with.
    std::function<std::u16string(const CXmlRecvData&)> answerName;
    // Called with each answered name and design before the answer goes, to leave a file behind
    // under that name as the application would.
    std::function<void(const std::u16string& name, const std::vector<std::uint8_t>& bytes)> leaveFile;

    // Documents read so far, as they came (presence probes are not documents).
    std::vector<std::vector<std::uint8_t>> documents() const;
    // Blocks until count documents have been answered (or passed over).
    void waitForAnswers(std::size_t count) const;

    // The answer document for a parsed message (UTF-16 with a byte-order mark).
    std::vector<std::uint8_t> answerFor(const std::vector<const CXmlRecvData*>& designs, Answer answer,
                                        const std::string& errorText) const;

private:
    void serve();
    void answer(const std::vector<std::uint8_t>& document);

    std::unique_ptr<platform::PipeServer> m_server;
    std::unique_ptr<platform::Event> m_stop;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::deque<std::pair<Answer, std::string>> m_script;
    std::vector<std::vector<std::uint8_t>> m_documents;
    mutable std::condition_variable m_answered;
    std::size_t m_answers = 0; // under m_lock
};

} // namespace testing_support
