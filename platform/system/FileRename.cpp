/*
 * Renames through the kernel's own refusal to replace, and falls back to a hard link and an unlink
 * where that is not supported.
 */
#include "system/FileRename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileError renameByLink(const std::filesystem::path& from, const std::filesystem::path& to)
{
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0)
        return fileErrorFromErrno(errno);
    // The lstat above does not follow links, so a link to a folder takes the hard link path as a
    // file does.
    if (S_ISDIR(st.st_mode)) {
        if (::lstat(to.c_str(), &st) == 0) {
            // The lstat succeeded and set no errno, so the cause is stored by hand for the caller.
            errno = EEXIST;
            return FileError::Exists;
        }
        return ::rename(from.c_str(), to.c_str()) == 0 ? FileError::None : fileErrorFromErrno(errno);
    }
    if (::link(from.c_str(), to.c_str()) != 0)
        return fileErrorFromErrno(errno);
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        return fileErrorFromErrno(error);
    }
    return FileError::None;
}

FileError renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return FileError::None;
    // The file system answers EINVAL when it lacks the flag, and the kernel ENOSYS when it lacks
    // the call.
    if (errno == EINVAL || errno == ENOSYS)
        return renameByLink(from, to);
    return fileErrorFromErrno(errno);
}

} // namespace platform
