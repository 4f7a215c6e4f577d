/*
 * Adapts a file reader or a block of bytes to CStxFile::Source, so that one parser serves both.
 */
#pragma once
// The two sources a stitch pattern is read from.

#include "stx/StxFile.h"
#include "system/FileRangeRead.h"

class CStxFileSource final : public CStxFile::Source {
public:
    explicit CStxFileSource(const platform::FileRangeReader& file) : m_file(file) {}
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& count) const override;

private:
    // Held by reference: the reader must outlive this source.
    const platform::FileRangeReader& m_file;
};

class CStxMemorySource final : public CStxFile::Source {
public:
    explicit CStxMemorySource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& count) const override;

private:
    // Not a copy: the bytes must stay alive while this is used.
    std::span<const std::uint8_t> m_bytes;
};
