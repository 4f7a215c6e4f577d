/*
 * Replaces a file by filling a temporary one in the same folder and renaming it over the target.
 * The contents come from a callback that gets the open descriptor and returns 0 or an errno; it
 * must leave the descriptor open, as the sync and the close follow it. The order of fill, sync,
 * close and rename matters: a rename ahead of the sync could leave an incomplete file under the
 * real name after a crash.
 */
#include "system/FileReplace.h"

#include "system/FileDescriptor_p.h"
#include "system/FileReplace_p.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Shared by all threads; relaxed order is enough, since the numbers need only differ.
std::atomic<unsigned> g_temporaryCounter{0};

// A name beside the target that no other writer, in this process or another, picks.
std::filesystem::path temporaryName(const std::filesystem::path& path, unsigned attempt)
{
    // For a.txt in process 1234 the first name is .a.txt.tmp-1234-0-0. The same parent folder
    // keeps the rename within one file system.
    std::string name = ".";
    name += path.filename().string();
    name += ".tmp-";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(g_temporaryCounter.fetch_add(1, std::memory_order_relaxed));
    name += '-';
    name += std::to_string(attempt);
    return path.parent_path() / name;
}

// Everything up to the rename: the temporary file filled, synced and closed.
int fillTemporary(FileDescriptor& fd, const std::filesystem::path& path, bool keepMode,
    const std::function<int(int)>& fill)
{
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        // Checked before fill runs, so nothing is written for a target that is a folder or a
        // device. A failed stat, as for a new file, just skips the mode.
        if (!S_ISREG(old.st_mode))
            return EISDIR;
        // fchmod ignores the umask, so a mode of 0664 carries over in full.
        if (keepMode && ::fchmod(fd.get(), old.st_mode & 07777) != 0)
            return errno;
    }
    if (const int error = fill(fd.get()))
        return error;
    if (::fsync(fd.get()) != 0)
        return errno;
    return fd.close();
}

// The rename is durable only once the folder itself is synced; the replace has happened by
// then, so a failure here is not reported.
void syncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent path, which stands for the current folder.
    const FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

} // namespace

int writeAllBytes(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t done = ::write(fd, bytes, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        // A write may take fewer bytes than offered; the loop goes on with the rest.
        bytes += done;
        size -= std::size_t(done);
    }
    return 0;
}

int replaceThrough(const std::filesystem::path& path, bool keepMode, const std::function<int(int fd)>& fill)
{
    // A path that ends in a slash has no file name to replace.
    if (path.filename().empty())
        return EISDIR;
    constexpr unsigned ATTEMPTS = 16;
    for (unsigned attempt = 0; attempt < ATTEMPTS; ++attempt) {
        const std::filesystem::path temporary = temporaryName(path, attempt);
        // O_EXCL fails on a name that exists, even as a link, so the file written to is a new one.
        FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!fd.valid()) {
            // A leftover of that name costs one attempt; after 16 taken names the result is
            // EEXIST.
            if (errno == EEXIST)
                continue;
            return errno;
        }
        int error = fillTemporary(fd, path, keepMode, fill);
        // The rename runs only after a complete fill; a failure in either removes the temporary
        // file.
        if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
            error = errno;
        if (error != 0) {
            ::unlink(temporary.c_str());
            return error;
        }
        syncFolder(path.parent_path());
        return 0;
    }
    return EEXIST;
}

FileError replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    return fileErrorFromErrno(
        replaceThrough(path, true, [bytes](int fd) { return writeAllBytes(fd, bytes.data(), bytes.size()); }));
}

} // namespace platform
