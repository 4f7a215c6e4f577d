#include "system/FileRead.h"

#include "system/FileDescriptor_p.h"

#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Bytes asked of one read once the size that fstat gave has been read.
constexpr std::size_t READ_CHUNK = 64 * 1024;

// Reads to the end of the file, at most maxSize bytes; one byte more is TooLarge.
FileError readToEnd(int fd, std::uint64_t maxSize, std::uint64_t expected, std::vector<std::uint8_t>& bytes)
{
    std::size_t filled = 0;
    bytes.resize(std::size_t(expected));
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > maxSize)
                return FileError::TooLarge;
            const std::uint64_t room = maxSize - bytes.size() + 1; // one past the cap shows growth
            bytes.resize(bytes.size() + std::size_t(room < READ_CHUNK ? room : READ_CHUNK));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fileErrorFromErrno(errno);
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    if (filled > maxSize)
        return FileError::TooLarge;
    bytes.resize(filled);
    return FileError::None;
}

FileError readOpened(int fd, std::uint64_t maxSize, std::vector<std::uint8_t>& bytes)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fileErrorFromErrno(errno);
    if (!S_ISREG(st.st_mode))
        return FileError::NotRegular;
    // Opened without blocking so that a FIFO could be refused; a regular file reads normally.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fileErrorFromErrno(errno);
    const std::uint64_t size = std::uint64_t(st.st_size);
    if (size > maxSize)
        return FileError::TooLarge;
    try {
        return readToEnd(fd, maxSize, size, bytes);
    } catch (const std::bad_alloc&) {
        return FileError::OutOfMemory;
    }
}

} // namespace

FileError readWholeFile(const std::filesystem::path& path, std::uint64_t maxSize, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return fileErrorFromErrno(errno);
    const FileError error = readOpened(fd.get(), maxSize, bytes);
    if (error != FileError::None) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return error;
}

} // namespace platform
