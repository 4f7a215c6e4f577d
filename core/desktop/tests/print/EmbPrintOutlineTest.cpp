// The outline template: runs reduced to their edges and traced as chains.

#include "print/PrintFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

using namespace print_fixture;

namespace {

using Cell = std::pair<int, int>;

// A monochrome bitmap drawn from rows of '#' (black) and '.' (white), each row padded to
// bytesPerRow with black bits, so that a reader past the width would see ink.
std::vector<BYTE> Bits(const std::vector<std::string>& rows, int bytesPerRow)
{
    // All bits start at 0, which is black, and only a '.' sets one. The padding is never touched
    // and so stays black.
    std::vector<BYTE> bits(std::size_t(bytesPerRow) * rows.size(), 0);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            if (rows[y][x] == '.')
                bits[y * std::size_t(bytesPerRow) + x / 8] |= BYTE(0x80 >> (x % 8));
        }
    }
    return bits;
}

std::set<Cell> SetCells(const CEmbPrint& print)
{
    // A set compares which cells are marked without regard to the order in which they were found.
    std::set<Cell> cells;
    for (int y = 0; y < print.GetRasterHeight(); ++y) {
        for (int x = 0; x < print.GetRasterWidth(); ++x) {
            // Rows lie one after another, each as wide as the raster, which is wider than the
            // bitmap.
            if (print.GetRaster()[std::size_t(y * print.GetRasterWidth() + x)])
                cells.insert({x, y});
        }
    }
    return cells;
}

// Back from logical units to raster cells (screen pixels at 96 dpi).
Cell CellOf(POINT p) { return {platform::mulDivRound(p.x, 96, 254), -platform::mulDivRound(p.y, 96, 254)}; }

std::vector<std::vector<Cell>> Chains(const RecordingSurface& dc)
{
    // One chain for each polyline, with the points kept in drawing order, so that the tests can
    // check the path as well as the cells.
    std::vector<std::vector<Cell>> chains;
    for (const auto& line : dc.polylines()) {
        auto& chain = chains.emplace_back();
        for (const POINT& p : line.logical)
            chain.push_back(CellOf(p));
    }
    return chains;
}

} // namespace

TEST(EmbPrintOutline, AFilledSquareIsOneClosedChainAroundItsBorder)
{
    const std::vector<std::string> rows = {
        "..........",
        "..####....",
        "..####....",
        "..####....",
        "..........",
    };
    // Ten pixels need two bytes; at four a row, two whole bytes of black padding follow that must
    // not show up as ink.
    const auto bits = Bits(rows, 4);
    CEmbPrint print;
    ASSERT_TRUE(print.MakeRaster(bits, 10, 5, 4));
    // The raster has an empty cell around the bitmap on each side, so 10 x 5 becomes 12 x 7 and
    // even a border pixel has neighbours to look at.
    EXPECT_EQ(print.GetRasterWidth(), 12);
    EXPECT_EQ(print.GetRasterHeight(), 7);
    // Raster cells are bitmap pixels + 1; the middle row's inside is no edge.
    std::set<Cell> border;
    for (int x = 3; x <= 6; ++x) {
        border.insert({x, 2});
        border.insert({x, 4});
    }
    border.insert({3, 3});
    border.insert({6, 3});
    // This has to be checked before the trace, which clears the cells it follows.
    EXPECT_EQ(SetCells(print), border);

    RecordingSurface canvas;
    print.TraceEdges(canvas, 0, 0);
    const auto chains = Chains(canvas);
    ASSERT_EQ(chains.size(), 1u);
    const auto& chain = chains[0];
    // Equal length and, below, equal sets together mean that the chain visits each of the 10
    // border cells exactly once.
    EXPECT_EQ(chain.size(), border.size());
    EXPECT_EQ(std::set<Cell>(chain.begin(), chain.end()), border);
    EXPECT_EQ(chain.front(), (Cell {3, 2})); // the first set cell of the scan
    EXPECT_LE(std::abs(chain.back().first - chain.front().first), 1); // it ends beside its start
    EXPECT_LE(std::abs(chain.back().second - chain.front().second), 1);
    EXPECT_EQ(canvas.polylines()[0].pen, (platform::Pen {platform::PenStyle::Solid, 1, RGB(0, 0, 0)}));
    EXPECT_TRUE(SetCells(print).empty()); // consumed
}

TEST(EmbPrintOutline, ReadsOnlyTheBitmapsOwnBits)
{
    // Bits are exactly bytesPerRow x height long, so the sanitizer sees any read beyond them.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        int bytesPerRow;
        // Given in raster cells, one more than the bitmap's in x and y: ink at column 2 of row 0
        // is {3, 1}. A lone cell gives no chain, as a line needs two points.
        std::vector<std::vector<Cell>> chains;
    } cases[] = {
        {"1 x 1 black: a single cell, no line", {"#"}, 1, {}},
        {"1 x 1 white", {"."}, 1, {}},
        {"a row of five", {"#####"}, 1, {{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}}},
        {"a column of three", {"#", "#", "#"}, 1, {{{1, 1}, {1, 2}, {1, 3}}}},
        {"padded rows of black padding", {"..#", ".#."}, 4, {{{3, 1}, {2, 2}}}},
        {"ink at the last column and row", {"...", "..#"}, 1, {}},
        {"a diagonal down-left", {"..#", ".#.", "#.."}, 1, {{{3, 1}, {2, 2}, {1, 3}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = int(c.rows[0].size());
        const int height = int(c.rows.size());
        // The buffer is made anew for each case with no spare bytes, so a read past the last row
        // leaves the allocation.
        const auto bits = Bits(c.rows, c.bytesPerRow);
        CEmbPrint print;
        ASSERT_TRUE(print.MakeRaster(bits, width, height, c.bytesPerRow));
        RecordingSurface canvas;
        print.TraceEdges(canvas, 0, 0);
        // Comparing whole lists also fixes the direction: rows run left to right, columns and
        // diagonals from the top down.
        EXPECT_EQ(Chains(canvas), c.chains);
    }
}

TEST(EmbPrintOutline, TracesFromTheOffset)
{
    const auto bits = Bits({"##"}, 1);
    CEmbPrint print;
    ASSERT_TRUE(print.MakeRaster(bits, 2, 1, 1));
    RecordingSurface canvas;
    // The offset is added after scaling and y is turned: cell 1 is 2.65 units, giving 1003 and
    // -503, and cell 2 is 5.29, giving 1005.
    print.TraceEdges(canvas, 1000, -500);
    ASSERT_EQ(canvas.polylines().size(), 1u);
    // Cells (1, 1) and (2, 1): 254 / 96 units a cell.
    EXPECT_EQ(canvas.polylines()[0].logical, (std::vector<POINT> {{1003, -503}, {1005, -503}}));
}

TEST(EmbPrintOutline, RefusesBitsThatDoNotHoldTheBitmap)
{
    const auto bits = Bits({"##", "##"}, 1);
    const struct {
        const char* name;
        // How many of the two bytes are passed on. Nine pixels need two bytes a row, so one is too
        // few whatever the total. With -1 a row the product is -2, which a plain comparison with
        // the size would let through, so the sign needs its own check.
        std::size_t size;
        int width, height, bytesPerRow;
    } cases[] = {
        {"too few bytes", 1, 2, 2, 1},
        {"rows narrower than the width", 2, 9, 2, 1},
        {"no width", 2, 0, 2, 1},
        {"negative height", 2, 2, -1, 1},
        {"rows of negative length", 2, 2, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbPrint print;
        EXPECT_FALSE(print.MakeRaster(std::span(bits).first(c.size), c.width, c.height, c.bytesPerRow));
        // A refusal leaves an empty raster, so a trace that follows it finds no cells and draws
        // nothing.
        EXPECT_EQ(print.GetRasterWidth(), 0);
        RecordingSurface canvas;
        print.TraceEdges(canvas, 0, 0);
        EXPECT_TRUE(canvas.entries().empty());
    }
}
