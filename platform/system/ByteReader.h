#pragma once
// A bounded little-endian reader over bytes from outside.
//
// Every read is checked against the bytes that remain. A read that does not fit reads nothing,
// returns 0 (or an empty span) and marks the reader failed; once failed, every later read fails
// too, so a format reader reads a block of fields and checks ok() once before it uses any of
// them. Offsets and counts are 64-bit so that sums of untrusted fields can be passed unchecked.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool ok() const { return !m_failed; }
    bool failed() const { return m_failed; }
    std::size_t size() const { return m_bytes.size(); }
    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_bytes.size() - m_position; }
    bool atEnd() const { return m_position == m_bytes.size(); }

    std::uint8_t readU8() { return advance<std::uint8_t>(); }
    std::int8_t readI8() { return std::int8_t(advance<std::uint8_t>()); }
    std::uint16_t readU16() { return advance<std::uint16_t>(); }
    std::int16_t readI16() { return std::int16_t(advance<std::uint16_t>()); }
    std::uint32_t readU32() { return advance<std::uint32_t>(); }
    std::int32_t readI32() { return std::int32_t(advance<std::uint32_t>()); }
    std::uint64_t readU64() { return advance<std::uint64_t>(); }
    double readF64() { return std::bit_cast<double>(advance<std::uint64_t>()); }

    // The next count bytes, consumed; empty when fewer remain.
    std::span<const std::uint8_t> readBytes(std::uint64_t count)
    {
        const auto view = bytesAt(m_position, count);
        if (ok())
            m_position += view.size();
        return view;
    }

    bool skip(std::uint64_t count)
    {
        if (!fits(m_position, count))
            return false;
        m_position += std::size_t(count);
        return true;
    }
    bool seek(std::uint64_t offset)
    {
        if (!fits(offset, 0))
            return false;
        m_position = std::size_t(offset);
        return true;
    }

    // Reads at an absolute offset; the position stays where it is.
    std::uint8_t readU8At(std::uint64_t offset) { return at<std::uint8_t>(offset); }
    std::int8_t readI8At(std::uint64_t offset) { return std::int8_t(at<std::uint8_t>(offset)); }
    std::uint16_t readU16At(std::uint64_t offset) { return at<std::uint16_t>(offset); }
    std::int16_t readI16At(std::uint64_t offset) { return std::int16_t(at<std::uint16_t>(offset)); }
    std::uint32_t readU32At(std::uint64_t offset) { return at<std::uint32_t>(offset); }
    std::int32_t readI32At(std::uint64_t offset) { return std::int32_t(at<std::uint32_t>(offset)); }
    std::uint64_t readU64At(std::uint64_t offset) { return at<std::uint64_t>(offset); }
    double readF64At(std::uint64_t offset) { return std::bit_cast<double>(at<std::uint64_t>(offset)); }

    std::span<const std::uint8_t> bytesAt(std::uint64_t offset, std::uint64_t count)
    {
        if (!fits(offset, count))
            return {};
        return m_bytes.subspan(std::size_t(offset), std::size_t(count));
    }

private:
    // Whether [offset, offset + count) lies inside the bytes; marks the reader failed if not.
    bool fits(std::uint64_t offset, std::uint64_t count)
    {
        if (m_failed || offset > m_bytes.size() || count > m_bytes.size() - offset) {
            m_failed = true;
            return false;
        }
        return true;
    }

    template <typename T>
    T at(std::uint64_t offset)
    {
        if (!fits(offset, sizeof(T)))
            return 0;
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= T(T(m_bytes[std::size_t(offset) + i]) << (8 * i));
        return value;
    }

    template <typename T>
    T advance()
    {
        const T value = at<T>(m_position);
        if (ok())
            m_position += sizeof(T);
        return value;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    bool m_failed = false;
};

} // namespace platform
