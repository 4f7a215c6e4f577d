/*
 * Reads a file into one vector, sized at first by what openRegularFile reported and then grown
 * until a read returns nothing. The reported size is just a start, since the file may grow or
 * shrink meanwhile. The inner functions may leave partial bytes behind on an error; readWholeFile
 * clears them.
 */
#include "system/FileRead.h"

#include "system/FileDescriptor_p.h"
#include "system/RegularFile_p.h"

#include <cerrno>
#include <new>
#include <unistd.h>

namespace platform {

namespace {

// Bytes asked of one read once the size that fstat gave has been read.
constexpr std::size_t READ_CHUNK = 64 * 1024;

// Reads to the end of the file, at most maxSize bytes; one byte more is TooLarge.
FileError readToEnd(int fd, std::uint64_t maxSize, std::uint64_t expected, std::vector<std::uint8_t>& bytes)
{
    std::size_t filled = 0;
    bytes.resize(std::size_t(expected));
    for (;;) {
        // A full buffer is enlarged even when the reported size was right, because the end shows
        // only in a read that returns 0.
        if (filled == bytes.size()) {
            if (bytes.size() > maxSize)
                return FileError::TooLarge;
            // With maxSize 100 and 100 bytes held, room is 1: if a byte still arrives the buffer
            // holds 101 and the next pass refuses the file. The test above keeps the subtraction
            // from going below zero.
            const std::uint64_t room = maxSize - bytes.size() + 1; // one past the cap shows growth
            bytes.resize(bytes.size() + std::size_t(room < READ_CHUNK ? room : READ_CHUNK));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fileErrorFromErrno(errno);
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    if (filled > maxSize)
        return FileError::TooLarge;
    // Drops the part that was never filled, also when the file turned out shorter than reported.
    bytes.resize(filled);
    return FileError::None;
}

FileError readRegularFile(const std::filesystem::path& path, std::uint64_t maxSize, std::vector<std::uint8_t>& bytes)
{
    int opened = -1;
    std::uint64_t size = 0;
    if (const FileError error = openRegularFile(path, opened, &size); error != FileError::None)
        return error;
    const FileDescriptor fd(opened);
    if (size > maxSize)
        return FileError::TooLarge;
    try {
        // Growing the vector may throw; the descriptor is closed on that path too.
        return readToEnd(fd.get(), maxSize, size, bytes);
    } catch (const std::bad_alloc&) {
        return FileError::OutOfMemory;
    }
}

} // namespace

FileError readWholeFile(const std::filesystem::path& path, std::uint64_t maxSize, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    const FileError error = readRegularFile(path, maxSize, bytes);
    if (error != FileError::None) {
        bytes.clear();
        // Clearing alone would keep the capacity of a large failed read.
        bytes.shrink_to_fit();
    }
    return error;
}

} // namespace platform
