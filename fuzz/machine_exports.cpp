// The link library's exports against a device that answers whatever the input says: reply
// bytes, announced lengths, short, failed and partial transfers. Whatever it answers, every
// export must end (the clock is virtual), stay inside its buffers and return one of its codes.
//
// Input: 1 byte choosing the export, 1 byte for its arguments, then the device's answers, each
// request taking what it needs from the rest:
//   control: 1 byte (bit 0 clear: the request fails), then 8 reply bytes
//   write:   1 byte (0xFF: fails, else the bytes moved, scaled to the block)
//   read:    1 byte as for a write, then the bytes read
// An input that has run out fails every request.

#include "machinelink/CordhatchExports.h"
#include "system/Clock.h"
#include "system/DeviceInterface.h"
#include "system/Paths.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <stdlib.h>
#include <vector>

namespace {

class Answers {
public:
    void reset(std::span<const std::uint8_t> bytes) { m_bytes = bytes; }
    std::optional<std::uint8_t> next()
    {
        if (m_bytes.empty())
            return std::nullopt;
        const std::uint8_t b = m_bytes.front();
        m_bytes = m_bytes.subspan(1);
        return b;
    }
    std::span<const std::uint8_t> take(std::size_t count)
    {
        const auto part = m_bytes.first(std::min(count, m_bytes.size()));
        m_bytes = m_bytes.subspan(part.size());
        return part;
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

Answers g_answers;

std::optional<std::size_t> Moved(std::size_t asked)
{
    const auto b = g_answers.next();
    if (!b || *b == 0xFF)
        return std::nullopt;
    return *b == 0xFE ? asked : asked * *b / 0xFD;
}

class ScriptedDevice final : public platform::DeviceConnection {
public:
    bool control(std::uint32_t, std::span<const std::uint8_t>, std::span<std::uint8_t> output) override
    {
        const auto b = g_answers.next();
        if (!b || !(*b & 1))
            return false;
        const auto reply = g_answers.take(output.size());
        std::copy(reply.begin(), reply.end(), output.begin());
        return true;
    }
    std::optional<std::size_t> write(std::span<const std::uint8_t> data) override { return Moved(data.size()); }
    std::optional<std::size_t> read(std::span<std::uint8_t> buffer) override
    {
        const auto moved = Moved(buffer.size());
        if (!moved)
            return std::nullopt;
        const auto bytes = g_answers.take(*moved);
        std::copy(bytes.begin(), bytes.end(), buffer.begin());
        return *moved;
    }
};

class ScriptedProvider final : public platform::DeviceProvider {
public:
    std::unique_ptr<platform::DeviceConnection> open(std::string_view, unsigned index) override
    {
        return index < 2 ? std::make_unique<ScriptedDevice>() : nullptr;
    }
};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckCode(int code)
{
    Check((code >= COMM_OK && code <= COMM_NO_DRIVER && code != COMM_PORT_NOT_READY && code != COMM_NOT_CONNECTED
           && code != COMM_CANCELLED && code != COMM_BAD_OP && code != COMM_NO_DRIVER)
          || (code >= MACHINE_ERROR && code <= MACHINE_RESUME_PENDING && code != MACHINE_LINK_BUSY
              && code != MACHINE_OPEN_FAILED));
}

void CheckBlock(int code, void* block, int size)
{
    CheckCode(code);
    if (code != COMM_OK) {
        Check(block == nullptr);
        return;
    }
    Check(block != nullptr && size > 0);
    // Every byte handed out is readable (the sanitizer checks) and the block is ours to free.
    volatile std::uint8_t sum = 0;
    for (int i = 0; i < size; ++i)
        sum = std::uint8_t(sum + static_cast<std::uint8_t*>(block)[i]);
    Check(GlobalHeapFree(&block) == 1 && block == nullptr);
}

char g_folder[] = "/tmp/fuzz-machine-XXXXXX";

void RemoveFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
}

} // namespace

// The lock file of the exports lies in a runtime folder of this run's own.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const auto paths = ::mkdtemp(g_folder) ? platform::Paths::underRoot(g_folder) : std::nullopt;
    if (!paths)
        std::abort();
    std::atexit(RemoveFolder);
    platform::setProcessPaths(*paths);
    static platform::VirtualClock clock;
    static platform::ScopedClock scoped(clock);
    static platform::ScopedDeviceProvider provider(std::make_shared<ScriptedProvider>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t choice = data[0];
    const std::uint8_t argument = data[1];
    g_answers.reset({data + 2, size - 2});

    const HANDLE device = platform::openDevice(GUID_DEVINTERFACE_SEWING_MACHINE, 0);
    const WORD storage = WORD(argument & 3);
    const char16_t* path = (argument & 4) ? u"\\EMB\\rose.pes" : u"\\EMB";
    const std::vector<BYTE> payload(std::size_t(argument) * 7 + 1, 0x42);
    void* block = nullptr;
    int blockSize = 0;
    BYTE value = 0;

    switch (choice % 20) {
    case 0: {
        int state = -1;
        BYTE info[MACHINE_DEVICE_INFO_SIZE];
        const HANDLE found = GetConnectedDevice(info, MACHINE_LOCK_INFINITE, &state, argument & 2);
        Check(found ? state == MACHINE_SCAN_FOUND && info[MACHINE_DEVICE_INFO_ID] == (argument & 2)
                    : state == MACHINE_SCAN_NONE || state == MACHINE_SCAN_OTHER);
        if (found)
            platform::closeDevice(found);
        break;
    }
    case 1:
        CheckCode(GetMachineType(device, nullptr));
        break;
    case 2:
        CheckCode(GetStatus(device, argument, &value));
        break;
    case 3:
        CheckCode(SetStatus(device, argument, argument));
        break;
    case 4:
        CheckBlock(UploadList(device, storage, path, &block, &blockSize), block, blockSize);
        break;
    case 5:
        CheckCode(DownloadFile(device, storage, path, payload.data(), DWORD(payload.size())));
        break;
    case 6:
        CheckBlock(UploadFile(device, storage, path, &block, &blockSize), block, blockSize);
        break;
    case 7:
        CheckCode(EraseFile(device, storage, path));
        break;
    case 8:
        CheckCode(RenameFile(device, storage, path, u"b.pes"));
        break;
    case 9:
        CheckCode(SelectFile(device, storage, path));
        break;
    case 10:
        CheckCode(CreateFolder(device, storage, path, u"new"));
        break;
    case 11:
        CheckCode(RenameFolder(device, storage, path, u"new"));
        break;
    case 12:
        CheckCode(DeleteFolder(device, storage, path));
        break;
    case 13:
        CheckCode(DownloadData(device, argument, payload.data(), DWORD(payload.size())));
        break;
    case 14:
        CheckBlock(UploadData(device, argument, &block, &blockSize, &value), block, blockSize);
        break;
    case 15: {
        REMOTE_STATUS status;
        CheckCode(GetRemoteStatus(device, &status));
        break;
    }
    case 16: {
        SEWING_STATUS status;
        CheckCode(GetSewingStatus(device, &status));
        break;
    }
    default: {
        std::int16_t x = 0, y = 0;
        CheckCode(GetSewStartPosition(device, &x, &y, &value));
        break;
    }
    }
    platform::closeDevice(device);
    return 0;
}
