/*
 * Gives access to a font file by offset; ReadAt drops the reader's error and leaves only the
 * count.
 */
#include "model/lettering/FontFile.h"

bool CFontFile::Open(const std::filesystem::path& path)
{
    return !m_file.isOpen() && m_file.open(path) == platform::FileError::None;
}

std::size_t CFontFile::ReadAt(std::uint64_t offset, std::span<BYTE> out) const
{
    std::size_t count = 0;
    m_file.read(offset, out, count);
    return count;
}
