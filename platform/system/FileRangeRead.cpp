/*
 * Holds one descriptor and reads with pread, which takes the offset as an argument and leaves the
 * file position alone, so no read depends on an earlier one.
 */
#include "system/FileRangeRead.h"

#include "system/RegularFile_p.h"

#include <cerrno>
#include <limits>
#include <unistd.h>

namespace platform {

FileRangeReader::~FileRangeReader() { close(); }

void FileRangeReader::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // With -1 stored, a second close or the destructor does nothing.
    m_fd = -1;
}

FileError FileRangeReader::open(const std::filesystem::path& path)
{
    close();
    return openRegularFile(path, m_fd);
}

FileError FileRangeReader::read(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& count) const
{
    count = 0;
    if (m_fd < 0)
        return FileError::Io;
    constexpr std::uint64_t LAST_OFFSET = std::uint64_t(std::numeric_limits<off_t>::max());
    while (count < out.size()) {
        // Comparing by subtraction keeps offset + count from wrapping round, and the sum passed to
        // pread below fits off_t.
        if (offset > LAST_OFFSET || count > LAST_OFFSET - offset)
            break; // beyond any file's end
        const ssize_t got = ::pread(m_fd, out.data() + count, out.size() - count, off_t(offset + count));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fileErrorFromErrno(errno);
        }
        if (got == 0)
            break;
        count += std::size_t(got);
    }
    return FileError::None;
}

} // namespace platform
