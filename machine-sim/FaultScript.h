#pragma once
// What the simulated machine does instead of its own behaviour: refusals, not-yet answers,
// completion sequences, announced lengths, short or failed bulk blocks, failed requests and an
// unplug at a chosen request. Every entry is used up by the requests it applies to.

#include "system/types.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace machine_sim {

// A reply that replaces the machine's own: byte 0, the state type and kind (bytes 2 and 3) and
// the 32-bit length (bytes 4..7).
struct ScriptedAnswer {
    BYTE value = 0;
    BYTE type = 0;
    BYTE kind = 0;
    std::uint32_t length = 0;
};

// A bulk block that moves fewer bytes than it should, or fails.
struct TransferFault {
    bool fail = false;
    std::size_t moved = 0;
};

enum class RequestFate { Serve, Fail, Unplug };

class FaultScript {
public:
    // The next `times` requests of code get this answer, and the machine does nothing else.
    FaultScript& answer(DWORD code, ScriptedAnswer reply, unsigned times = 1);
    FaultScript& refuse(DWORD code, BYTE type, BYTE kind, unsigned times = 1);
    // Answers of state type 1 (busy).
    FaultScript& busy(DWORD code, unsigned times);
    // Answers that are neither refusal nor acceptance (2 unless given).
    FaultScript& notYet(DWORD code, unsigned times, BYTE value = 2);

    // The progress values answered once the step begun by code has its data (a name, a file, a
    // new name, a data block) or has acted: in order, the last one repeated.
    FaultScript& completion(DWORD code, std::vector<BYTE> values);
    // The length that the next ready answer of the read step code announces.
    FaultScript& announceLength(DWORD code, std::uint32_t length);
    // The bytes that the next read step code sends in place of its own (a listing, a file).
    FaultScript& sendInstead(DWORD code, std::vector<BYTE> data);
    // Block `block` (from 0) of the bulk transfer begun by code moves `moved` bytes.
    FaultScript& shortTransfer(DWORD code, unsigned block, std::size_t moved);
    FaultScript& failTransfer(DWORD code, unsigned block);
    // The n-th control request from now (n >= 1) fails in the transport, or unplugs the machine.
    FaultScript& failRequest(unsigned n);
    FaultScript& unplugAtRequest(unsigned n);

    // Consulted by the machine, one call per event.
    std::optional<ScriptedAnswer> takeAnswer(DWORD code);
    std::optional<std::vector<BYTE>> takeCompletion(DWORD code);
    std::optional<std::uint32_t> takeAnnouncedLength(DWORD code);
    std::optional<std::vector<BYTE>> takeSentData(DWORD code);
    std::optional<TransferFault> takeTransfer(DWORD code, unsigned block);
    RequestFate nextRequest();

private:
    struct Repeated {
        ScriptedAnswer reply;
        unsigned times;
    };
    struct Countdown {
        unsigned left;
        RequestFate fate;
    };

    std::map<DWORD, std::deque<Repeated>> m_answers;
    std::map<DWORD, std::deque<std::vector<BYTE>>> m_completions;
    std::map<DWORD, std::deque<std::uint32_t>> m_lengths;
    std::map<DWORD, std::deque<std::vector<BYTE>>> m_sentData;
    std::map<std::pair<DWORD, unsigned>, TransferFault> m_transfers;
    std::vector<Countdown> m_countdowns;
};

} // namespace machine_sim
