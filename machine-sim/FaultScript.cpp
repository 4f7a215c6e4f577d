/*
 * Stores scripted faults that the chained set-up calls add and the take calls use up. Answers,
 * completions, lengths and replacement data wait in one queue per request code, while a transfer
 * fault belongs to one block and a countdown to no code at all. There is no lock here; Machine
 * makes its take calls while holding its own.
 */
#include "machine-sim/FaultScript.h"

#include <utility>

namespace machine_sim {

namespace {

constexpr BYTE STATE_TYPE_BUSY = 1;

template <typename Key, typename T>
std::optional<T> takeFront(std::map<Key, std::deque<T>>& queues, const Key& key)
{
    auto it = queues.find(key);
    if (it == queues.end() || it->second.empty())
        return std::nullopt;
    // The value is moved out before pop_front destroys its slot. An emptied queue stays in the
    // map, hence the empty test above.
    T value = std::move(it->second.front());
    it->second.pop_front();
    return value;
}

} // namespace

FaultScript& FaultScript::answer(DWORD code, ScriptedAnswer reply, unsigned times)
{
    // A count of 0 must not be queued: takeAnswer decrements before it tests, so 0 would wrap
    // round and block the queue.
    if (times > 0)
        m_answers[code].push_back({reply, times});
    return *this;
}

FaultScript& FaultScript::refuse(DWORD code, BYTE type, BYTE kind, unsigned times)
{
    return answer(code, {0, type, kind, 0}, times);
}

FaultScript& FaultScript::busy(DWORD code, unsigned times)
{
    return refuse(code, STATE_TYPE_BUSY, 0, times);
}

FaultScript& FaultScript::notYet(DWORD code, unsigned times, BYTE value)
{
    return answer(code, {value, 0, 0, 0}, times);
}

FaultScript& FaultScript::completion(DWORD code, std::vector<BYTE> values)
{
    // Machine::progress reads the element at size() - 1, so an empty sequence must never get in.
    if (!values.empty())
        m_completions[code].push_back(std::move(values));
    return *this;
}

FaultScript& FaultScript::announceLength(DWORD code, std::uint32_t length)
{
    m_lengths[code].push_back(length);
    return *this;
}

FaultScript& FaultScript::sendInstead(DWORD code, std::vector<BYTE> data)
{
    m_sentData[code].push_back(std::move(data));
    return *this;
}

FaultScript& FaultScript::shortTransfer(DWORD code, unsigned block, std::size_t moved)
{
    // Assignment replaces an earlier fault for the same block, so the last call wins.
    m_transfers[{code, block}] = {false, moved};
    return *this;
}

FaultScript& FaultScript::failTransfer(DWORD code, unsigned block)
{
    m_transfers[{code, block}] = {true, 0};
    return *this;
}

FaultScript& FaultScript::failRequest(unsigned n)
{
    if (n > 0)
        m_countdowns.push_back({n, RequestFate::Fail});
    return *this;
}

FaultScript& FaultScript::unplugAtRequest(unsigned n)
{
    if (n > 0)
        m_countdowns.push_back({n, RequestFate::Unplug});
    return *this;
}

std::optional<ScriptedAnswer> FaultScript::takeAnswer(DWORD code)
{
    auto it = m_answers.find(code);
    if (it == m_answers.end() || it->second.empty())
        return std::nullopt;
    Repeated& front = it->second.front();
    // Copied because pop_front may destroy the entry. Reply A queued with times 2 and then B once
    // come out as A, A, B.
    const ScriptedAnswer reply = front.reply;
    if (--front.times == 0)
        it->second.pop_front();
    return reply;
}

std::optional<std::vector<BYTE>> FaultScript::takeCompletion(DWORD code)
{
    return takeFront(m_completions, code);
}

std::optional<std::uint32_t> FaultScript::takeAnnouncedLength(DWORD code)
{
    return takeFront(m_lengths, code);
}

std::optional<std::vector<BYTE>> FaultScript::takeSentData(DWORD code)
{
    return takeFront(m_sentData, code);
}

std::optional<TransferFault> FaultScript::takeTransfer(DWORD code, unsigned block)
{
    auto it = m_transfers.find({code, block});
    if (it == m_transfers.end())
        return std::nullopt;
    const TransferFault fault = it->second;
    m_transfers.erase(it);
    return fault;
}

RequestFate FaultScript::nextRequest()
{
    RequestFate fate = RequestFate::Serve;
    // All countdowns drop together on each request. After failRequest(1) and unplugAtRequest(3),
    // the first request fails, the second is served and the third unplugs.
    for (auto it = m_countdowns.begin(); it != m_countdowns.end();) {
        if (--it->left == 0) {
            // When several run out on the same request, an unplug wins over a failure in whatever
            // order they were added.
            if (fate != RequestFate::Unplug)
                fate = it->fate;
            it = m_countdowns.erase(it);
        } else {
            ++it;
        }
    }
    return fate;
}

} // namespace machine_sim
