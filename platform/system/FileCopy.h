#pragma once
// Copying a file over another, as the transfer dialogs copy designs between folders.

#include <filesystem>

namespace platform {

// The kinds of copy failure the dialogs tell apart, numbered as their reports are ordered.
enum class CopyError {
    None = 0,
    SourceMissing = 2,
    FolderMissing = 3,
    AccessDenied = 5,
    WriteProtected = 19,
    InUse = 32,
    Other = -1,
};

struct CopyResult {
    CopyError kind = CopyError::None;
    int error = 0; // the errno behind it, for the system's text
};

// The kind of an errno met on the source (fromSource) or on the destination.
CopyError copyErrorFromErrno(int error, bool fromSource);

// Copies from over to through a temporary file beside to that is synced and renamed over it;
// on failure the old file stays whole. An existing target without write permission bits is
// refused with EACCES (whoever runs the copy); the copy itself is never read-only (0666 less
// the umask).
CopyResult copyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace platform
