#pragma once
// A stitch-font file opened for reading parts of it: its index and its glyph records. Only
// regular files open, and opening never blocks, so a FIFO or a device under a font's name is
// refused at once.

#include "system/FileRangeRead.h"
#include "system/types.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

class CFontFile {
public:
    CFontFile() = default;
    CFontFile(const CFontFile&) = delete;
    CFontFile& operator=(const CFontFile&) = delete;

    // False when a file is open already or path names no regular file that can be read.
    bool Open(const std::filesystem::path& path);
    bool IsOpen() const { return m_file.isOpen(); }

    // Fills out from the file offset on; the number of bytes read, fewer than asked at the
    // end of the file (not an error) or after a read error.
    std::size_t ReadAt(std::uint64_t offset, std::span<BYTE> out) const;

private:
    platform::FileRangeReader m_file;
};
