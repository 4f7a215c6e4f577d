#pragma once
// The simulated embroidery machine and its USB driver, without a transport: every open device
// handle is a connection, and each request, bulk write and bulk read of the protocol is one call.
// Thread-safe; served in process (InProcessDevices) and over a socket (SocketServer).
//
// A command sequence (a name step and the action after it, a data id and its block, a read
// step and its data) belongs to the connection that began it until it ends. A request from
// another connection inside it is logged as a violation: with the link library's lock held
// around every sequence there are none.

#include "machine-sim/FaultScript.h"
#include "machine-sim/Storage.h"
#include "system/types.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace machine_sim {

constexpr std::uint64_t BUILT_IN_CAPACITY = 4u << 20;
constexpr std::uint64_t USB_DRIVE_CAPACITY = 64u << 20;
constexpr std::uint32_t MAX_DATA_BLOCK = 16u << 20;

class Machine {
public:
    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // ---- The driver's side ----
    // A new connection, or 0 while unplugged. Connections made before an unplug stay dead.
    unsigned connect();
    void disconnect(unsigned connection);
    // False when the request fails in the transport (dead connection, unknown code, wrong
    // buffer sizes, a scripted failure). output receives the 8-byte reply.
    bool control(unsigned connection, DWORD code, std::span<const BYTE> input, std::span<BYTE> output);
    // Bytes moved, or nothing when the transfer failed.
    std::optional<std::size_t> write(unsigned connection, std::span<const BYTE> block);
    std::optional<std::size_t> read(unsigned connection, std::span<BYTE> block);

    bool plugged() const;
    void plug();
    void unplug();

    // ---- Set-up: before requests run, or from the thread that makes them ----
    FaultScript& script() { return m_script; }
    // Storage 1 (built in) or 2 (the flash drive); null for any other id.
    Storage* storage(WORD id);
    void setUsbDrive(bool present);
    void setMachineId(BYTE id);
    void setDeviceInfo(const std::array<BYTE, 6>& info); // byte 1 is replaced by the machine id
    void setState(BYTE type, BYTE kind); // non-zero: the machine refuses new sequences
    void setRemoteStatus(BYTE state, BYTE subState);
    void setSewingReply(const std::array<BYTE, 8>& reply);
    void setSewStart(std::int16_t x, std::int16_t y, BYTE flag);
    void setDataBlock(WORD id, std::vector<BYTE> block);
    void setDataFlags(BYTE flags);

    // ---- What the machine saw ----
    std::optional<std::vector<BYTE>> dataBlock(WORD id) const;
    std::vector<std::string> violations() const;
    std::size_t violationCount() const;
    // Requests that fit no sequence (an action without its name step, bulk data nobody asked for).
    std::vector<std::string> protocolErrors() const;
    std::vector<std::pair<BYTE, WORD>> statusValues() const; // SetStatus selectors and values
    unsigned requestCount(DWORD code) const;
    std::array<BYTE, 4> lastInput(DWORD code) const;
    // The 512-byte blocks of the most recent bulk write payload, as they arrived.
    std::vector<std::vector<BYTE>> lastPayloadBlocks() const;
    std::string lastName() const; // path of the last name step
    std::optional<std::pair<WORD, std::string>> selectedFile() const;
    unsigned resets() const;

private:
    enum class Phase { Idle, Receiving, Completing, NameHeld, DataIdHeld, Sending };
    enum class Payload { Name, File, NewName, Data };
    using Reply = std::array<BYTE, 8>;

    bool alive(unsigned connection) const;
    void note(std::vector<std::string>& log, const char* format, unsigned long a, unsigned long b = 0,
              unsigned long c = 0);
    void checkOwner(unsigned connection, DWORD what);
    void begin(Phase phase, unsigned connection, DWORD code);
    bool refusesInState(Reply& reply) const;
    bool holdsName(DWORD nameCode) const;

    std::optional<Reply> handle(unsigned connection, DWORD code, std::span<const BYTE> input);
    Reply beginName(unsigned connection, DWORD code, WORD storageId, WORD length);
    Reply beginPayload(unsigned connection, DWORD code, Payload payload, std::uint64_t length);
    Reply beginSending(unsigned connection, DWORD code, std::vector<BYTE> data);
    void beginCompletion(DWORD code, BYTE value, bool nameAfter);
    BYTE progress();
    void finishPayload();
    void unplugLocked();

    mutable std::mutex m_lock;
    FaultScript m_script;
    Storage m_builtIn;
    Storage m_usbDrive;
    bool m_usbDrivePresent = true;
    bool m_plugged = true;
    unsigned m_generation = 1;
    unsigned m_nextConnection = 0;
    std::map<unsigned, unsigned> m_connections; // connection -> generation it was made in

    BYTE m_machineId = 2;
    std::array<BYTE, 6> m_info = {0x01, 0x02, 0x10, 0x20, 0x30, 0x40};
    BYTE m_stateType = 0;
    BYTE m_stateKind = 0;
    BYTE m_remoteState = 0;
    BYTE m_remoteSubState = 0;
    Reply m_sewingReply = {};
    std::int16_t m_startX = 0;
    std::int16_t m_startY = 0;
    BYTE m_startFlag = 0;
    BYTE m_dataFlags = 0;
    std::map<WORD, std::vector<BYTE>> m_data;

    // The sequence in progress.
    Phase m_phase = Phase::Idle;
    unsigned m_owner = 0;
    DWORD m_code = 0; // the request that began the phase
    unsigned m_block = 0; // bulk blocks moved in the phase
    Payload m_payload = Payload::Name;
    std::uint64_t m_expected = 0;
    std::vector<BYTE> m_received;
    std::vector<std::vector<BYTE>> m_blocks;
    std::vector<BYTE> m_outgoing;
    std::size_t m_sent = 0;
    std::vector<BYTE> m_progress;
    std::size_t m_progressAt = 0;
    bool m_nameAfter = false;
    BYTE m_lastProgress = 0;
    DWORD m_nameCode = 0; // the held name
    WORD m_nameStorage = 0;
    std::string m_namePath;
    WORD m_dataId = 0;
    bool m_dataOut = false;

    std::vector<std::string> m_violations;
    std::size_t m_violationCount = 0;
    std::vector<std::string> m_protocolErrors;
    std::vector<std::pair<BYTE, WORD>> m_statusValues;
    std::map<DWORD, std::pair<unsigned, std::array<BYTE, 4>>> m_requests;
    std::string m_lastName;
    std::optional<std::pair<WORD, std::string>> m_selected;
    unsigned m_resets = 0;
};

} // namespace machine_sim
