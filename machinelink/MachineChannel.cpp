/*
 * Turns machine operations into device requests and 8-byte replies, with bulk data moved in fixed
 * blocks. Attach binds a device and must come first; parameters are then set, a request is sent,
 * and the reply is judged before the next request overwrites it. Methods return success and leave
 * the reason for a failure in the shared status. Operations on files start with a name step, after
 * which an action or a read follows, and slow steps are polled up to a limit.
 */
#include "machinelink/MachineChannel.h"

#include "machinelink/MachinePolling_p.h"
#include "model/machine/MachineState.h"
#include "system/ByteReader.h"
#include "system/CodePage.h"
#include "system/DeviceInterface.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Used as a bit mask, so any progress value from 128 up counts as a bad end.
constexpr BYTE PROGRESS_ENDED_BADLY = 0x80;

} // namespace

// Returns false so that a caller can record the reason and leave in one statement.
bool CMachineChannel::Fail(int status)
{
    m_status = status;
    return false;
}

// Also clears what an earlier device left behind, so old data cannot be taken for a new result. An
// unknown handle leaves the device null, which the other methods check for.
bool CMachineChannel::Attach(HANDLE device)
{
    m_device = platform::lookupDevice(device);
    m_parameters.fill(0);
    m_reply.fill(0);
    m_receive.clear();
    m_status = m_device ? COMM_OK : COMM_PORT_NOT_READY;
    return m_device != nullptr;
}

// The 16-bit part goes low byte first: 0x0105 becomes 05, 01.
void CMachineChannel::SetParameters(BYTE b0, BYTE b1, WORD high)
{
    m_parameters = {b0, b1, BYTE(high), BYTE(high >> 8)};
}

void CMachineChannel::SetParameters32(std::uint32_t value)
{
    m_parameters = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
}

std::uint32_t CMachineChannel::ReplyLength() const
{
    return platform::ByteReader(m_reply).readU32At(4);
}

// The reply is cleared first, so a failed request cannot be judged by an older answer. The status
// is not touched; callers set it.
bool CMachineChannel::Command(DWORD code)
{
    m_reply.fill(0);
    return m_device && m_device->control(code, m_parameters, m_reply);
}

// The result is ignored and the status kept, so the failure that led here is still the one
// reported.
void CMachineChannel::Reset()
{
    if (m_device)
        m_device->control(IOCTL_MACHINE_RESET, {}, {});
}

// 0xFF on failure could also be a real answer, so callers must look at the status, as WaitProgress
// does. Success sets the status to COMM_OK.
BYTE CMachineChannel::QueryStatus(BYTE selector)
{
    SetParameters(selector, 0, 0);
    if (!Command(IOCTL_MACHINE_GET_STATUS)) {
        m_status = COMM_IO_FAILED;
        return 0xFF;
    }
    m_status = COMM_OK;
    return m_reply[0];
}

bool CMachineChannel::WriteBulk(DWORD size, const void* data)
{
    const auto* bytes = static_cast<const BYTE*>(data);
    std::array<BYTE, MACHINE_BULK_BLOCK> block;
    // Whole blocks are sent, the last one filled up with zeros. With blocks of 512, 1300 bytes go
    // as 512, 512 and 276, the last followed by 236 zeros. A size of 0 sends nothing and succeeds.
    for (DWORD done = 0; done < size;) {
        const std::size_t share = std::min<std::size_t>(MACHINE_BULK_BLOCK, size - done);
        block.fill(0);
        std::memcpy(block.data(), bytes + done, share);
        const auto moved = m_device ? m_device->write(block) : std::nullopt;
        // A short write is accepted as long as it covers this block's share; only the padding may
        // be missing.
        if (!moved || *moved < share) {
            Reset();
            return Fail(COMM_WRITE_FAILED);
        }
        done += DWORD(share);
    }
    return true;
}

bool CMachineChannel::ReadBulk(DWORD size)
{
    m_receive.assign(size, 0);
    std::array<BYTE, MACHINE_BULK_BLOCK> block;
    for (DWORD done = 0; done < size;) {
        const std::size_t share = std::min<std::size_t>(MACHINE_BULK_BLOCK, size - done);
        // The device may return a whole block; only this block's share is kept.
        const auto moved = m_device ? m_device->read(block) : std::nullopt;
        if (!moved || *moved < share) {
            Reset();
            // Partial data is dropped, so a failed read leaves nothing that could pass for a
            // complete result.
            m_receive.clear();
            return Fail(COMM_READ_FAILED);
        }
        std::memcpy(m_receive.data() + done, block.data(), share);
        done += DWORD(share);
    }
    return true;
}

std::optional<std::string> CMachineChannel::ConvertName(const char16_t* text)
{
    if (!text) {
        Fail(COMM_BAD_NAME);
        return std::nullopt;
    }
    // Every character takes at least one byte, so a longer text cannot fit and is not scanned on.
    std::size_t length = 0;
    // Stops one past the limit at the latest, which is how a text that is too long is recognised
    // below. Shorter texts must end in a null.
    while (length <= MACHINE_MAX_NAME && text[length])
        ++length;
    if (length == 0 || length > MACHINE_MAX_NAME) {
        Fail(COMM_BAD_NAME);
        return std::nullopt;
    }
    // Strict conversion fails on a character the code page lacks. A replacement character would
    // make the machine act on a different name.
    auto converted = platform::fromUtf16(platform::ansiCodePage(), {text, length}, platform::Conversion::Strict);
    // The limit is checked again in bytes, since one character can take several in a multibyte
    // code page.
    if (!converted || converted->empty() || converted->size() > MACHINE_MAX_NAME) {
        Fail(COMM_BAD_NAME);
        return std::nullopt;
    }
    return converted;
}

// Polls the progress while the machine reports it is still working: the value it ends on, or
// nothing when the query failed (COMM_IO_FAILED) or it was still working after 100 polls.
std::optional<BYTE> CMachineChannel::WaitProgress()
{
    for (int poll = 0; poll < MACHINE_POLL_LIMIT; ++poll) {
        // The pause comes before the query, so the machine gets time even ahead of the first poll.
        MachinePause();
        const BYTE value = QueryStatus(MACHINE_QUERY_PROGRESS);
        if (m_status != COMM_OK)
            return std::nullopt;
        if (value != MACHINE_PROGRESS_WORKING)
            return value;
    }
    Fail(COMM_TIMEOUT);
    return std::nullopt;
}

// Opens a sequence in three steps: announce the length until accepted, send the name, then poll
// until the machine has dealt with it. The action or read that uses the name must follow.
bool CMachineChannel::SendName(DWORD nameCode, WORD storage, const std::string& path)
{
    const int refusedName = storage == STORAGE_USB_DRIVE ? MACHINE_NO_USB_DRIVE : MACHINE_NAME_REFUSED;
    const WORD length = WORD(path.size() + 1);
    SetParameters(BYTE(storage), BYTE(storage >> 8), length);
    // The lambda captures nothing so that it converts to a plain function pointer; the fallback
    // code travels through the context pointer instead. A refusal is explained by bytes 2 and 3
    // where they give a specific state, otherwise by that fallback.
    const auto judge = [](const CMachineChannel& channel, const void* refused) {
        if (channel.m_reply[0] != MACHINE_ANSWER_REFUSED)
            return ASK_AGAIN;
        const int state = MachineStateToStatus(channel.m_reply[2], channel.m_reply[3]);
        return state == MACHINE_ERROR ? *static_cast<const int*>(refused) : state;
    };
    if (!AskUntilAccepted(nameCode, judge, &refusedName))
        return false;
    if (!WriteBulk(length, path.c_str()))
        return false;
    const auto value = WaitProgress();
    if (!value)
        return false;
    // The machine did not take the name.
    if (*value & PROGRESS_ENDED_BADLY)
        return Fail(refusedName);
    m_status = COMM_OK;
    return true;
}

// Sends a second name, asking once and not polling afterwards. Success leaves the status as it
// was, so the end of the operation has to be awaited separately.
bool CMachineChannel::SendNewName(DWORD code, const std::string& name)
{
    const WORD length = WORD(name.size() + 1);
    SetParameters(0, 0, length);
    if (!Command(code))
        return Fail(COMM_IO_FAILED);
    if (m_reply[0] == MACHINE_ANSWER_REFUSED)
        return Fail(MACHINE_REFUSED);
    return WriteBulk(length, name.c_str());
}

bool CMachineChannel::Identify(BYTE expectedId, BYTE* info)
{
    SetParameters(MACHINE_IDENTIFY_REQUEST, expectedId, 0);
    if (!Command(IOCTL_MACHINE_IDENTIFY))
        return Fail(COMM_IO_FAILED);
    // Both conditions are needed: the machine must accept the request, and the id inside its
    // information, which starts at byte 2, must be the expected one.
    if (m_reply[0] == 0 || m_reply[2 + MACHINE_DEVICE_INFO_ID] != expectedId)
        return Fail(COMM_UNSUPPORTED_MACHINE);
    // Only the machine that was asked for hands out its information.
    if (info)
        std::memcpy(info, m_reply.data() + 2, MACHINE_DEVICE_INFO_SIZE);
    m_status = COMM_OK;
    return true;
}

// Asks once, and anything but a refusal counts as started. The status is not set on success;
// Complete finds out how the action ended.
bool CMachineChannel::Act(DWORD code)
{
    m_parameters.fill(0);
    if (!Command(code))
        return Fail(COMM_IO_FAILED);
    if (m_reply[0] == MACHINE_ANSWER_REFUSED)
        return Fail(MACHINE_REFUSED);
    return true;
}

bool CMachineChannel::Complete(const tagCompletionCodes& codes)
{
    const auto value = WaitProgress();
    if (!value)
        return false;
    const BYTE v = *value;
    if (v < MACHINE_PROGRESS_FAILED) {
        m_status = COMM_OK;
        return true;
    }
    // A value102 of 0 means this operation has no special meaning for 102, which then falls
    // through to the general failure.
    if (v == 102 && codes.value102)
        return Fail(codes.value102);
    // 103 to 109 map onto seven consecutive status codes, so 105 gives MACHINE_CARRIAGE_NOT_HOME +
    // 2. Those codes must stay in this order.
    if (codes.machineConditions && v >= 103 && v <= 109)
        return Fail(MACHINE_CARRIAGE_NOT_HOME + (v - 103));
    // 100..127, and any answer of 128 or more: the operation did not finish.
    return Fail(codes.failure);
}

bool CMachineChannel::ReceiveAnnounced()
{
    const std::uint32_t length = ReplyLength();
    // Checked before reserving, so an announced length out of range never causes an allocation.
    // Zero is refused too, with the same code.
    if (length == 0 || length > MACHINE_MAX_RECEIVE)
        return Fail(COMM_NO_MEMORY);
    try {
        // Reserving here turns a lack of memory into a status before any block is read; the assign
        // in ReadBulk then fits in this space.
        m_receive.reserve(length);
    } catch (const std::bad_alloc&) {
        return Fail(COMM_NO_MEMORY);
    }
    if (!ReadBulk(length))
        return false;
    m_status = COMM_OK;
    return true;
}

bool CMachineChannel::ReadStep(DWORD code, ReadRefusal refusal)
{
    m_parameters.fill(0);
    const auto judge = [](const CMachineChannel& channel, const void* how) {
        if (channel.m_reply[0] != MACHINE_ANSWER_REFUSED)
            return ASK_AGAIN;
        const bool bySize = *static_cast<const ReadRefusal*>(how) == ReadRefusal::BySize;
        // Under BySize a refusal whose reply announces more than the small file limit means the
        // memory is full; other refusals stay general.
        return bySize && channel.ReplyLength() > MACHINE_SMALL_FILE_LIMIT ? MACHINE_MEMORY_FULL : MACHINE_REFUSED;
    };
    // The accepted reply holds the length that ReceiveAnnounced reads, so no other command may
    // come between the two.
    return AskUntilAccepted(code, judge, &refusal) && ReceiveAnnounced();
}

// Repeats one request with the parameters set beforehand until it is accepted, finally refused by
// the judge, or out of attempts.
bool CMachineChannel::AskUntilAccepted(DWORD code, AnswerJudge judge, const void* context)
{
    for (int attempt = 1;; ++attempt) {
        if (!Command(code))
            return Fail(COMM_IO_FAILED);
        if (m_reply[0] == MACHINE_ANSWER_ACCEPTED)
            return true;
        if (const int status = judge(*this, context); status != ASK_AGAIN)
            return Fail(status);
        // Tested before the pause, so no time is lost after the last attempt: a limit of 100 gives
        // 100 requests and 99 pauses.
        if (attempt == MACHINE_POLL_LIMIT)
            return Fail(COMM_TIMEOUT);
        MachinePause();
    }
}
