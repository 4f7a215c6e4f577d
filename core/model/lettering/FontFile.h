#pragma once
// A stitch-font file opened for reading parts of it. Only regular files open, and opening never
// blocks, so a FIFO or a device under a font's name is refused at once.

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
    ~CFontFile();

    bool Open(const std::filesystem::path& path);
    bool IsOpen() const { return m_fd >= 0; }

    // Fills out from the file offset on; the number of bytes read, fewer than asked at the
    // end of the file (not an error) or after a read error.
    std::size_t ReadAt(std::uint64_t offset, std::span<BYTE> out) const;

private:
    int m_fd = -1;
};
