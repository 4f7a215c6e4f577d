/*
 * Stores the custom threads of a design's layers as a count and records, each with the layer's
 * index because plain layers have no record. The size function also supplies the writer's count,
 * so a directory entry sized by it agrees with the block. Reading checks the bytes left before it
 * takes them, which lets a caller carry on after a damaged block.
 */
#include "model/files/ThreadInfoBlock.h"

#include <algorithm>
#include <cstring>

tagColorData ReadColorData(platform::ByteReader& in)
{
    tagColorData c;
    c.red = in.readU8();
    c.green = in.readU8();
    c.blue = in.readU8();
    c.makerId = in.readU8();
    c.number = in.readI32();
    const auto name = in.readBytes(COLOR_NAME_SIZE);
    if (name.size() == COLOR_NAME_SIZE)
        std::memcpy(c.name, name.data(), COLOR_NAME_SIZE);
    return c;
}

void WriteColorData(platform::ByteWriter& out, const tagColorData& c)
{
    out.writeU8(c.red);
    out.writeU8(c.green);
    out.writeU8(c.blue);
    out.writeU8(c.makerId);
    out.writeI32(c.number);
    out.writeBytes({reinterpret_cast<const std::uint8_t*>(c.name), COLOR_NAME_SIZE});
}

std::uint64_t ThreadInfoBlockSize(std::span<const CLayerInfo> layers)
{
    const auto custom = std::count_if(layers.begin(), layers.end(), [](const CLayerInfo& l) { return l.m_custom; });
    // No custom thread gives 4 bytes, two give 92.
    return 4 + THREAD_RECORD_SIZE * std::uint64_t(custom);
}

void WriteThreadInfoBlock(platform::ByteWriter& out, std::span<const CLayerInfo> layers)
{
    // Turns the size back into the count: (92 - 4) / 44 = 2.
    out.writeI32(std::int32_t((ThreadInfoBlockSize(layers) - 4) / THREAD_RECORD_SIZE));
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (!layers[i].m_custom)
            continue;
        out.writeI32(std::int32_t(i));
        WriteColorData(out, layers[i].m_customThread);
    }
}

bool ReadThreadInfoBlock(platform::ByteReader& in, std::span<CLayerInfo> layers, const tagReaderProfile& profile)
{
    if (in.remaining() < 4)
        return false;
    const std::int32_t count = in.readI32();
    if (count < 0)
        return false;
    // The count is untrusted: each record is checked against what remains before it is read.
    for (std::int32_t i = 0; i < count; ++i) {
        // Tested before the read so that a short record leaves the reader usable; svp goes on to
        // read its signature from here.
        if (in.remaining() < THREAD_RECORD_SIZE)
            return false;
        const std::int32_t index = in.readI32();
        const tagColorData thread = ReadColorData(in);
        // The whole record is consumed before the index is judged, so the next one starts in the
        // right place. When an index repeats, the later thread replaces the earlier.
        if (index < 0 || std::size_t(index) >= layers.size())
            continue;
        layers[std::size_t(index)].m_custom = true;
        layers[std::size_t(index)].m_customThread = profile.ReadThread(thread);
    }
    return true;
}
