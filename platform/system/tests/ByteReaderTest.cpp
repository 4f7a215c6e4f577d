/*
 * Checks a reader that takes little-endian values from a byte span, either at a moving position or
 * at a given offset. The offset reads leave the position alone. The first read that does not fit
 * yields zero or an empty span and puts the reader in a failed state, which makes later reads fail
 * as well.
 */
#include "system/ByteReader.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using platform::ByteReader;

namespace {
const std::uint8_t SAMPLE[] = {0x01, 0xFE, 0xFF, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xAA};
}

TEST(ByteReader, ReadsLittleEndianAtThePositionAndAtOffsets)
{
    ByteReader r(SAMPLE);
    EXPECT_EQ(r.readU8(), 0x01);
    EXPECT_EQ(r.readI8(), -2);
    // Bytes 2 and 3 are FF 34, low byte first, hence 0x34FF.
    EXPECT_EQ(r.readI16(), 0x34FF); // unaligned
    EXPECT_EQ(r.position(), 4u);
    EXPECT_EQ(r.readU32At(5), 0x12345678u);
    EXPECT_EQ(r.readI16At(1), -2);
    EXPECT_EQ(r.readU16At(3), 0x1234);
    EXPECT_EQ(r.position(), 4u);
    EXPECT_EQ(r.readU8(), 0x12);
    // Starts at offset 5 and takes 78 56 34 12, which leaves just the final 0xAA.
    EXPECT_EQ(r.readI32(), 0x12345678);
    EXPECT_EQ(r.remaining(), 1u);
    EXPECT_TRUE(r.ok());
}

TEST(ByteReader, SixtyFourBitValuesAndDoubles)
{
    const std::uint8_t bytes[] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};
    ByteReader r(bytes);
    // The first eight bytes form 0x3FF8000000000000, the IEEE 754 pattern of 1.5.
    EXPECT_EQ(r.readF64(), 1.5);
    EXPECT_EQ(r.readU64(), 0x0123456789ABCDEFull);
    EXPECT_EQ(r.readF64At(0), 1.5);
    EXPECT_TRUE(r.atEnd());
}

TEST(ByteReader, ReadOverTheEndReadsNothingAndSticks)
{
    ByteReader r(SAMPLE);
    ASSERT_TRUE(r.seek(8));
    // Two bytes are left at offset 8 and four are wanted; the position stays where it was.
    EXPECT_EQ(r.readU32(), 0u);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.position(), 8u);
    // Later reads that would fit still fail: the fields read so far cannot be trusted.
    EXPECT_EQ(r.readU8(), 0u);
    EXPECT_EQ(r.readU8At(0), 0u);
    EXPECT_FALSE(r.skip(0));
}

TEST(ByteReader, ExactFitSucceeds)
{
    ByteReader r(SAMPLE);
    EXPECT_EQ(r.readU16At(8), 0xAA12);
    // The offset read before this did not move the position, so all ten bytes are still to come.
    EXPECT_EQ(r.readBytes(10).size(), 10u);
    EXPECT_TRUE(r.atEnd());
    // The end itself is a valid position; one further is refused, as the next test shows.
    EXPECT_TRUE(r.seek(10));
    EXPECT_TRUE(r.ok());
}

TEST(ByteReader, HugeOffsetsAndCountsDoNotWrapAround)
{
    // A bounds check that adds would wrap here: MAX - 1 plus 4 bytes gives 2, which looks in
    // range.
    constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        const char* name;
        bool (*read)(ByteReader&);
    } const cases[] = {
        {"u32 at max-1", [](ByteReader& r) { return r.readU32At(MAX - 1) == 0; }},
        {"u16 at size", [](ByteReader& r) { return r.readU16At(sizeof SAMPLE) == 0; }},
        {"u8 at size", [](ByteReader& r) { return r.readU8At(sizeof SAMPLE) == 0; }},
        {"skip max", [](ByteReader& r) { return !r.skip(MAX); }},
        {"skip max-1", [](ByteReader& r) { return !r.skip(MAX - 1); }},
        {"seek past end", [](ByteReader& r) { return !r.seek(sizeof SAMPLE + 1); }},
        {"bytes at 1, count max", [](ByteReader& r) { return r.bytesAt(1, MAX).empty(); }},
        {"bytes count max", [](ByteReader& r) { return r.readBytes(MAX).empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader r(SAMPLE);
        // From position 2, skipping MAX would wrap to 1 and skipping MAX - 1 to 0.
        r.skip(2);
        EXPECT_TRUE(c.read(r));
        EXPECT_TRUE(r.failed());
        EXPECT_EQ(r.position(), 2u);
    }
}

TEST(ByteReader, EmptyInputFailsEveryRead)
{
    ByteReader r({});
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.readU8(), 0u);
    EXPECT_TRUE(r.failed());
}
