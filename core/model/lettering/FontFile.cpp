#include "model/lettering/FontFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFontFile::~CFontFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CFontFile::Open(const std::filesystem::path& path)
{
    if (m_fd >= 0)
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

std::size_t CFontFile::ReadAt(std::uint64_t offset, std::span<BYTE> out) const
{
    if (m_fd < 0)
        return 0;
    std::size_t filled = 0;
    while (filled < out.size()) {
        const std::uint64_t at = offset + filled;
        if (at > std::uint64_t(INT64_MAX))
            break;
        const ssize_t got = ::pread(m_fd, out.data() + filled, out.size() - filled, off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += std::size_t(got);
    }
    return filled;
}
