// The extra characters' stroke file: its index, the strokes of an entry and how they are drawn.

#include "model/lettering/GaijiStrokes.h"
#include "testing/FileBytes.h"
#include "testing/GaijiWriter.h"
#include "testing/RecordingSurface.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

using testing_support::BuildGaijiStrokes;
using testing_support::GaijiStrokeBuilder;

namespace {

std::vector<std::uint8_t> Bytes(std::optional<std::span<const std::uint8_t>> strokes)
{
    // A code that is not found becomes the single byte 0xEE, which keeps it apart from an entry
    // that exists but has no strokes, such as 0x00E9 below.
    return strokes ? std::vector<std::uint8_t>(strokes->begin(), strokes->end()) : std::vector<std::uint8_t> {0xEE};
}

} // namespace

TEST(GaijiStrokes, EntriesAreFoundByTheirCodeAndEndAtTheirLength)
{
    CGaijiStrokes file;
    file.Parse(BuildGaijiStrokes({
        {0x4E00, {1, 2}, {}},
        {0x00E9, {}, {}},
        {0x4E00, {7, 7}, {}}, // a second entry of a code does not count
        {0xE001, {3, 4, 5, 6}, {}},
    }));
    // Four records give three entries because the first record of a code wins: 0x4E00 keeps {1,
    // 2}.
    EXPECT_EQ(file.EntryCount(), 3);
    EXPECT_EQ(Bytes(file.Find(0x4E00)), (std::vector<std::uint8_t> {1, 2}));
    EXPECT_EQ(Bytes(file.Find(0x00E9)), std::vector<std::uint8_t> {});
    EXPECT_EQ(Bytes(file.Find(0xE001)), (std::vector<std::uint8_t> {3, 4, 5, 6}));
    EXPECT_FALSE(file.Find(0x0000));
    EXPECT_FALSE(file.Find(0x004E)); // the code is high byte first
}

TEST(GaijiStrokes, ALengthPastTheEndEndsTheIndex)
{
    // An entry is four bytes of code and length followed by its strokes, six bytes here. The
    // second claims 3 stroke bytes but has 2, so it covers bytes 6 to 12 and the next header is
    // read one byte late, with a length far beyond the single byte left.
    std::vector<std::uint8_t> bytes = BuildGaijiStrokes({{0x1111, {1, 1}, {}}, {0x2222, {2, 2}, 3}, {0x3333, {3, 3}, {}}});
    const struct {
        const char* name;
        std::size_t size;
        int entries;
    } cases[] = {
        {"whole: the second length takes a byte of the third entry", bytes.size(), 2},
        {"the second entry cut", 10, 1},
        {"a header cut", 8, 1},
        {"nothing", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGaijiStrokes file;
        file.Parse(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(c.size)));
        EXPECT_EQ(file.EntryCount(), c.entries);
        EXPECT_TRUE(file.Find(0x1111) || c.entries == 0);
        EXPECT_EQ(bool(file.Find(0x2222)), c.entries > 1);
    }

    const std::filesystem::path folder = testing_support::freshFolder("gaiji-strokes");
    // One object serves all the Open calls below, so the final count of 0 shows that a refused
    // file also drops the entries loaded before it.
    CGaijiStrokes file;
    EXPECT_FALSE(file.Open(folder / "minchou.exd"));
    testing_support::writeBytes(folder / "minchou.exd", bytes);
    EXPECT_TRUE(file.Open(folder / "minchou.exd"));
    // The valid entries at the start do not help: one byte over the limit refuses the whole file.
    std::filesystem::resize_file(folder / "minchou.exd", GAIJI_STROKES_MAX + 1);
    EXPECT_FALSE(file.Open(folder / "minchou.exd"));
    EXPECT_EQ(file.EntryCount(), 0);
}

TEST(GaijiStrokes, StrokesAreLinesAndJumpsUpToTheEndCommand)
{
    const struct {
        const char* name;
        std::vector<std::uint8_t> strokes;
        // One inner list per drawn polyline, in absolute points summed from relative moves that
        // start at (0, 0). A jump begins a new list: from (10, -5), jump(20, 20) leads to (30,
        // 15). Command 4 also makes the pair after it a move without a line, from (7, 5) to (7,
        // 14).
        std::vector<std::vector<POINT>> lines;
    } cases[] = {
        {"lines, a jump, lines", GaijiStrokeBuilder().line(10, 0).line(0, -5).jump(20, 20).line(-1, 1).end().bytes(),
            {{{0, 0}, {10, 0}, {10, -5}}, {{30, 15}, {29, 16}}}},
        {"a jump first; command 1 and unknown commands draw nothing",
            GaijiStrokeBuilder().jump(5, 5).command(1).line(1, 0).command(0x33).line(1, 0).command(4).line(0, 9).line(2, 2).bytes(),
            {{{5, 5}, {6, 5}, {7, 5}}, {{7, 14}, {9, 16}}}},
        {"nothing after the end", GaijiStrokeBuilder().line(1, 1).end().line(5, 5).bytes(), {{{0, 0}, {1, 1}}}},
        {"a jump without its move, an odd byte", {0x05, 0x06, 0x80, 0x02, 0x07}, {{{0, 0}, {5, 6}}}},
        {"signed moves", {0xFF, 0x80, 0x7F, 0x01}, {{{0, 0}, {-1, -128}, {126, -127}}}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GaijiStrokeLines(c.strokes), c.lines);
    }
}

TEST(GaijiStrokes, TheCharacterIsScaledToItsBitmapFromTheBaseline)
{
    // Stroke y grows upwards from the baseline, bitmap y downwards. A point lands at x * side /
    // 208 + 2 and side - 4 - y * side / 208: with side 84, (104, 104) scales to (42, 42) and lands
    // on (44, 38). The offsets 2 and 4 do not scale with the side.
    const std::vector<std::uint8_t> strokes = GaijiStrokeBuilder().jump(0, 104).line(104, 0).line(0, -104).end().bytes();
    const struct {
        int side;
        std::vector<POINT> points;
    } cases[] = {
        // 84 / 208 is not a whole fraction: the points are scaled, not divided by a whole factor.
        {84, {{2, 38}, {44, 38}, {44, 80}}},
        // Bitmaps above 208 pixels scale up.
        {416, {{2, 204}, {210, 204}, {210, 412}}},
        {208, {{2, 100}, {106, 100}, {106, 204}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        testing_support::RecordingSurface surface(c.side, c.side, {96, 96});
        DrawGaijiStrokes(surface, strokes, c.side);
        const auto lines = surface.polylines();
        // The opening jump draws nothing and the two lines join, so they form one polyline of
        // three points.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].device, c.points);
        EXPECT_EQ(lines[0].pen, (platform::Pen {platform::PenStyle::Solid, 1, 0xFF0000}));
    }
    // With a side of 0 not a single call may reach the surface, even though the strokes hold
    // lines.
    testing_support::RecordingSurface none(1, 1);
    DrawGaijiStrokes(none, strokes, 0);
    EXPECT_TRUE(none.entries().empty());
}
