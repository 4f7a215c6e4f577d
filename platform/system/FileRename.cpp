#include "system/FileRename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// For file systems without RENAME_NOREPLACE: a hard link cannot replace a name, so linking the
// file under its new name and dropping the old one is a rename that refuses a taken name.
// Folders cannot be linked; for them the check before the rename is the best there is.
FileError renameByLink(const std::filesystem::path& from, const std::filesystem::path& to)
{
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0)
        return fileErrorFromErrno(errno);
    if (S_ISDIR(st.st_mode)) {
        if (::lstat(to.c_str(), &st) == 0)
            return FileError::Exists;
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

} // namespace

FileError renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return FileError::None;
    if (errno == EINVAL || errno == ENOSYS)
        return renameByLink(from, to);
    return fileErrorFromErrno(errno);
}

} // namespace platform
