/*
 * Opens a path without blocking, examines the descriptor and hands it over only when it is a
 * regular file. Checking the descriptor instead of the path means the file examined is the one
 * later read.
 */
#include "system/RegularFile_p.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A regular file, switched to blocking reads; anything else is NotRegular.
FileError checkRegular(int fd, std::uint64_t* size)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return fileErrorFromErrno(errno);
    if (!S_ISREG(st.st_mode))
        return FileError::NotRegular;
    // The flags are read first so that only O_NONBLOCK is cleared.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fileErrorFromErrno(errno);
    if (size)
        *size = std::uint64_t(st.st_size);
    return FileError::None;
}

} // namespace

FileError openRegularFile(const std::filesystem::path& path, int& fd, std::uint64_t* size)
{
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fileErrorFromErrno(errno);
    const FileError error = checkRegular(fd, size);
    // errno has already been turned into error, so close cannot disturb it.
    if (error != FileError::None) {
        ::close(fd);
        fd = -1;
    }
    return error;
}

} // namespace platform
