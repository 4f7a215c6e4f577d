/*
 * Builds a block of bytes in memory by appending at the end, and lets fixed-size fields in it be
 * overwritten later. Signed and floating-point values become unsigned ones of the same width, then
 * share one loop that cuts them into bytes by shifting, so the result does not depend on the
 * host's byte order. To fill in a size later, note size(), write a placeholder and patch at the
 * noted offset.
 */
#pragma once
// A growable little-endian writer whose earlier bytes can be patched (sizes and offsets that
// are known only after what follows them has been written).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace platform {

class ByteWriter {
public:
    std::size_t size() const { return m_bytes.size(); }
    // A view into the buffer: a later write may move the storage and leave the span dangling.
    std::span<const std::uint8_t> data() const { return m_bytes; }
    // Hands the buffer over without copying and leaves the writer empty.
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }
    void reserve(std::size_t capacity) { m_bytes.reserve(capacity); }

    void writeU8(std::uint8_t v) { m_bytes.push_back(v); }
    void writeI8(std::int8_t v) { m_bytes.push_back(std::uint8_t(v)); }
    void writeU16(std::uint16_t v) { append(v); }
    void writeI16(std::int16_t v) { append(std::uint16_t(v)); }
    void writeU32(std::uint32_t v) { append(v); }
    void writeI32(std::int32_t v) { append(std::uint32_t(v)); }
    void writeU64(std::uint64_t v) { append(v); }
    void writeF64(double v) { append(std::bit_cast<std::uint64_t>(v)); }
    // The bytes must not come from this writer's own buffer, since growing it would invalidate
    // them.
    void writeBytes(std::span<const std::uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void writeZeros(std::size_t count) { m_bytes.resize(m_bytes.size() + count, 0); }

    // Overwrite bytes already written; false (and nothing written) past the end.
    bool patchU8(std::size_t offset, std::uint8_t v) { return patch(offset, v); }
    bool patchU16(std::size_t offset, std::uint16_t v) { return patch(offset, v); }
    bool patchI16(std::size_t offset, std::int16_t v) { return patch(offset, std::uint16_t(v)); }
    bool patchU32(std::size_t offset, std::uint32_t v) { return patch(offset, v); }
    bool patchI32(std::size_t offset, std::int32_t v) { return patch(offset, std::uint32_t(v)); }

private:
    template <typename T>
    void append(T v)
    {
        // Lowest byte first: 0x1234 is stored as 0x34, 0x12.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            m_bytes.push_back(std::uint8_t(v >> (8 * i)));
    }

    template <typename T>
    bool patch(std::size_t offset, T v)
    {
        // Subtracts instead of adding, so a huge offset cannot wrap around. With 10 bytes written,
        // a 32-bit patch fits at offset 6 but not at 8, where only 2 remain.
        if (offset > m_bytes.size() || sizeof(T) > m_bytes.size() - offset)
            return false;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            m_bytes[offset + i] = std::uint8_t(v >> (8 * i));
        return true;
    }

    std::vector<std::uint8_t> m_bytes;
};

} // namespace platform
