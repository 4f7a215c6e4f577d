/*
 * Plays the machine's side of the protocol as one state machine shared by all connections. A file
 * or folder operation announces a name, receives it by bulk write, is polled until the name is
 * held, and then gets the step code that acts on it, which may bring a further payload or a bulk
 * read. control runs the script and the common checks before handle chooses the action, write
 * gathers a payload until finishPayload can use it, and read drains the outgoing data. All three
 * hold m_lock throughout, and the helpers they call rely on that.
 */
#include "machine-sim/Machine.h"

#include "machine-sim/Listing.h"
#include "model/machine/MachineLink.h"
#include "system/ByteReader.h"

#include <algorithm>
#include <cstdio>

namespace machine_sim {

namespace {

// Caps the logs and the recorded status values; m_violationCount goes on counting past it.
constexpr std::size_t LOG_LIMIT = 1000;

const std::vector<std::string> BUILT_IN_FOLDERS = {"\\EMB", "\\EMB\\(TempSave)", "\\ORD", "\\ORD\\(UserST)"};
const std::vector<std::string> USB_DRIVE_FOLDERS = {"\\EMB", "\\ORD"};

// Lowest byte first: 0x01020304 is stored as 04 03 02 01. Four bytes must fit from at onwards.
void putU32(std::array<BYTE, 8>& reply, std::size_t at, std::uint32_t v)
{
    for (std::size_t i = 0; i < 4; ++i)
        reply[at + i] = BYTE(v >> (8 * i));
}

// Bytes after the first NUL are dropped; without a NUL the whole payload is the name.
std::string untilNul(const std::vector<BYTE>& bytes)
{
    const auto nul = std::find(bytes.begin(), bytes.end(), BYTE(0));
    return std::string(bytes.begin(), nul);
}

bool isNameCode(DWORD code)
{
    return code == IOCTL_MACHINE_LIST_NAME || code == IOCTL_MACHINE_WRITE_NAME || code == IOCTL_MACHINE_READ_NAME
        || code == IOCTL_MACHINE_FILE_NAME || code == IOCTL_MACHINE_FOLDER_NAME;
}

// The codes left out can answer 0 in normal use. A progress poll that reports a finished name
// answers 0, and if that counted as a refusal the name just held would be lost.
bool endsSequenceWhenRefused(DWORD code)
{
    return code != IOCTL_MACHINE_DATA_IN && code != IOCTL_MACHINE_GET_STATUS && code != IOCTL_MACHINE_IDENTIFY
        && code != IOCTL_MACHINE_REMOTE_STATUS && code != IOCTL_MACHINE_SEWING_STATUS
        && code != IOCTL_MACHINE_SEW_START;
}

} // namespace

Machine::Machine() : m_builtIn(BUILT_IN_FOLDERS, BUILT_IN_CAPACITY), m_usbDrive(USB_DRIVE_FOLDERS, USB_DRIVE_CAPACITY) {}

Machine::~Machine() = default;

// ---- connections ----

unsigned Machine::connect()
{
    std::lock_guard lock(m_lock);
    if (!m_plugged)
        return 0;
    const unsigned id = ++m_nextConnection;
    // Remembering the generation lets an unplug cut off this connection without touching the map.
    m_connections[id] = m_generation;
    return id;
}

void Machine::disconnect(unsigned connection)
{
    std::lock_guard lock(m_lock);
    m_connections.erase(connection);
    // A handle closed inside its sequence ends the sequence, as a driver would drop it.
    if (m_owner == connection)
        m_phase = Phase::Idle;
}

// A connection made in generation 3 is dead once an unplug raises it to 4, and plugging in again
// does not revive it; the client has to connect anew.
bool Machine::alive(unsigned connection) const
{
    const auto it = m_connections.find(connection);
    return m_plugged && it != m_connections.end() && it->second == m_generation;
}

bool Machine::plugged() const
{
    std::lock_guard lock(m_lock);
    return m_plugged;
}

void Machine::plug()
{
    std::lock_guard lock(m_lock);
    m_plugged = true;
}

void Machine::unplug()
{
    std::lock_guard lock(m_lock);
    unplugLocked();
}

// Needs m_lock held. control calls it in the middle of a request, where calling unplug would take
// the lock a second time.
void Machine::unplugLocked()
{
    m_plugged = false;
    ++m_generation;
    m_phase = Phase::Idle;
}

// ---- set-up and inspection ----

Storage* Machine::storage(WORD id)
{
    // Does not look at whether the USB drive is present; beginName does that.
    if (id == STORAGE_BUILT_IN)
        return &m_builtIn;
    if (id == STORAGE_USB_DRIVE)
        return &m_usbDrive;
    return nullptr;
}

void Machine::setUsbDrive(bool present)
{
    std::lock_guard lock(m_lock);
    m_usbDrivePresent = present;
}

void Machine::setMachineId(BYTE id)
{
    std::lock_guard lock(m_lock);
    m_machineId = id;
}

void Machine::setDeviceInfo(const std::array<BYTE, 6>& info)
{
    std::lock_guard lock(m_lock);
    m_info = info;
}

// Anything but 0, 0 makes name, set-status and data id requests refuse with these two bytes. A
// sequence past that point carries on.
void Machine::setState(BYTE type, BYTE kind)
{
    std::lock_guard lock(m_lock);
    m_stateType = type;
    m_stateKind = kind;
}

void Machine::setRemoteStatus(BYTE state, BYTE subState)
{
    std::lock_guard lock(m_lock);
    m_remoteState = state;
    m_remoteSubState = subState;
}

void Machine::setSewingReply(const std::array<BYTE, 8>& reply)
{
    std::lock_guard lock(m_lock);
    m_sewingReply = reply;
}

void Machine::setSewStart(std::int16_t x, std::int16_t y, BYTE flag)
{
    std::lock_guard lock(m_lock);
    m_startX = x;
    m_startY = y;
    m_startFlag = flag;
}

void Machine::setDataBlock(WORD id, std::vector<BYTE> block)
{
    std::lock_guard lock(m_lock);
    m_data[id] = std::move(block);
}

void Machine::setDataFlags(BYTE flags)
{
    std::lock_guard lock(m_lock);
    m_dataFlags = flags;
}

std::optional<std::vector<BYTE>> Machine::dataBlock(WORD id) const
{
    std::lock_guard lock(m_lock);
    const auto it = m_data.find(id);
    if (it == m_data.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> Machine::violations() const
{
    std::lock_guard lock(m_lock);
    return m_violations;
}

std::size_t Machine::violationCount() const
{
    std::lock_guard lock(m_lock);
    return m_violationCount;
}

std::vector<std::string> Machine::protocolErrors() const
{
    std::lock_guard lock(m_lock);
    return m_protocolErrors;
}

std::vector<std::pair<BYTE, WORD>> Machine::statusValues() const
{
    std::lock_guard lock(m_lock);
    return m_statusValues;
}

unsigned Machine::requestCount(DWORD code) const
{
    std::lock_guard lock(m_lock);
    const auto it = m_requests.find(code);
    return it == m_requests.end() ? 0 : it->second.first;
}

// Zeros stand both for a code not seen yet and for input bytes that were not sent.
std::array<BYTE, 4> Machine::lastInput(DWORD code) const
{
    std::lock_guard lock(m_lock);
    const auto it = m_requests.find(code);
    return it == m_requests.end() ? std::array<BYTE, 4>{} : it->second.second;
}

// The blocks as the client passed them, before a scripted fault shortened them. The next announced
// payload, a name included, clears them.
std::vector<std::vector<BYTE>> Machine::lastPayloadBlocks() const
{
    std::lock_guard lock(m_lock);
    return m_blocks;
}

std::string Machine::lastName() const
{
    std::lock_guard lock(m_lock);
    return m_lastName;
}

std::optional<std::pair<WORD, std::string>> Machine::selectedFile() const
{
    std::lock_guard lock(m_lock);
    return m_selected;
}

unsigned Machine::resets() const
{
    std::lock_guard lock(m_lock);
    return m_resets;
}

// ---- sequences ----

void Machine::note(std::vector<std::string>& log, const char* format, unsigned long a, unsigned long b,
                   unsigned long c)
{
    if (log.size() >= LOG_LIMIT)
        return;
    char text[160];
    // Formats may use fewer than three values, as printf ignores surplus arguments. Text past 159
    // characters is cut off.
    std::snprintf(text, sizeof text, format, a, b, c);
    log.emplace_back(text);
}

// Only records the intrusion; the request is still carried out. Bulk transfers have no code and
// pass 0.
void Machine::checkOwner(unsigned connection, DWORD what)
{
    if (m_phase == Phase::Idle || m_owner == connection)
        return;
    ++m_violationCount;
    note(m_violations, "request 0x%08lX from connection %lu inside the sequence of connection %lu", what,
         connection, m_owner);
}

// m_code outlives the request: it tells finishPayload which step the payload belongs to and
// selects the scripted transfer faults, whose block numbers restart at 0 here.
void Machine::begin(Phase phase, unsigned connection, DWORD code)
{
    m_phase = phase;
    m_owner = connection;
    m_code = code;
    m_block = 0;
}

// Leaves reply untouched when it returns false, so callers can go on filling it.
bool Machine::refusesInState(Reply& reply) const
{
    if (m_stateType == 0 && m_stateKind == 0)
        return false;
    reply[0] = MACHINE_ANSWER_REFUSED;
    reply[2] = m_stateType;
    reply[3] = m_stateKind;
    return true;
}

// The name must have come with the code that fits the step: one sent for reading does not allow a
// write. It counts as held only after a progress poll has reported it done.
bool Machine::holdsName(DWORD nameCode) const
{
    return m_phase == Phase::NameHeld && m_nameCode == nameCode;
}

Machine::Reply Machine::beginName(unsigned connection, DWORD code, WORD storageId, WORD length)
{
    Reply reply{};
    if (refusesInState(reply))
        return reply;
    // From here on a refusal carries zeros for type and kind, which tells it apart from one caused
    // by the machine's state.
    const bool known = storageId == STORAGE_BUILT_IN || (storageId == STORAGE_USB_DRIVE && m_usbDrivePresent);
    // A name of at least one byte and its NUL.
    if (!known || length < 2)
        return reply;
    m_nameCode = code;
    m_nameStorage = storageId;
    return beginPayload(connection, code, Payload::Name, length);
}

// Callers pass a length of at least 1, because only a bulk write can complete the payload.
Machine::Reply Machine::beginPayload(unsigned connection, DWORD code, Payload payload, std::uint64_t length)
{
    begin(Phase::Receiving, connection, code);
    m_payload = payload;
    m_expected = length;
    m_received.clear();
    m_blocks.clear();
    Reply reply{};
    reply[0] = MACHINE_ANSWER_ACCEPTED;
    return reply;
}

Machine::Reply Machine::beginSending(unsigned connection, DWORD code, std::vector<BYTE> data)
{
    if (auto scripted = m_script.takeSentData(code))
        data = std::move(*scripted);
    // Taken before data is moved away below. A scripted length changes the announcement alone:
    // with 100 announced for 40 bytes, reads still end after 40.
    const std::uint32_t announced = m_script.takeAnnouncedLength(code).value_or(std::uint32_t(data.size()));
    begin(Phase::Sending, connection, code);
    m_outgoing = std::move(data);
    m_sent = 0;
    // With no bytes to fetch, the sequence ends here and does not wait for a read.
    if (m_outgoing.empty())
        m_phase = Phase::Idle;
    Reply reply{};
    reply[0] = MACHINE_ANSWER_ACCEPTED;
    putU32(reply, 4, announced);
    return reply;
}

// Leaves m_owner alone, so the sequence must already belong to the right connection. The list is
// never empty, as the script drops empty sequences and the default has one value.
void Machine::beginCompletion(DWORD code, BYTE value, bool nameAfter)
{
    m_progress = m_script.takeCompletion(code).value_or(std::vector<BYTE>{value});
    m_progressAt = 0;
    m_nameAfter = nameAfter;
    m_phase = Phase::Completing;
    m_code = code;
}

BYTE Machine::progress()
{
    if (m_phase != Phase::Completing)
        return m_lastProgress;
    // The last value repeats, so a script that ends in the working value keeps the step
    // unfinished.
    const BYTE v = m_progress[std::min(m_progressAt, m_progress.size() - 1)];
    ++m_progressAt;
    m_lastProgress = v;
    // For a name scripted as working, working, 0, two polls leave the phase alone and the third
    // makes the name held. Later polls repeat the 0 from m_lastProgress. A value from
    // MACHINE_PROGRESS_FAILED up ends the sequence without a held name.
    if (v != MACHINE_PROGRESS_WORKING)
        m_phase = (m_nameAfter && v < MACHINE_PROGRESS_FAILED) ? Phase::NameHeld : Phase::Idle;
    return v;
}

void Machine::finishPayload()
{
    // May be null for a data block, which needs no name; the cases that use it are reached only
    // after beginName accepted a storage id.
    Storage* target = storage(m_nameStorage);
    bool done = false;
    switch (m_payload) {
    case Payload::Name:
        m_namePath = untilNul(m_received);
        m_lastName = m_namePath;
        beginCompletion(m_code, 0, true);
        return;
    case Payload::File:
        done = target->writeFile(m_namePath, std::move(m_received));
        break;
    case Payload::NewName: {
        const std::string name = untilNul(m_received);
        if (m_code == IOCTL_MACHINE_RENAME_FILE)
            done = target->renameFile(m_namePath, name);
        else if (m_code == IOCTL_MACHINE_CREATE_FOLDER)
            done = target->createFolder(m_namePath, name);
        else
            done = target->renameFolder(m_namePath, name);
        break;
    }
    case Payload::Data:
        m_data[m_dataId] = std::move(m_received);
        done = true;
        break;
    }
    // Puts the vector back into a known empty state after the moves above.
    m_received.clear();
    // The write call still returns its byte count when the action fails; the client learns of the
    // failure from the progress poll. The name is not kept, so the next step has to send one
    // again.
    beginCompletion(m_code, done ? 0 : MACHINE_PROGRESS_FAILED, false);
}

// ---- requests ----

bool Machine::control(unsigned connection, DWORD code, std::span<const BYTE> input, std::span<BYTE> output)
{
    std::lock_guard lock(m_lock);
    if (!alive(connection))
        return false;
    checkOwner(connection, code);
    // One call for each request on a live connection, since every call advances the countdowns.
    // Requests on dead connections do not count.
    switch (m_script.nextRequest()) {
    case RequestFate::Serve:
        break;
    case RequestFate::Fail:
        return false;
    case RequestFate::Unplug:
        unplugLocked();
        return false;
    }
    // Requests the script failed or unplugged are not counted, but those rejected further down
    // are.
    auto& seen = m_requests[code];
    ++seen.first;
    seen.second = {};
    std::copy_n(input.begin(), std::min<std::size_t>(input.size(), 4), seen.second.begin());

    // Handled before the size check and the scripted answers, so a reset works with any buffers
    // and leaves output unwritten.
    if (code == IOCTL_MACHINE_RESET) {
        ++m_resets;
        m_phase = Phase::Idle;
        return true;
    }
    if (input.size() != MACHINE_PARAMETER_SIZE || output.size() < MACHINE_REPLY_SIZE)
        return false;
    std::optional<Reply> reply;
    // A scripted answer bypasses handle: even an accepting one starts no phase, so a bulk write
    // after it is a protocol error unless a payload was already awaited.
    if (const auto scripted = m_script.takeAnswer(code)) {
        reply = Reply{scripted->value, 0, scripted->type, scripted->kind};
        putU32(*reply, 4, scripted->length);
    } else {
        reply = handle(connection, code, input);
    }
    if (!reply)
        return false;
    // A refusal drops whatever the sequence held; only the data poll answers 0 for "not yet".
    if ((*reply)[0] == MACHINE_ANSWER_REFUSED && endsSequenceWhenRefused(code))
        m_phase = Phase::Idle;
    std::copy(reply->begin(), reply->end(), output.begin());
    return true;
}

std::optional<Machine::Reply> Machine::handle(unsigned connection, DWORD code, std::span<const BYTE> input)
{
    // The same parameter bytes are decoded in each layout; the code decides which one counts.
    platform::ByteReader in(input);
    const BYTE p0 = in.readU8At(0);
    const BYTE p1 = in.readU8At(1);
    const WORD low16 = in.readU16At(0);
    const WORD high16 = in.readU16At(2);
    const std::uint32_t size32 = in.readU32At(0);
    // Null until a name with a known storage id was accepted, so the cases below must test
    // holdsName before they use it.
    Storage* target = storage(m_nameStorage);
    Reply reply{};

    if (isNameCode(code))
        return beginName(connection, code, low16, high16);

    switch (code) {
    case IOCTL_MACHINE_IDENTIFY:
        if (p0 != MACHINE_IDENTIFY_REQUEST)
            return reply;
        reply[0] = MACHINE_ANSWER_ACCEPTED;
        std::copy(m_info.begin(), m_info.end(), reply.begin() + 2);
        // Overwrites one of the six info bytes just copied, so setMachineId wins over
        // setDeviceInfo at that place.
        reply[2 + MACHINE_DEVICE_INFO_ID] = m_machineId;
        return reply;
    case IOCTL_MACHINE_GET_STATUS:
        // Asking for progress moves the sequence on; the other queries only look.
        reply[0] = p0 == MACHINE_QUERY_PROGRESS ? progress()
            : p0 == MACHINE_QUERY_STATE_TYPE    ? m_stateType
            : p0 == MACHINE_QUERY_STATE_KIND    ? m_stateKind
                                                : 0;
        return reply;
    case IOCTL_MACHINE_SET_STATUS:
        if (refusesInState(reply))
            return reply;
        if (m_statusValues.size() < LOG_LIMIT)
            m_statusValues.emplace_back(p0, high16);
        reply[0] = MACHINE_ANSWER_ACCEPTED;
        return reply;
    case IOCTL_MACHINE_LIST_READ:
        // A missing folder falls through to the zero reply, which control treats as a refusal and
        // so drops the name.
        if (holdsName(IOCTL_MACHINE_LIST_NAME))
            if (auto items = target->list(m_namePath))
                return beginSending(connection, code, encodeListing(*items));
        return reply;
    case IOCTL_MACHINE_READ_FILE:
        if (holdsName(IOCTL_MACHINE_READ_NAME))
            if (auto data = target->readFile(m_namePath))
                return beginSending(connection, code, std::move(*data));
        return reply;
    case IOCTL_MACHINE_WRITE_FILE:
        // Size and target are checked before any data moves, so a file that cannot be written is
        // refused at once.
        if (holdsName(IOCTL_MACHINE_WRITE_NAME) && size32 > 0 && target->canWrite(m_namePath, size32))
            return beginPayload(connection, code, Payload::File, size32);
        return reply;
    case IOCTL_MACHINE_ERASE_FILE:
    case IOCTL_MACHINE_SELECT_FILE:
        if (!holdsName(IOCTL_MACHINE_FILE_NAME) || !target->isFile(m_namePath))
            return reply;
    {
        bool done = true;
        if (code == IOCTL_MACHINE_SELECT_FILE)
            m_selected.emplace(m_nameStorage, m_namePath);
        else
            done = target->eraseFile(m_namePath);
        // begin makes this connection the owner, which beginCompletion does not do.
        begin(Phase::Completing, connection, code);
        beginCompletion(code, done ? 0 : MACHINE_PROGRESS_FAILED, false);
        reply[0] = MACHINE_ANSWER_ACCEPTED;
        return reply;
    }
    case IOCTL_MACHINE_RENAME_FILE:
        if (holdsName(IOCTL_MACHINE_FILE_NAME) && target->isFile(m_namePath) && high16 >= 2)
            return beginPayload(connection, code, Payload::NewName, high16);
        return reply;
    case IOCTL_MACHINE_CREATE_FOLDER:
    case IOCTL_MACHINE_RENAME_FOLDER:
        // A fixed folder may get new subfolders but may not be renamed itself. The length of 2
        // again means one byte and a NUL.
        if (holdsName(IOCTL_MACHINE_FOLDER_NAME) && target->isFolder(m_namePath) && high16 >= 2
            && (code == IOCTL_MACHINE_CREATE_FOLDER || !target->isFixed(m_namePath)))
            return beginPayload(connection, code, Payload::NewName, high16);
        return reply;
    case IOCTL_MACHINE_DELETE_FOLDER:
        if (!holdsName(IOCTL_MACHINE_FOLDER_NAME) || !target->isFolder(m_namePath) || target->isFixed(m_namePath))
            return reply;
        begin(Phase::Completing, connection, code);
        // The folder is deleted now, before the first poll; a failure shows only in the progress
        // value.
        beginCompletion(code, target->deleteFolder(m_namePath) ? 0 : MACHINE_PROGRESS_FAILED, false);
        reply[0] = MACHINE_ANSWER_ACCEPTED;
        return reply;
    case IOCTL_MACHINE_REMOTE_STATUS:
        reply[0] = m_remoteSubState;
        reply[2] = m_remoteState;
        return reply;
    case IOCTL_MACHINE_DATA_OUT_ID:
    case IOCTL_MACHINE_DATA_IN_ID:
        if (refusesInState(reply))
            return reply;
        begin(Phase::DataIdHeld, connection, code);
        m_dataId = WORD(p0 | (p1 << 8));
        // Keeps the direction, so an id announced for one way cannot be used for the other.
        m_dataOut = code == IOCTL_MACHINE_DATA_OUT_ID;
        reply[0] = MACHINE_ANSWER_ACCEPTED;
        if (!m_dataOut)
            reply[4] = m_dataFlags;
        return reply;
    case IOCTL_MACHINE_DATA_OUT:
        if (m_phase == Phase::DataIdHeld && m_dataOut && size32 > 0 && size32 <= MAX_DATA_BLOCK)
            return beginPayload(connection, code, Payload::Data, size32);
        return reply;
    case IOCTL_MACHINE_DATA_IN: {
        if (m_phase != Phase::DataIdHeld || m_dataOut)
            return reply;
        const auto it = m_data.find(m_dataId);
        // The phase stays DataIdHeld, so the client can poll again and succeed once setDataBlock
        // has supplied the block.
        if (it == m_data.end())
            return reply; // not ready
        return beginSending(connection, code, it->second);
    }
    case IOCTL_MACHINE_SEWING_STATUS:
        return m_sewingReply;
    case IOCTL_MACHINE_SEW_START:
        reply[0] = MACHINE_ANSWER_ACCEPTED;
        // Both coordinates go out low byte first in two's complement: x = -2 gives FE FF.
        reply[2] = BYTE(m_startX);
        reply[3] = BYTE(std::uint16_t(m_startX) >> 8);
        reply[4] = BYTE(m_startY);
        reply[5] = BYTE(std::uint16_t(m_startY) >> 8);
        reply[6] = m_startFlag;
        return reply;
    default:
        return std::nullopt;
    }
}

std::optional<std::size_t> Machine::write(unsigned connection, std::span<const BYTE> block)
{
    std::lock_guard lock(m_lock);
    if (!alive(connection))
        return std::nullopt;
    checkOwner(connection, 0);
    if (m_phase != Phase::Receiving) {
        note(m_protocolErrors, "bulk write of %lu bytes from connection %lu with no payload announced", block.size(),
             connection);
        return std::nullopt;
    }
    // Kept before the fault is applied, so failed blocks show up in lastPayloadBlocks too.
    m_blocks.emplace_back(block.begin(), block.end());
    std::size_t moved = block.size();
    // The block number advances on failed writes as well. The phase stays Receiving, so a block
    // sent again has the next number.
    if (const auto fault = m_script.takeTransfer(m_code, m_block++)) {
        if (fault->fail)
            return std::nullopt;
        moved = std::min(moved, fault->moved);
    }
    // Surplus bytes are reported as moved but discarded: with 8 of 10 bytes received, a block of 5
    // adds 2 and returns 5.
    const std::size_t take = std::size_t(std::min<std::uint64_t>(moved, m_expected - m_received.size()));
    m_received.insert(m_received.end(), block.begin(), block.begin() + take);
    if (m_received.size() == m_expected)
        finishPayload();
    return moved;
}

std::optional<std::size_t> Machine::read(unsigned connection, std::span<BYTE> block)
{
    std::lock_guard lock(m_lock);
    if (!alive(connection))
        return std::nullopt;
    checkOwner(connection, 0);
    if (m_phase != Phase::Sending) {
        note(m_protocolErrors, "bulk read of %lu bytes from connection %lu with nothing to send", block.size(),
             connection);
        return std::nullopt;
    }
    std::size_t n = std::min(block.size(), m_outgoing.size() - m_sent);
    if (const auto fault = m_script.takeTransfer(m_code, m_block++)) {
        if (fault->fail)
            return std::nullopt;
        // A shortened read loses nothing: if 10 of 64 bytes move, the next read starts at offset
        // 10.
        n = std::min(n, fault->moved);
    }
    std::copy_n(m_outgoing.begin() + std::ptrdiff_t(m_sent), n, block.begin());
    m_sent += n;
    // Ends with the last byte, without waiting for an empty read. 100 bytes read in blocks of 64
    // give 64 and 36, and a third read is a protocol error.
    if (m_sent == m_outgoing.size())
        m_phase = Phase::Idle;
    return n;
}

} // namespace machine_sim
