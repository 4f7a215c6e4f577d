/*
 * Serves range reads from a file or from bytes in memory.
 */
#include "stx/StxSource.h"

#include <algorithm>

bool CStxFileSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& count) const
{
    return m_file.read(offset, out, count) == platform::FileError::None;
}

bool CStxMemorySource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& count) const
{
    count = 0;
    // Reading at or past the end gives no bytes and no error; returning here also keeps the
    // subtraction below from wrapping.
    if (offset >= m_bytes.size())
        return true;
    count = std::min<std::size_t>(out.size(), m_bytes.size() - std::size_t(offset));
    std::copy_n(m_bytes.begin() + std::ptrdiff_t(offset), count, out.begin());
    return true;
}
