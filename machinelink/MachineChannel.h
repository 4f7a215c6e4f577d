#pragma once
// The command channel to the machine: one request with a 4-byte parameter block and an 8-byte
// reply, bulk data in 512-byte blocks, and the name, completion and read steps built on them.
// Built on the stack by each export and used for that export only; the device handle belongs
// to the caller.

#include "model/machine/MachineLink.h"
#include "system/DeviceProvider.h"
#include "system/types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// How an operation names the completion values 100..127 that the machine answers.
struct tagCompletionCodes {
    int failure; // every failure value the rows below leave, and any answer of 128 or more
    int value102; // 0 when 102 is an ordinary failure
    bool machineConditions; // 103..109 name the machine's condition (carriage, plates, needle ...)
};

class CMachineChannel {
public:
    CMachineChannel() = default;
    CMachineChannel(const CMachineChannel&) = delete;
    CMachineChannel& operator=(const CMachineChannel&) = delete;

    // Takes the device; false (status COMM_PORT_NOT_READY) for a null or unknown handle, whose
    // first request then fails.
    bool Attach(HANDLE device);
    int Status() const { return m_status; }

    // ---- Steps ----
    bool Command(DWORD code);
    // Reply byte 0 of IOCTL_MACHINE_GET_STATUS, or 0xFF when the request fails.
    BYTE QueryStatus(BYTE selector);
    bool WriteBulk(DWORD size, const void* data);
    // Reads into a fresh receive buffer of exactly size bytes.
    bool ReadBulk(DWORD size);
    // The 8-bit form of a path or name in the ANSI code page: 1 to 0xFFFE bytes, else nothing
    // with status COMM_BAD_NAME.
    std::optional<std::string> ConvertName(const char16_t* text);
    bool SendName(DWORD nameCode, WORD storage, const std::string& path);
    bool SendNewName(DWORD code, const std::string& name);
    bool Identify(BYTE expectedId, BYTE* info);

    // ---- Operations (each ends with the status set) ----
    bool ListFolder(WORD storage, const std::string& path);
    bool WriteFile(WORD storage, const std::string& path, const void* data, DWORD size);
    bool ReadFile(WORD storage, const std::string& path);
    bool FileAction(WORD storage, const std::string& path, DWORD action, const tagCompletionCodes& codes);
    bool RenameFile(WORD storage, const std::string& path, const std::string& newName);
    bool FolderAction(WORD storage, const std::string& path, DWORD action, const std::string* name,
                      const tagCompletionCodes& codes);
    bool WriteData(WORD dataId, const void* data, DWORD size);
    bool ReadData(WORD dataId, BYTE* flags);
    bool SetMachineStatus(BYTE selector, WORD value);
    bool RemoteStatus(REMOTE_STATUS* status);
    bool SewingStatus(SEWING_STATUS* status);
    bool SewStart(std::int16_t* x, std::int16_t* y, BYTE* flag);

    // What the last read step received.
    std::span<const BYTE> Received() const { return m_receive; }

    static const tagCompletionCodes FILE_WRITE_CODES;
    static const tagCompletionCodes ERASE_CODES;
    static const tagCompletionCodes RENAME_CODES;
    static const tagCompletionCodes SELECT_CODES;
    static const tagCompletionCodes CREATE_FOLDER_CODES;
    static const tagCompletionCodes DATA_WRITE_CODES;

private:
    enum class ReadRefusal { Refused, BySize };

    bool Fail(int status);
    void Reset();
    void SetParameters(BYTE b0, BYTE b1, WORD high);
    void SetParameters32(std::uint32_t value);
    std::uint32_t ReplyLength() const;
    std::optional<BYTE> WaitProgress();
    bool Complete(const tagCompletionCodes& codes);
    bool Act(DWORD code);
    bool ReadStep(DWORD code, ReadRefusal refusal);
    // What an answer other than "accepted" means: ASK_AGAIN, or the status to fail with.
    using AnswerJudge = int (*)(const CMachineChannel& channel, const void* context);
    static constexpr int ASK_AGAIN = 0;
    // Sends the request with the parameter block as set until the machine accepts it (true), the
    // request fails (COMM_IO_FAILED), judge returns a status, or MACHINE_POLL_LIMIT answers said
    // "ask again" (COMM_TIMEOUT); pauses between requests.
    bool AskUntilAccepted(DWORD code, AnswerJudge judge, const void* context = nullptr);
    bool ReceiveAnnounced();

    std::shared_ptr<platform::DeviceConnection> m_device;
    std::array<BYTE, MACHINE_PARAMETER_SIZE> m_parameters{};
    std::array<BYTE, MACHINE_REPLY_SIZE> m_reply{};
    std::vector<BYTE> m_receive;
    int m_status = COMM_PORT_NOT_READY;
};
