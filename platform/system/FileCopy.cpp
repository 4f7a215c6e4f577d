/*
 * Copies a regular file by streaming it in 64 KiB pieces into the temporary file that
 * replaceThrough provides, and reports an errno together with its kind. The source is opened
 * before the target is looked at, so a missing source is reported ahead of a read-only target.
 */
#include "system/FileCopy.h"

#include "system/FileDescriptor_p.h"
#include "system/FileReplace_p.h"
#include "system/RegularFile_p.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Success passes through here too: error 0 gives the kind None.
CopyResult failure(int error, bool fromSource) { return {copyErrorFromErrno(error, fromSource), error}; }

int copyBytes(int from, int to)
{
    std::array<std::uint8_t, 64 * 1024> buffer {};
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        if (const int error = writeAllBytes(to, buffer.data(), std::size_t(got)))
            return error;
    }
}

} // namespace

CopyError copyErrorFromErrno(int error, bool fromSource)
{
    switch (error) {
    case 0: return CopyError::None;
    case EACCES:
    case EPERM: return CopyError::AccessDenied;
    case ENOENT:
    // A destination file need not exist beforehand, so on that side these errors point to its
    // folder.
    case ENOTDIR: return fromSource ? CopyError::SourceMissing : CopyError::FolderMissing;
    case EROFS: return CopyError::WriteProtected;
    case EBUSY:
    case ETXTBSY: return CopyError::InUse;
    default: return CopyError::Other;
    }
}

CopyResult copyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    int fd = -1;
    if (const FileError opened = openRegularFile(from, fd); opened != FileError::None)
        return failure(opened == FileError::NotRegular ? EISDIR : errno, true);
    const FileDescriptor source(fd);
    struct stat target {};
    // A rename needs write permission on the folder and not on the file, so it would replace a
    // read-only target; hence the test of the bits. Mode 0444 is refused, 0644 goes on.
    if (::stat(to.c_str(), &target) == 0 && S_ISREG(target.st_mode) && (target.st_mode & 0222) == 0)
        return failure(EACCES, false);
    return failure(replaceThrough(to, false, [&source](int out) { return copyBytes(source.get(), out); }), false);
}

} // namespace platform
