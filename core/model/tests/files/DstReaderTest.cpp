/*
 * Tests how the records of a dst file become the stitch words and layers of a CEmbData. Input is
 * made in two ways: DstOf has the encoder write a list of moves, while DstBytes puts hand-written
 * records behind a blank header, so single bits can be checked without relying on the encoder. The
 * tests read it through CEmbFile::ReadMemory, or through DstError for the error code, and compare
 * words, palette rows and the hoop code. In the expected words 0x0280 stands before the move of a
 * jump, 0x0180 marks a colour change and 0x1080 ends the design.
 */
#include "files/TestDesigns.h"

#include "model/files/DstReader.h"
#include "model/files/EmbFile.h"
#include "model/hoop/HoopGeometry.h"
#include "testing/DstEncoder.h"

#include <gtest/gtest.h>

using files_test::WordsOf;
using testing_support::BuildDst;
using testing_support::DstKind;
using testing_support::tagDstMove;

namespace {

// A list for DstOf has to finish with this, because the reader refuses a file without an end
// record.
constexpr tagDstMove END = {0, 0, DstKind::End};

std::vector<std::uint8_t> DstOf(std::vector<tagDstMove> moves) { return BuildDst(moves); }

std::vector<std::uint8_t> DstBytes(std::vector<std::uint8_t> records)
{
    // The records begin right after the 512 header bytes. A header of spaces is accepted, so the
    // reader depends on none of its fields.
    std::vector<std::uint8_t> bytes(512 + records.size(), ' ');
    std::copy(records.begin(), records.end(), bytes.begin() + 512);
    return bytes;
}

int DstError(const std::vector<std::uint8_t>& bytes)
{
    CEmbFile file(EMB_FILE_DST);
    CEmbData target;
    // Calls ReadDst directly to get at the error code, which is 0 for a file that reads.
    return files_test::ReadError(ReadDst, bytes, file, target);
}

std::vector<int> PaletteOf(const CEmbData& design)
{
    std::vector<int> rows;
    for (const CLayerInfo& layer : design.Layers())
        rows.push_back(layer.m_paletteIndex);
    return rows;
}

} // namespace

// A record takes three bytes, and 0x00 0x00 0xF3 is the end. With no stitch at all the design
// still gets its zero jump and one layer.
TEST(DstReader, TheEndRecordAloneIsALeadingJumpAndTheEnd)
{
    CEmbFile file(EMB_FILE_DST);
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(DstBytes({0x00, 0x00, 0xF3}), design));
    EXPECT_EQ(WordsOf(design), (std::vector<WORD> {0x0280, 0x0000, 0x1080}));
    EXPECT_EQ(PaletteOf(design), std::vector<int> {3});
    EXPECT_EQ(design.GetStatus(), CEmbData::EMB_STATUS_JUMP_START);
    EXPECT_EQ(file.GetHoopCode(), HOOP_CODE_UNKNOWN);
}

// A move is a sum of the weights 1, 3, 9, 27 and 81, with one bit to add a weight and another to
// subtract it. For 0x01, 0x02, 0x04 the x bits give 1 - 3 + 81 = 79. With all the bits set each
// weight cancels itself and the move is 0, while 0xA5, 0xA5, 0x24 sets just the adding bits and
// reaches 121 on both axes.
TEST(DstReader, DecodesEachMoveBitByItsWeight)
{
    struct Case {
        std::uint8_t b0, b1, b2;
        int x, y;
    };
    const Case cases[] = {
        {0x01, 0, 0, 1, 0}, {0x02, 0, 0, -1, 0}, {0x04, 0, 0, 9, 0}, {0x08, 0, 0, -9, 0},
        {0, 0x01, 0, 3, 0}, {0, 0x02, 0, -3, 0}, {0, 0x04, 0, 27, 0}, {0, 0x08, 0, -27, 0},
        {0, 0, 0x04, 81, 0}, {0, 0, 0x08, -81, 0},
        {0x80, 0, 0, 0, 1}, {0x40, 0, 0, 0, -1}, {0x20, 0, 0, 0, 9}, {0x10, 0, 0, 0, -9},
        {0, 0x80, 0, 0, 3}, {0, 0x40, 0, 0, -3}, {0, 0x20, 0, 0, 27}, {0, 0x10, 0, 0, -27},
        {0, 0, 0x20, 0, 81}, {0, 0, 0x10, 0, -81},
        {0, 0, 0x03, 0, 0}, // the two low bits of b2 carry no move
        {0x01, 0x02, 0x04, 79, 0},
        {0xFF, 0xFF, 0x3F, 0, 0},
        {0xA5, 0xA5, 0x24, 1 + 9 + 3 + 27 + 81, 1 + 9 + 3 + 27 + 81},
        {0x5A, 0x5A, 0x18, -121, -121},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.b0) << ' ' << int(c.b1) << ' ' << int(c.b2));
        CEmbFile file(EMB_FILE_DST);
        CEmbData design;
        ASSERT_TRUE(file.ReadMemory(DstBytes({c.b0, c.b1, c.b2, 0x00, 0x00, 0xF3}), design));
        // The first two words are the zero jump put before a file that opens with a stitch.
        EXPECT_EQ(WordsOf(design), (std::vector<WORD> {0x0280, 0x0000, MakeMove(c.x, c.y), 0x1080}));
    }
}

// The weights add up to 121, so each axis has 243 values and the loops make 243 * 243 = 59049
// stitches. Moves of 119 are among them and stay whole, since the split concerns jumps and not
// stitches.
TEST(DstReader, EveryMoveTheEncoderMakesDecodesBack)
{
    std::vector<tagDstMove> moves;
    std::vector<WORD> expected = {0x0280, 0x0000};
    for (int dy = -121; dy <= 121; ++dy) {
        for (int dx = -121; dx <= 121; ++dx) {
            moves.push_back({dx, dy, DstKind::Stitch});
            expected.push_back(MakeMove(dx, dy));
        }
    }
    moves.push_back(END);
    expected.push_back(0x1080);
    CEmbFile file(EMB_FILE_DST);
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(DstOf(moves), design));
    EXPECT_EQ(WordsOf(design), expected);
}

// A colour change gives four words: 0x0180, 0x0000, then a jump with the record's own move, even
// if that is zero. The change with 10, -3 thus ends in 0x0280, MakeMove(10, -3).
TEST(DstReader, JumpsAndColourChangesBecomeCommands)
{
    CEmbFile file(EMB_FILE_DST);
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(DstOf({{-5, 7, DstKind::Jump}, {1, 1}, {0, 0, DstKind::Color}, {2, 2}, {10, -3, DstKind::Color},
                                        {3, 3}, {4, 4, DstKind::Jump}, {40, 50, DstKind::Jump}, {5, 5}, END}),
        design));
    // A file that starts with a jump gets no leading jump of its own.
    EXPECT_EQ(WordsOf(design), (std::vector<WORD> {0x0280, MakeMove(-5, 7), 0x0101, 0x0180, 0x0000, 0x0280, 0x0000, 0x0202,
                                   0x0180, 0x0000, 0x0280, MakeMove(10, -3), 0x0303, 0x0280, 0x0404, 0x0280,
                                   MakeMove(40, 50), 0x0505, 0x1080}));
    EXPECT_EQ(PaletteOf(design), (std::vector<int> {3, 4, 5}));
    // A layer after the first starts at its 0x0180 word. Three words stand before the first
    // change, the jump, its move and 0x0101, and the next change comes five words later.
    EXPECT_EQ(design.Layers()[1].m_firstWord, 3);
    EXPECT_EQ(design.Layers()[2].m_firstWord, 8);
    for (const CLayerInfo& layer : design.Layers()) {
        EXPECT_EQ(layer.m_blockType, 13);
        EXPECT_FALSE(layer.m_custom);
    }
}

// Rows 3 to 78 are 76 rows. The opening block and 77 changes make 78 blocks, so the last two start
// the cycle again with 3 and 4.
TEST(DstReader, BlocksCycleThroughPaletteRowsThreeToSeventyEight)
{
    std::vector<tagDstMove> moves = {{1, 0}};
    for (int i = 0; i < 77; ++i) {
        moves.push_back({0, 0, DstKind::Color});
        moves.push_back({1, 0});
    }
    moves.push_back(END);
    CEmbFile file(EMB_FILE_DST);
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(DstOf(moves), design));
    std::vector<int> expected;
    for (int row = 3; row <= 78; ++row)
        expected.push_back(row);
    expected.push_back(3);
    expected.push_back(4);
    EXPECT_EQ(PaletteOf(design), expected);
}

// The split keeps 118 and leaves the rest to a second jump: -119, 5 becomes -118, 5 and -1, 0. The
// stitch 1, 1 ends that run, so the jump of 30, 119 opens a new one and is split in y. The jump of
// 119, 0 follows inside the same run and stays whole.
TEST(DstReader, ARunOpeningJumpOfOneHundredNineteenIsSplit)
{
    // Read as one word, a first move of 119 would mark the run as a split long stitch. A jump
    // inside a run keeps its 119.
    CEmbFile file(EMB_FILE_DST);
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(DstOf({{-119, 5, DstKind::Jump}, {1, 1}, {30, 119, DstKind::Jump}, {119, 0, DstKind::Jump},
                                        {2, 2}, {0, 0, DstKind::Color}, {3, 3}, END}),
        design));
    EXPECT_EQ(WordsOf(design), (std::vector<WORD> {0x0280, MakeMove(-118, 5), 0x0280, MakeMove(-1, 0), 0x0101, 0x0280,
                                   MakeMove(30, 118), 0x0280, MakeMove(0, 1), 0x0280, MakeMove(119, 0), 0x0202, 0x0180,
                                   0x0000, 0x0280, 0x0000, 0x0303, 0x1080}));
}

TEST(DstReader, EachMalformedFileGivesItsError)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int error;
    };
    std::vector<std::uint8_t> cut = DstOf({{1, 1}, {2, 2}, END});
    // Two of the three bytes of the end record remain, which must count as no end.
    cut.resize(cut.size() - 1);
    // Nothing behind the header is a header error; once there is data, a missing or cut end record
    // is a data error. The oversized file is all zeros and has no end record either, so its memory
    // error shows that the size is tested before the records.
    const Case cases[] = {
        {"header only", std::vector<std::uint8_t>(512, ' '), CEmbFile::FILE_ERR_HEADER},
        {"shorter than the header", std::vector<std::uint8_t>(100, ' '), CEmbFile::FILE_ERR_HEADER},
        {"one byte of data", DstBytes({0x00}), CEmbFile::FILE_ERR_DST_DATA},
        {"no end record", DstOf({{1, 1}, {0, 0, DstKind::Color}, {2, 2}}), CEmbFile::FILE_ERR_DST_DATA},
        {"end record cut short", cut, CEmbFile::FILE_ERR_DST_DATA},
        {"larger than any design", std::vector<std::uint8_t>(DESIGN_FILE_SIZE_LIMIT + 1, 0), CEmbFile::FILE_ERR_MEMORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DstError(c.bytes), c.error);
        CEmbFile file(EMB_FILE_DST);
        CEmbData design;
        // A failed read must leave no part of the design behind, even where the records were good
        // up to the missing end.
        EXPECT_FALSE(file.ReadMemory(c.bytes, design));
        EXPECT_EQ(design.GetStitchCount(), 0);
        EXPECT_EQ(design.GetLayerCount(), 0);
    }
    // Records after the end record are not read.
    EXPECT_EQ(DstError(DstBytes({0x00, 0x00, 0xF3, 0x01})), 0);
}

TEST(DstReader, ThePreviewProfileSetsTheFrameCodeFromTheExtents)
{
    // 450 to each side, 150 up and down.
    const std::vector<tagDstMove> small = {{90, 0}, {90, 0}, {90, 0}, {90, 0}, {90, 0}, {-90, 0}, {-90, 0}, {-90, 0},
        {-90, 0}, {-90, 0}, {-90, 0}, {-90, 0}, {-90, 0}, {-90, 0}, {-90, 0}, {90, 0}, {90, 0}, {90, 0}, {90, 0},
        {90, 0}, {0, 75}, {0, 75}, {0, -75}, {0, -75}, {0, -75}, {0, -75}, END};
    // Twelve moves of 100 reach 1200 right of the start, beyond the limit of 1150, so the code is
    // 29. The extents count from the start: half the width, 600, would give 15.
    std::vector<tagDstMove> wide;
    for (int i = 0; i < 12; ++i)
        wide.push_back({100, 0});
    wide.push_back(END);

    CEmbFile preview(EMB_FILE_DST, g_PreviewReaderProfile);
    CEmbData design;
    ASSERT_TRUE(preview.ReadMemory(DstOf(small), design));
    EXPECT_EQ(design.GetExtents(), (RECT {450, 150, 450, 150}));
    EXPECT_EQ(preview.GetHoopCode(), 30);
    // The same object reads a second file, so the code 30 of the first has to be replaced.
    ASSERT_TRUE(preview.ReadMemory(DstOf(wide), design));
    EXPECT_EQ(preview.GetHoopCode(), 29);

    // Without the preview profile the code stays unknown for the very file that gave 29.
    CEmbFile editor(EMB_FILE_DST);
    ASSERT_TRUE(editor.ReadMemory(DstOf(wide), design));
    EXPECT_EQ(editor.GetHoopCode(), HOOP_CODE_UNKNOWN);
}

// The limits are inclusive and all four distances must fit: 500 sideways with 200 up and down
// gives 30, 700 gives 15, 1150 gives 28, and anything larger 29. One side over is enough, as the
// 201 at the top shows.
TEST(DstReader, FrameCodeByExtents)
{
    struct Case {
        RECT extents;
        int code;
    };
    const Case cases[] = {
        {{500, 200, 500, 200}, 30},
        {{500, 201, 500, 200}, 15},
        {{700, 700, 700, 700}, 15},
        {{701, 0, 0, 0}, 28},
        {{1150, 1150, 1150, 1150}, 28},
        {{0, 0, 0, 1151}, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.extents.left << ' ' << c.extents.top << ' ' << c.extents.right << ' '
                                        << c.extents.bottom);
        EXPECT_EQ(DstFrameCode(c.extents), c.code);
    }
}
