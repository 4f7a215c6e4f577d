/*
 * Checks the byte writer against the reader: values written in sequence must come back equal and
 * in the same order. Patching may overwrite bytes already written but must never lengthen the
 * buffer.
 */
#include "system/ByteReader.h"
#include "system/ByteWriter.h"

#include <gtest/gtest.h>
#include <vector>

using platform::ByteReader;
using platform::ByteWriter;

TEST(ByteWriter, WritesWhatTheReaderReads)
{
    ByteWriter w;
    w.writeU8(0xAB);
    w.writeI16(-3);
    w.writeU32(0xDEADBEEF);
    w.writeI32(-100000);
    w.writeU64(0x0102030405060708ull);
    w.writeF64(-0.25);
    w.writeZeros(3);
    const std::uint8_t tail[] = {7, 8};
    w.writeBytes(tail);
    EXPECT_EQ(w.size(), 1u + 2 + 4 + 4 + 8 + 8 + 3 + 2);

    ByteReader r(w.data());
    EXPECT_EQ(r.readU8(), 0xAB);
    EXPECT_EQ(r.readI16(), -3);
    EXPECT_EQ(r.readU32(), 0xDEADBEEFu);
    EXPECT_EQ(r.readI32(), -100000);
    EXPECT_EQ(r.readU64(), 0x0102030405060708ull);
    EXPECT_EQ(r.readF64(), -0.25);
    // Reads across two writes: the three zeros and the 7 of the tail, which lands in the highest
    // byte.
    EXPECT_EQ(r.readU32(), 0x07000000u);
    EXPECT_EQ(r.readU8(), 8);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(w.data()[3], 0xEF); // little-endian on the wire
}

TEST(ByteWriter, PatchesEarlierBytesAndRefusesPastTheEnd)
{
    ByteWriter w;
    w.writeU32(0);
    w.writeU16(0x1111);
    EXPECT_TRUE(w.patchU32(0, w.size()));
    EXPECT_TRUE(w.patchU16(3, 0xBBAA)); // straddling two fields
    EXPECT_FALSE(w.patchU32(3, 1));     // would run past the end
    EXPECT_FALSE(w.patchU8(6, 1));
    EXPECT_FALSE(w.patchU16(SIZE_MAX, 1));
    // The first patch stores the size 6, the second puts AA BB at offsets 3 and 4, and the refused
    // ones leave no trace.
    EXPECT_EQ(w.take(), (std::vector<std::uint8_t>{6, 0, 0, 0xAA, 0xBB, 0x11}));
}
