/*
 * Builds edit data blocks in memory with BuildEditDataBlock and reads them back into a CEmbFile
 * through ReadEditDataBlock. The tests share the two-record fixture of TwoRecords: it is read as
 * it stands, with longer records, from the middle of other bytes, or with fields changed or bytes
 * cut off so that the read must fail. A failed read has to leave the container without edit
 * entries, not merely return false.
 */
#include "model/files/EditDataReader.h"
#include "model/files/EmbFile.h"
#include "testing/DesignWriter.h"

#include <gtest/gtest.h>

using testing_support::BuildEditDataBlock;
using testing_support::EditDataFixture;
using testing_support::tagFixtureEditRecord;

namespace {

EditDataFixture TwoRecords()
{
    EditDataFixture f;
    // Bit 8 is absent although the second record sets flipV. The read test still expects m_flipV
    // to be 1, so the placement must come from the record and not from these flags.
    f.flags = 1 | 2 | 4 | 16;
    tagFixtureEditRecord a;
    a.kind = 0;
    a.x = -120;
    a.y = 345;
    a.scale = 150;
    a.angle = 30;
    a.flipH = 1;
    a.raw = {1, 2, 3, 250};
    tagFixtureEditRecord b;
    b.kind = 1;
    b.flipV = 1;
    b.positionFlag = 1;
    b.raw = {9, 8, 7, 6, 5};
    f.records = {a, b};
    return f;
}

bool Read(std::span<const std::uint8_t> bytes, CEmbFile& file)
{
    // The reader is local, so its final position is lost; tests that check where reading stopped
    // make their own.
    platform::ByteReader in(bytes);
    return ReadEditDataBlock(in, file);
}

} // namespace

TEST(EditDataReader, ReadsEveryRecordWithItsRawBlock)
{
    const std::vector<std::uint8_t> bytes = BuildEditDataBlock(TwoRecords());
    CEmbFile file(EMB_FILE_SVD_PLUS);
    platform::ByteReader in(bytes);
    ASSERT_TRUE(ReadEditDataBlock(in, file));
    EXPECT_TRUE(in.atEnd());
    ASSERT_EQ(file.GetEditCount(), 2);
    const CEmbEditData& a = file.EditData()[0];
    EXPECT_EQ(a.m_kind, EDIT_KIND_STITCH);
    EXPECT_EQ(a.m_rawSize, 4u);
    EXPECT_EQ(a.m_x, -120);
    EXPECT_EQ(a.m_y, 345);
    EXPECT_EQ(a.m_scale, 150);
    EXPECT_EQ(a.m_angle, 30);
    EXPECT_EQ(a.m_flipH, 1);
    EXPECT_EQ(a.m_flipV, 0);
    EXPECT_EQ(a.m_raw, (std::vector<std::uint8_t> {1, 2, 3, 250}));
    const CEmbEditData& b = file.EditData()[1];
    EXPECT_EQ(b.m_kind, EDIT_KIND_LETTER);
    EXPECT_EQ(b.m_flipV, 1);
    EXPECT_EQ(b.m_positionFlag, 1);
    EXPECT_EQ(b.m_raw, (std::vector<std::uint8_t> {9, 8, 7, 6, 5}));
}

TEST(EditDataReader, LongerRecordsCountTheirFirst36Bytes)
{
    EditDataFixture f = TwoRecords();
    // Four bytes more per record than the 36 that are read. A reader that stepped by 36 would take
    // the second record from the wrong place.
    f.recordSize = 40;
    const std::vector<std::uint8_t> bytes = BuildEditDataBlock(f);
    CEmbFile file(EMB_FILE_SVD_PLUS);
    ASSERT_TRUE(Read(bytes, file));
    ASSERT_EQ(file.GetEditCount(), 2);
    EXPECT_EQ(file.EditData()[1].m_kind, EDIT_KIND_LETTER);
    EXPECT_EQ(file.EditData()[1].m_raw.size(), 5u);
}

TEST(EditDataReader, ReadsABlockFromTheMiddleOfOtherBytes)
{
    // An odd start offset leaves the block's fields unaligned, and shows up offsets taken from the
    // buffer's start instead of the block's.
    std::vector<std::uint8_t> bytes(37, 0xEE);
    const std::vector<std::uint8_t> block = BuildEditDataBlock(TwoRecords());
    bytes.insert(bytes.end(), block.begin(), block.end());
    bytes.push_back(0x55);
    CEmbFile file(EMB_FILE_SVD_PLUS);
    platform::ByteReader in(bytes);
    ASSERT_TRUE(in.seek(37));
    ASSERT_TRUE(ReadEditDataBlock(in, file));
    EXPECT_EQ(file.GetEditCount(), 2);
    EXPECT_EQ(in.remaining(), 1u);
}

TEST(EditDataReader, RefusesADamagedBlockWholeBeforeAllocatingForIt)
{
    struct Case {
        const char* name;
        void (*damage)(EditDataFixture&);
        std::size_t cut; // bytes dropped from the end
    };
    // The raw bytes add up to 256 (1+2+3+250) and 35 (9+8+7+6+5), so the right sum is 291 and the
    // stated 292 must be refused.
    const Case cases[] = {
        {"flags of 32", [](EditDataFixture& f) { f.flags = 32; }, 0},
        {"no records", [](EditDataFixture& f) { f.count = 0; }, 0},
        {"record size 35", [](EditDataFixture& f) { f.recordSize = 35; }, 0},
        {"byte sum off by one", [](EditDataFixture& f) { f.byteSum = 256 + 35 + 1; }, 0},
        {"more records than bytes", [](EditDataFixture& f) { f.count = 0xFFFFFFFF; }, 0},
        {"records of 4 GB", [](EditDataFixture& f) { f.recordSize = 0xFFFFFFF0; }, 0},
        {"a raw size past the end", [](EditDataFixture& f) { f.records[1].rawSize = 0xFFFFFFFF; }, 0},
        {"raw sizes that wrap 32 bits",
            [](EditDataFixture& f) {
                // Two sizes of 0x80000000 add up to 2^32, which is 0 in 32 bits; a wider sum is
                // needed to see that they pass the end.
                f.records[0].rawSize = 0x80000000;
                f.records[1].rawSize = 0x80000000;
            },
            0},
        {"a short raw block", [](EditDataFixture&) {}, 1},
        {"a short head", [](EditDataFixture& f) { f.records.clear(); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditDataFixture f = TwoRecords();
        c.damage(f);
        std::vector<std::uint8_t> bytes = BuildEditDataBlock(f);
        bytes.resize(bytes.size() - c.cut);
        CEmbFile file(EMB_FILE_SVD_PLUS);
        // Three entries exist beforehand, so the checks below prove that a failed read clears old
        // edit data.
        ASSERT_TRUE(file.AllocEditData(3));
        file.SetEditCount(3);
        EXPECT_FALSE(Read(bytes, file));
        EXPECT_EQ(file.GetEditCount(), 0);
        EXPECT_TRUE(file.EditEntries().empty());
    }
}
