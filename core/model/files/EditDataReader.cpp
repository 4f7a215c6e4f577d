/*
 * Parses an edit-data block in two passes over the container's entries: first the fixed-size
 * records, then the raw bytes whose lengths those records gave. The byte sum is checked last, and
 * a malformed block or a failed allocation throws away what was filled in.
 */
#include "model/files/EditDataReader.h"

#include "model/files/EditDataBlock.h"
#include "model/files/EmbFile.h"

#include <new>

namespace {

// The stored fields of a record, kind to position flag; padding follows.
constexpr std::uint32_t RECORD_FIELDS_SIZE = 33;

bool ReadRecords(platform::ByteReader& in, CEmbFile& file)
{
    const std::uint32_t flags = in.readU32();
    const std::uint32_t count = in.readU32();
    const std::uint32_t recordSize = in.readU32();
    const std::uint32_t byteSum = in.readU32();
    if (!in.ok() || flags >= EDIT_FLAGS_LIMIT || count < 1 || count > INT32_MAX || recordSize < EDIT_RECORD_SIZE)
        return false;
    // The product is taken in 64 bits so that a huge count cannot wrap and slip past the check.
    if (std::uint64_t(count) * recordSize > in.remaining() || !file.AllocEditData(int(count)))
        return false;
    for (CEmbEditData& entry : file.EditEntries()) {
        entry.m_kind = in.readI32();
        entry.m_rawSize = in.readU32();
        entry.m_x = in.readI32();
        entry.m_y = in.readI32();
        entry.m_scale = in.readI32();
        entry.m_angle = in.readI32();
        entry.m_flipH = in.readI32();
        entry.m_flipV = in.readI32();
        entry.m_positionFlag = in.readU8();
        // Records may be longer than the known fields: a size of 36 skips 3 bytes, a size of 40
        // skips 7.
        in.skip(recordSize - RECORD_FIELDS_SIZE);
    }
    std::uint32_t sum = 0;
    for (CEmbEditData& entry : file.EditEntries()) {
        if (!in.ok() || entry.m_rawSize > in.remaining())
            return false;
        const auto raw = in.readBytes(entry.m_rawSize);
        entry.m_raw.assign(raw.begin(), raw.end());
        for (const std::uint8_t b : raw)
            sum += b;
    }
    // The sum wraps at 32 bits, as the writer's does.
    if (!in.ok() || sum != byteSum)
        return false;
    // Set only now, so EditData() shows no entries until the whole block has passed.
    file.SetEditCount(int(count));
    return true;
}

} // namespace

bool ReadEditDataBlock(platform::ByteReader& in, CEmbFile& file)
{
    file.SetEditCount(0);
    bool read = false;
    try {
        read = ReadRecords(in, file);
    } catch (const std::bad_alloc&) {
    }
    if (!read) {
        file.AllocEditData(0);
        file.SetEditCount(0);
    }
    return read;
}
