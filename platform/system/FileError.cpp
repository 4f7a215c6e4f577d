/*
 * Folds errno values into the few kinds that callers tell apart, with Io for a value not listed,
 * and fetches the system's text for an errno.
 */
#include "system/FileError.h"

#include "system/Utf16.h"

#include <cerrno>
#include <cstring>

namespace platform {

FileError fileErrorFromErrno(int error)
{
    switch (error) {
    case 0:
        return FileError::None;
    // A name too long or a loop of links cannot lead to a file either, so both count as not found.
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return FileError::AccessDenied;
    case EISDIR:
    // Opening a socket by its path gives ENXIO.
    case ENXIO:
    case ENODEV:
        return FileError::NotRegular;
    case EFBIG:
    case EOVERFLOW:
        return FileError::TooLarge;
    case EEXIST:
    case ENOTEMPTY:
        return FileError::Exists;
    case ENOSPC:
    case EDQUOT:
        return FileError::NoSpace;
    case ENOMEM:
        return FileError::OutOfMemory;
    default:
        return FileError::Io;
    }
}

std::u16string errorText(int error)
{
    char buffer[256];
    // The GNU form: the text may be a static string rather than the buffer.
    return utf8ToUtf16(::strerror_r(error, buffer, sizeof buffer));
}

} // namespace platform
