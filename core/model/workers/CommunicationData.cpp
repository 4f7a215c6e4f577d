#include "model/workers/CommunicationData.h"

#include "system/FileRead.h"
#include "system/Utf16.h"

#include <filesystem>
#include <new>

namespace {

// The size travels as 32 bits, and 0xFFFFFFFF means a failed size query: anything longer is
// refused rather than cut.
constexpr std::uint64_t MAX_FILE_SIZE = 0xFFFFFFFEu;

} // namespace

bool CCommunicationData::SetData(const BYTE* data, UINT size)
{
    if (!data || size == 0)
        return false;
    try {
        m_data.assign(data, data + size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CCommunicationData::LoadFile(const char16_t* path)
{
    if (!path)
        return false;
    m_data.clear();
    m_data.shrink_to_fit();
    m_name.clear();
    const std::filesystem::path file(platform::utf16ToUtf8(path));
    std::vector<std::uint8_t> bytes;
    if (platform::readWholeFile(file, MAX_FILE_SIZE, bytes) != platform::FileError::None || bytes.empty())
        return false;
    m_data = std::move(bytes);
    m_name = platform::utf8ToUtf16(file.filename().string());
    return true;
}
