/*
 * Replaces one file on a drive and reports a failure as an errno.
 */
#include "write/DriveWrite.h"

#include "system/FileError.h"
#include "system/FileReplace.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

struct tagErrorKind {
    platform::FileError kind;
    int error;
};

// The errno each kind stands for, for the system's text.
constexpr tagErrorKind KIND_ERRORS[] = {
    {platform::FileError::NotFound, ENOENT},
    {platform::FileError::AccessDenied, EACCES},
    {platform::FileError::NotRegular, EISDIR},
    {platform::FileError::TooLarge, EFBIG},
    {platform::FileError::Exists, EEXIST},
    {platform::FileError::NoSpace, ENOSPC},
    {platform::FileError::OutOfMemory, ENOMEM},
    {platform::FileError::Io, EIO},
};

} // namespace

int WriteDriveFile(const std::filesystem::path& path, std::span<const BYTE> bytes)
{
    struct stat st {};
    // The bits themselves are tested: 0444 & 0222 is 0 and is refused, 0644 & 0222 is 0200 and
    // goes on. A missing path or one that is no regular file is left to replaceFile.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0)
        return EACCES;
    const platform::FileError result = platform::replaceFile(path, bytes);
    if (result == platform::FileError::None)
        return 0;
    for (const tagErrorKind& entry : KIND_ERRORS) {
        if (entry.kind == result)
            return entry.error;
    }
    // A kind without an entry still reports a failure, never 0.
    return EIO;
}
