#include "system/FileReplace.h"

#include "system/FileDescriptor_p.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::atomic<unsigned> g_temporaryCounter{0};

// A name beside the target that no other writer, in this process or another, picks.
std::filesystem::path temporaryName(const std::filesystem::path& path, unsigned attempt)
{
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

FileError writeAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return fileErrorFromErrno(errno);
        }
        bytes = bytes.subspan(std::size_t(done));
    }
    return FileError::None;
}

// Everything up to the rename: the temporary file written, synced and closed.
FileError writeTemporary(FileDescriptor& fd, const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode))
            return FileError::NotRegular;
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0)
            return fileErrorFromErrno(errno);
    }
    if (const FileError error = writeAll(fd.get(), bytes); error != FileError::None)
        return error;
    if (::fsync(fd.get()) != 0)
        return fileErrorFromErrno(errno);
    return fileErrorFromErrno(fd.close());
}

// The rename is durable only once the folder itself is synced; the replace has happened by
// then, so a failure here is not reported.
void syncFolder(const std::filesystem::path& folder)
{
    const FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

} // namespace

FileError replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    if (path.filename().empty())
        return FileError::NotRegular;
    constexpr unsigned ATTEMPTS = 16;
    for (unsigned attempt = 0; attempt < ATTEMPTS; ++attempt) {
        const std::filesystem::path temporary = temporaryName(path, attempt);
        FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (!fd.valid()) {
            if (errno == EEXIST)
                continue;
            return fileErrorFromErrno(errno);
        }
        FileError error = writeTemporary(fd, path, bytes);
        if (error == FileError::None && ::rename(temporary.c_str(), path.c_str()) != 0)
            error = fileErrorFromErrno(errno);
        if (error != FileError::None) {
            ::unlink(temporary.c_str());
            return error;
        }
        syncFolder(path.parent_path());
        return FileError::None;
    }
    return FileError::Exists;
}

} // namespace platform
