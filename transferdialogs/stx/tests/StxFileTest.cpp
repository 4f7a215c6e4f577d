/*
 * Checks the stitch pattern reader from bytes to drawn line. Most tests build a pattern from a
 * list of records, feed it through ReadFromMemory and compare errors, points, extents or the
 * validity flag. Files on disk are used only where opening matters, and a recording surface stands
 * in for the screen. With the helpers' default fractions a record maps straight to a point, so
 * expected values can be worked out by hand.
 */
#include "stx/StxFile.h"

#include "testing/FileBytes.h"
#include "testing/RecordingSurface.h"
#include "testing/StitchPatternWriter.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

using testing_support::BuildStx;
using testing_support::StxControl;
using testing_support::StxFixture;
using testing_support::StxStitch;
using testing_support::tagFixtureStxRecord;

namespace {

// The control codes are written out again because the parser's own constants are private to its
// source file.
constexpr tagFixtureStxRecord START = StxControl(3);
constexpr tagFixtureStxRecord END = StxControl(0);
constexpr tagFixtureStxRecord MARKER = StxControl(4);
constexpr tagFixtureStxRecord STOP = StxControl(0xFF);
// A stitch at the centre: under the default fractions it stays at x = 0 and moves y on by 1.
constexpr tagFixtureStxRecord S = StxStitch(22, 1);

// Start, five stitches, end and three trailing records: the smallest sound pattern shape.
std::vector<tagFixtureStxRecord> SoundRecords() { return {START, S, S, S, S, S, END, S, S, S}; }

// The bytes need to live only for this call, as the reader copies what it keeps. That lets
// ReadFixture pass a temporary.
bool ReadBytes(CStxFile& stx, const std::vector<std::uint8_t>& bytes)
{
    return stx.ReadFromMemory(bytes.data(), UINT(bytes.size()));
}

bool ReadFixture(CStxFile& stx, const StxFixture& fixture) { return ReadBytes(stx, BuildStx(fixture)); }

// A pattern of the records under the fractions.
StxFixture Pattern(std::vector<tagFixtureStxRecord> records, std::uint16_t swingNumerator = 0,
    std::uint16_t swingDenominator = 0, std::uint16_t feedNumerator = 1, std::uint16_t feedDenominator = 1)
{
    // The default swing denominator 0 leaves the swing unscaled, and the feed fraction 1/1 gives k
    // = 10, so each feed counts as it stands. Swing 12 and feed 5 as the first stitch give the
    // point (10, 5).
    StxFixture fixture;
    fixture.records = std::move(records);
    fixture.swingNumerator = swingNumerator;
    fixture.swingDenominator = swingDenominator;
    fixture.feedNumerator = feedNumerator;
    fixture.feedDenominator = feedDenominator;
    return fixture;
}

// Sets only the size field differently, to reach the check that follows a complete header read.
StxFixture WithHeaderSize(std::uint16_t size, std::vector<tagFixtureStxRecord> records)
{
    StxFixture fixture = Pattern(std::move(records));
    fixture.headerSize = size;
    return fixture;
}

} // namespace

TEST(StxFile, FailsWithTheErrorOfWhatIsMissing)
{
    std::vector<std::uint8_t> shortHeader = BuildStx(Pattern(SoundRecords()));
    // One byte less than the header needs.
    shortHeader.resize(67);
    std::vector<std::uint8_t> shortRecords = BuildStx(Pattern(SoundRecords()));
    // Leaves 39 of the 40 bytes that ten records take, while the header still counts ten.
    shortRecords.pop_back();
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        CStxFile::StxError error;
        bool invalid;
    } cases[] = {
        {"67 header bytes", shortHeader, CStxFile::STX_ERR_HEADER, true},
        {"header size 69", BuildStx(WithHeaderSize(69, SoundRecords())), CStxFile::STX_ERR_HEADER_SIZE, true},
        {"a record byte short", shortRecords, CStxFile::STX_ERR_RECORDS, true},
        {"no stitch record", BuildStx(Pattern({START, END, S, S, S})), CStxFile::STX_ERR_NO_STITCHES, true},
        {"no records", BuildStx(Pattern({})), CStxFile::STX_ERR_NO_STITCHES, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStxFile stx;
        EXPECT_FALSE(ReadBytes(stx, c.bytes));
        EXPECT_EQ(stx.GetLastError(), c.error);
        EXPECT_TRUE(stx.Points().empty());
    }
    // Refused arguments return false before anything is parsed.
    CStxFile stx;
    EXPECT_FALSE(stx.ReadFromMemory(nullptr, 10));
    EXPECT_FALSE(stx.ReadFromMemory(shortHeader.data(), 0));
    EXPECT_FALSE(stx.Read(nullptr));
    EXPECT_FALSE(stx.Open(static_cast<const char16_t*>(nullptr)));
}

// An empty file opens without trouble; it fails when the header read returns 0 of 68 bytes. That
// is why the error is the header's and not the file's, and why the pattern counts as invalid.
TEST(StxFile, EmptyFileFailsWithError1AndIsInvalid)
{
    const auto path = testing_support::freshFolder("stx-empty") / "empty.stx";
    testing_support::writeBytes(path, {});
    CStxFile stx;
    EXPECT_FALSE(stx.Open(path));
    EXPECT_EQ(stx.GetLastError(), CStxFile::STX_ERR_HEADER);
    EXPECT_TRUE(stx.IsInvalid());
}

TEST(StxFile, ValidityFollowsTheControlRules)
{
    // The two start cases sit on either side of the limit. With 11 records half is (11 - 1) / 2 =
    // 5 and the start is the sixth record, too late; with 10 records half is 4 and the start is
    // the fourth, just in time. In "a stop ends the count" only one trailing record comes before
    // the stop, fewer than the three required.
    const struct {
        const char* name;
        std::vector<tagFixtureStxRecord> records;
        bool invalid;
    } cases[] = {
        {"sound", SoundRecords(), false},
        {"two trailing records", {START, S, S, S, S, S, END, S, S}, true},
        {"start in the second half", {S, S, S, S, S, START, S, END, S, S, S}, true},
        {"start just inside the first half", {S, S, S, START, S, S, END, S, S, S}, false},
        {"two starts", {START, S, START, S, S, END, S, S, S}, true},
        {"one marker", {START, S, MARKER, S, S, END, S, S, S}, false},
        {"two markers", {START, S, MARKER, S, MARKER, END, S, S, S}, true},
        {"a second end among the trailing", {START, S, S, S, END, S, S, S, END}, true},
        {"a start among the trailing", {START, S, S, S, END, S, S, S, START}, true},
        {"unknown codes are ignored after the end", {START, S, S, S, END, S, S, S, StxControl(7)}, false},
        {"a stop ends the count", {START, S, S, S, END, S, STOP, S, S}, true},
        {"a stop before the end", {START, S, S, STOP, END, S, S, S}, true},
        {"no control record", {S, S, S, S}, true},
        {"no end", {START, S, S, S, S, S, S}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStxFile stx;
        // Every case reads successfully: breaking the control rules sets the flag but does not
        // fail the read.
        EXPECT_TRUE(ReadFixture(stx, Pattern(c.records)));
        EXPECT_EQ(stx.IsInvalid(), c.invalid);
    }
}

TEST(StxFile, StitchRecordsBecomePointsThroughTheFractions)
{
    // Worked values: swing 2 under 3/2 is (22 - 2) x 3 / 2 = 30, and swing 27 under 1/3 is -5 / 3,
    // cut to -1. Feed 1/10 gives k = 1, raised to 2, so feeds -7 and 10 step by -1 and +2 and land
    // on -1 and 1.
    const struct {
        const char* name;
        StxFixture fixture;
        std::vector<POINT> points;
    } cases[] = {
        {"swing 22 is the centre", Pattern({START, StxStitch(22, 0), END}), {{0, 0}}},
        {"no swing fraction", Pattern({START, StxStitch(-5, 0), StxStitch(30, 0), END}), {{27, 0}, {-8, 0}}},
        {"swing fraction 3/2", Pattern({START, StxStitch(2, 0), END}, 3, 2),
            {{30, 0}}},
        {"swing fraction truncates toward zero",
            Pattern({START, StxStitch(27, 0), END}, 1, 3), {{-1, 0}}},
        {"feed fraction 1/10 gives k = 2",
            Pattern({START, StxStitch(22, -7), StxStitch(22, 10), END}, 0, 0, 1, 10),
            {{0, -1}, {0, 1}}},
        {"feed fraction 1/1 gives k = 10",
            Pattern({START, StxStitch(22, 5), StxStitch(22, -2), StxStitch(22, 4), END}),
            {{0, 5}, {0, 3}, {0, 7}}},
        {"no feed denominator: no step", Pattern({START, StxStitch(22, 9), END}, 0, 0, 1, 0), {{0, 0}}},
        {"trailing records make no point", Pattern({START, StxStitch(20, 3), END, S, S, S}), {{2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStxFile stx;
        // Patterns without enough trailing records are flagged invalid, yet their points are
        // complete and can be compared.
        ASSERT_TRUE(ReadFixture(stx, c.fixture));
        EXPECT_EQ(std::vector<POINT>(stx.Points().begin(), stx.Points().end()), c.points);
    }
}

TEST(StxFile, ExtentsAreAtLeastOne)
{
    CStxFile stx;
    // Points (10, 5), (-3, 12), (4, -6).
    ASSERT_TRUE(ReadFixture(stx, Pattern({START, StxStitch(12, 5), StxStitch(25, 7), StxStitch(18, -18), END})));
    // Width is 10 - (-3) = 13. The minimum -6 is the smallest value of both axes, here a y, and
    // the length is 12 - (-6) = 18.
    EXPECT_EQ(stx.GetWidth(), 13);
    EXPECT_EQ(stx.GetMinimum(), -6);
    EXPECT_EQ(stx.GetLength(), 18);

    // A single point has no extent in either direction, so both are raised to 1.
    ASSERT_TRUE(ReadFixture(stx, Pattern({START, StxStitch(22, 0), END})));
    EXPECT_EQ(stx.GetWidth(), 1);
    EXPECT_EQ(stx.GetMinimum(), 0);
    EXPECT_EQ(stx.GetLength(), 1);
}

TEST(StxFile, LargeFeedsSumIn64BitsAndAreClampedAtTwoToThe30)
{
    // k = 655,350: each step of 127 feeds 8,322,945; 65,535 of them overflow 32 bits.
    StxFixture fixture = Pattern({}, 0, 0, 65535, 1);
    // 65,535 records are the most a 16-bit count can hold.
    fixture.records.assign(65535, StxStitch(22, 127));
    fixture.records.front() = START;
    CStxFile stx;
    ASSERT_TRUE(ReadFixture(stx, fixture));
    ASSERT_EQ(stx.Points().size(), 65534u);
    // The 129th stitch reaches 1,073,659,905, just under 2^30 = 1,073,741,824; the next step would
    // pass it and is held there.
    EXPECT_EQ(stx.Points()[128].y, 129 * 8322945);
    EXPECT_EQ(stx.Points()[129].y, 1 << 30);
    EXPECT_EQ(stx.Points().back().y, 1 << 30);
    // The length is the full 2^30 although the first point lies at y = 8,322,945, because it is
    // measured from the minimum of both axes, and x is 0 throughout.
    EXPECT_EQ(stx.GetLength(), 1 << 30);
    EXPECT_TRUE(stx.IsInvalid());

    for (auto& record : fixture.records)
        record = StxStitch(22, -128);
    // The loop above overwrote the start record as well, so it is put back.
    fixture.records.front() = START;
    ASSERT_TRUE(ReadFixture(stx, fixture));
    EXPECT_EQ(stx.Points().back().y, -(1 << 30));
    EXPECT_EQ(stx.GetMinimum(), -(1 << 30));
    // Here y supplies the minimum, and the highest point is the first one, at -128 x 65,535 =
    // -8,388,480.
    EXPECT_EQ(stx.GetLength(), (1 << 30) - 8388480); // from the first point down
}

TEST(StxFile, EachReadStartsEmpty)
{
    CStxFile stx;
    // Three points, and invalid for want of trailing records. The second read must therefore drop
    // both the points and the flag: points carried over would make eight.
    ASSERT_TRUE(ReadFixture(stx, Pattern({START, StxStitch(22, 1), StxStitch(22, 1), StxStitch(22, 1), END})));
    ASSERT_TRUE(ReadFixture(stx, Pattern(SoundRecords())));
    EXPECT_EQ(stx.Points().size(), 5u);
    EXPECT_FALSE(stx.IsInvalid());
    // Fails at the header, after the reset, so the five points of the read before are gone too.
    EXPECT_FALSE(ReadFixture(stx, WithHeaderSize(0, {})));
    EXPECT_TRUE(stx.Points().empty());
}

TEST(StxFile, DrawsThePolylineScaledAboutTheScaledOrigin)
{
    CStxFile stx;
    // Points (25, -13) and (0, 7).
    ASSERT_TRUE(ReadFixture(stx, Pattern({START, StxStitch(-3, -13), StxStitch(22, 20), END})));
    // At 40 per cent the origin (100, 50) becomes (40, 20), and the points round from (10, -5.2)
    // to (10, -5) and from (0, 2.8) to (0, 3).
    const struct {
        int scale;
        std::vector<POINT> line;
    } cases[] = {
        {STX_LIST_SCALE, {{40 + 10, 20 - 5}, {40, 20 + 3}}},
        {STX_PREVIEW_SCALE, {{125, 37}, {100, 57}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        stx.m_scalePercent = c.scale;
        testing_support::RecordingSurface dc;
        // The 999 goes into the reserved argument and must have no effect on the line.
        stx.Draw(dc, 999, 100, 50);
        const auto lines = dc.polylines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].logical, c.line);
    }

    // Halves round away from zero: 25 x 0.1 = 2.5 gives 3.
    stx.m_scalePercent = 10;
    testing_support::RecordingSurface dc;
    stx.Draw(dc, 0, 0, 0);
    EXPECT_EQ(dc.polylines()[0].logical, (std::vector<POINT> {{3, -1}, {0, 1}}));
}

// Draw returns before its first move, so the surface records nothing at all.
TEST(StxFile, DrawsNothingWithoutPoints)
{
    CStxFile stx;
    testing_support::RecordingSurface dc;
    stx.Draw(dc, 0, 10, 10);
    EXPECT_TRUE(dc.entries().empty());
}

TEST(StxFile, KeepsThePreviewFigures)
{
    CStxFile stx;
    // The three trailing stitches are not counted. The width is 920 - 20, and the length is the
    // feed numerator as stored, not divided by 100.
    ASSERT_TRUE(ReadFixture(stx, Pattern(SoundRecords(), 920, 1000, 250, 100)));
    EXPECT_EQ(stx.GetStitchCount(), 5);
    EXPECT_EQ(stx.GetAutoStitchWidth(), 900);
    EXPECT_EQ(stx.GetAutoStitchLength(), 250);
}

TEST(StxFile, OpensRegularFilesOnly)
{
    const auto folder = testing_support::freshFolder("stx-open");
    const auto path = folder / "pattern.stx";
    std::vector<std::uint8_t> bytes = BuildStx(Pattern(SoundRecords()));
    // Bytes past the records are not read.
    bytes.resize(bytes.size() + 100, 0xEE);
    testing_support::writeBytes(path, bytes);
    CStxFile stx;
    EXPECT_TRUE(stx.Open(path.u16string().c_str()));
    EXPECT_EQ(stx.Points().size(), 5u);

    const auto fifo = folder / "fifo.stx";
    // Nothing writes to this FIFO, so an ordinary blocking open for reading would wait here
    // forever.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(stx.Open(fifo));
    EXPECT_EQ(stx.GetLastError(), CStxFile::STX_ERR_FILE);
    // The pattern read earlier is cleared even though the failed open never got as far as parsing.
    EXPECT_TRUE(stx.Points().empty());
    EXPECT_FALSE(stx.Open(folder));
    EXPECT_FALSE(stx.Open(folder / "missing.stx"));
}
