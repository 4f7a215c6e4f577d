// The operations of the exports, each one complete command sequence on the channel.

#include "machinelink/MachineChannel.h"

#include "machinelink/MachinePolling_p.h"
#include "model/machine/MachineState.h"
#include "system/ByteReader.h"

#include <cstring>

// A completion value of 102 after a file write becomes MACHINE_MEMORY_FULL, while values such as
// 100, 105 or 128 become MACHINE_SAVE_FAILED.
const tagCompletionCodes CMachineChannel::FILE_WRITE_CODES = {MACHINE_SAVE_FAILED, MACHINE_MEMORY_FULL, false};
const tagCompletionCodes CMachineChannel::ERASE_CODES = {MACHINE_DELETE_FAILED, 0, false};
const tagCompletionCodes CMachineChannel::RENAME_CODES = {MACHINE_RENAME_FAILED, 0, false};
// Values 103..109 keep their own meaning here, so a selection that ends with 107 reports the
// needle position and one that ends with 110 reports MACHINE_SELECT_FAILED.
const tagCompletionCodes CMachineChannel::SELECT_CODES = {MACHINE_SELECT_FAILED, 0, true};
const tagCompletionCodes CMachineChannel::CREATE_FOLDER_CODES = {MACHINE_FOLDER_FAILED, 0, false};
const tagCompletionCodes CMachineChannel::DATA_WRITE_CODES = {MACHINE_DATA_FAILED, 0, true};

bool CMachineChannel::ListFolder(WORD storage, const std::string& path)
{
    // The read is asked for only once the name step has succeeded. The list stays in the receive
    // buffer, where Received() gives it out until the next read step.
    return SendName(IOCTL_MACHINE_LIST_NAME, storage, path) && ReadStep(IOCTL_MACHINE_LIST_READ, ReadRefusal::Refused);
}

bool CMachineChannel::ReadFile(WORD storage, const std::string& path)
{
    // BySize makes a refusal depend on the length in the reply: up to MACHINE_SMALL_FILE_LIMIT it
    // is MACHINE_REFUSED, above that MACHINE_MEMORY_FULL.
    return SendName(IOCTL_MACHINE_READ_NAME, storage, path) && ReadStep(IOCTL_MACHINE_READ_FILE, ReadRefusal::BySize);
}

bool CMachineChannel::WriteFile(WORD storage, const std::string& path, const void* data, DWORD size)
{
    if (!SendName(IOCTL_MACHINE_WRITE_NAME, storage, path))
        return false;
    // The name step used the same parameter block for storage and length, so the size must be set
    // after it.
    SetParameters32(size);
    if (!Command(IOCTL_MACHINE_WRITE_FILE))
        return Fail(COMM_IO_FAILED);
    // The reply gives no reason that is used here, so the size decides: 600 bytes refused is
    // MACHINE_REFUSED, 600000 bytes refused is MACHINE_MEMORY_FULL.
    if (m_reply[0] == MACHINE_ANSWER_REFUSED)
        return Fail(size <= MACHINE_SMALL_FILE_LIMIT ? MACHINE_REFUSED : MACHINE_MEMORY_FULL);
    return WriteBulk(size, data) && Complete(FILE_WRITE_CODES);
}

bool CMachineChannel::FileAction(WORD storage, const std::string& path, DWORD action, const tagCompletionCodes& codes)
{
    return SendName(IOCTL_MACHINE_FILE_NAME, storage, path) && Act(action) && Complete(codes);
}

bool CMachineChannel::RenameFile(WORD storage, const std::string& path, const std::string& newName)
{
    return SendName(IOCTL_MACHINE_FILE_NAME, storage, path) && SendNewName(IOCTL_MACHINE_RENAME_FILE, newName)
        && Complete(RENAME_CODES);
}

bool CMachineChannel::FolderAction(WORD storage, const std::string& path, DWORD action, const std::string* name,
                                   const tagCompletionCodes& codes)
{
    if (!SendName(IOCTL_MACHINE_FOLDER_NAME, storage, path))
        return false;
    // A null name marks an action that needs none, such as a delete. Either branch leaves its own
    // failure status, so nothing is set here.
    const bool sent = name ? SendNewName(action, *name) : Act(action);
    return sent && Complete(codes);
}

bool CMachineChannel::WriteData(WORD dataId, const void* data, DWORD size)
{
    // The id travels low byte first: 0x0103 gives the bytes 3, 1, 0, 0.
    SetParameters(BYTE(dataId), BYTE(dataId >> 8), 0);
    if (!Command(IOCTL_MACHINE_DATA_OUT_ID))
        return Fail(COMM_IO_FAILED);
    if (m_reply[0] == MACHINE_ANSWER_REFUSED) {
        // A state that has its own status goes before the guess from the id. Unlike ReadData, a
        // busy machine ends the operation at once.
        const int state = MachineStateToStatus(m_reply[2], m_reply[3]);
        if (state != MACHINE_ERROR)
            return Fail(state);
        // Only the low byte is compared, so 0x0103 counts as 3 and gives MACHINE_MODE_MISMATCH,
        // while 0x0004 gives MACHINE_NAME_REFUSED.
        return Fail(BYTE(dataId) < MACHINE_DATA_MODE_LIMIT ? MACHINE_MODE_MISMATCH : MACHINE_NAME_REFUSED);
    }
    SetParameters32(size);
    if (!Command(IOCTL_MACHINE_DATA_OUT))
        return Fail(COMM_IO_FAILED);
    if (m_reply[0] == MACHINE_ANSWER_REFUSED)
        return Fail(MACHINE_MEMORY_FULL);
    return WriteBulk(size, data) && Complete(DATA_WRITE_CODES);
}

bool CMachineChannel::ReadData(WORD dataId, BYTE* flags)
{
    // First loop: offer the id until it is accepted, repeating only while the machine is busy. The
    // second loop then waits for the data itself.
    for (int attempt = 1;; ++attempt) {
        SetParameters(BYTE(dataId), BYTE(dataId >> 8), 0);
        if (!Command(IOCTL_MACHINE_DATA_IN_ID))
            return Fail(COMM_IO_FAILED);
        // Written for every answer, refusals included, so the caller may find flags set although
        // the read failed. A failed request leaves it as it was.
        if (flags)
            *flags = m_reply[4];
        if (m_reply[0] == MACHINE_ANSWER_ACCEPTED)
            break;
        const int state = MachineStateToStatus(m_reply[2], m_reply[3]);
        if (state == MACHINE_BUSY) {
            // The 20th busy answer fails without another pause, so the wait is at most 19 pauses
            // of 300 ms, 5.7 seconds.
            if (attempt == MACHINE_DATA_BUSY_LIMIT)
                return Fail(MACHINE_BUSY);
            MachinePause();
            continue;
        }
        if (state != MACHINE_ERROR)
            return Fail(state);
        return Fail(BYTE(dataId) < MACHINE_DATA_MODE_LIMIT ? MACHINE_MODE_MISMATCH : MACHINE_NAME_REFUSED);
    }
    for (int poll = 1;; ++poll) {
        m_parameters.fill(0);
        if (!Command(IOCTL_MACHINE_DATA_IN))
            return Fail(COMM_IO_FAILED);
        if (m_reply[0] == MACHINE_ANSWER_ACCEPTED)
            return ReceiveAnnounced();
        // A refusal on polls 1 to 11 counts as "not yet". From poll 12 on, the first refusal ends
        // the read, even if earlier answers were of another kind.
        if (m_reply[0] == MACHINE_ANSWER_REFUSED && poll >= MACHINE_DATA_NOT_READY_POLL)
            return Fail(MACHINE_DATA_NOT_READY);
        if (poll == MACHINE_POLL_LIMIT)
            return Fail(COMM_TIMEOUT);
        MachinePause();
    }
}

bool CMachineChannel::SetMachineStatus(BYTE selector, WORD value)
{
    SetParameters(selector, 0, value);
    // Busy is the one state worth asking again for. Every other state ends the wait with its
    // status, MACHINE_ERROR included when the state has no name.
    const auto judge = [](const CMachineChannel& channel, const void*) {
        const int state = MachineStateToStatus(channel.m_reply[2], channel.m_reply[3]);
        return state == MACHINE_BUSY ? ASK_AGAIN : state;
    };
    if (!AskUntilAccepted(IOCTL_MACHINE_SET_STATUS, judge))
        return false;
    m_status = COMM_OK;
    return true;
}

bool CMachineChannel::RemoteStatus(REMOTE_STATUS* status)
{
    m_parameters.fill(0);
    const bool answered = Command(IOCTL_MACHINE_REMOTE_STATUS);
    // The caller's record is filled on failure too, with 0 and 0xFF, so it never keeps old values.
    if (status)
        *status = answered ? REMOTE_STATUS{m_reply[2], m_reply[0]} : REMOTE_STATUS{0, 0xFF};
    if (!answered)
        return Fail(COMM_IO_FAILED);
    m_status = COMM_OK;
    return true;
}

bool CMachineChannel::SewStart(std::int16_t* x, std::int16_t* y, BYTE* flag)
{
    m_parameters.fill(0);
    if (!Command(IOCTL_MACHINE_SEW_START))
        return Fail(COMM_IO_FAILED);
    platform::ByteReader reply(m_reply);
    if (x)
        *x = reply.readI16At(2);
    if (y)
        *y = reply.readI16At(4);
    if (flag)
        *flag = m_reply[6];
    m_status = COMM_OK;
    return true;
}

bool CMachineChannel::SewingStatus(SEWING_STATUS* status)
{
    SEWING_STATUS record{};
    m_parameters.fill(0);
    bool done = Command(IOCTL_MACHINE_SEWING_STATUS);
    if (!done) {
        record.state = 0xFF;
        m_status = COMM_IO_FAILED;
    } else {
        record.state = m_reply[0];
        record.reply2 = m_reply[2];
        record.reply3 = m_reply[3];
        // Reply bytes 4 to 7 are what is left of the 8-byte reply, so reply4 must not grow beyond
        // four bytes. All copying is done before SewStart, whose request replaces m_reply.
        std::memcpy(record.reply4, m_reply.data() + 4, sizeof record.reply4);
        m_status = COMM_OK;
        // In these two states a second request fetches the start position. If it fails, the method
        // returns false with SewStart's status, but the record still holds the state, with the
        // start fields zero.
        if (record.state == MACHINE_SEWING_STATE_READY || record.state == MACHINE_SEWING_STATE_RESUME)
            done = SewStart(&record.startX, &record.startY, &record.startFlag);
    }
    if (status)
        *status = record;
    return done;
}
