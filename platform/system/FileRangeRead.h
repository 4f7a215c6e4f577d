#pragma once
// Reading parts of a regular file at given offsets, for formats that are read entry by entry
// rather than whole (a stitch font's index and its glyph records).

#include "system/FileError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace platform {

class FileRangeReader {
public:
    FileRangeReader() = default;
    ~FileRangeReader();
    FileRangeReader(const FileRangeReader&) = delete;
    FileRangeReader& operator=(const FileRangeReader&) = delete;

    // Opens the regular file at path (closing a file opened before). Anything but a regular
    // file is refused with NotRegular without blocking: a FIFO or a device under the file's
    // name never hangs the reader.
    FileError open(const std::filesystem::path& path);
    bool isOpen() const { return m_fd >= 0; }
    void close();

    // Fills out with the bytes from offset on; count is the number read. Fewer than asked at the
    // end of the file is not an error, nor is an offset past the end (count 0). On a read error
    // count holds what was read before it. A reader that is not open reads nothing (Io).
    FileError read(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& count) const;

private:
    int m_fd = -1;
};

} // namespace platform
