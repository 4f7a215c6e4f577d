#pragma once
// What went wrong with a file, in the kinds callers tell apart.

#include <string>

namespace platform {

enum class FileError {
    None,
    NotFound, // no such file, or a folder on the way is missing
    AccessDenied, // permissions, a read-only file system
    NotRegular, // a folder, FIFO, device or socket where a file was wanted
    TooLarge, // beyond the caller's size cap or the file system's limit
    Exists, // the new name is taken
    NoSpace, // the disk or the quota is full
    OutOfMemory, // the bytes could not be held in memory
    Io, // anything else
};

// The kind of an errno value.
FileError fileErrorFromErrno(int error);
// The system's text for an errno value, as the error boxes show it.
std::u16string errorText(int error);

} // namespace platform
