/*
 * Checks how the preview places, scales and colours what it draws, and how large an area it shows.
 * Designs are built word by word in memory and drawn on a recording surface, so the tests compare
 * points and pens instead of pixels. The stitch pattern test reads a built file image first,
 * because the origin depends on the loaded pattern. The size tests call plain calculations with
 * tables of limits.
 */
#include "drawing/PreviewDrawing.h"

#include "model/hoop/HoopGeometry.h"
#include "model/stitch/EmbData.h"
#include "stx/StxFile.h"
#include "testing/RecordingSurface.h"
#include "testing/StitchPatternWriter.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::RecordingSurface;

namespace {

void Fill(CEmbData& data, const std::vector<WORD>& words, int blocks)
{
    // The words need their room allocated before the copy, which does no bounds check of its own.
    // Validate comes last because it judges the finished words and blocks.
    data.AllocLayers(blocks);
    data.AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data.Words().begin());
    EXPECT_TRUE(data.Validate());
}

} // namespace

TEST(PreviewDrawing, DesignsAreDrawnAt45PerCent)
{
    // A stitch of 100 units right, then one of 3 up: 45 and 1.35, rounded half away from zero.
    CEmbData data;
    Fill(data, {MakeMove(100, 0), MakeMove(0, 3), STITCH_WORD_END}, 1);
    RecordingSurface dc;
    DrawPreviewDesign(data, dc);
    // Both stitches belong to one block, so they form a single line of three points: the start and
    // the end of each stitch.
    ASSERT_EQ(dc.polylines().size(), 1u);
    EXPECT_EQ(dc.polylines()[0].logical, (std::vector<POINT> {{0, 0}, {45, 0}, {45, 1}}));
    EXPECT_EQ(dc.polylines()[0].pen.width, 1);
}

TEST(PreviewDrawing, Maker254BlocksAfterAColourChangeTakeBlackPens)
{
    CEmbData data;
    // One stitch, a colour change with its move 0x0005, then two stitches: one line for each of
    // the two blocks.
    Fill(data, {0x0001, MakeCommand(STITCH_CMD_COLOR), 0x0005, 0x0001, 0x0001, STITCH_WORD_END}, 2);
    // Both blocks get the same custom thread, so the different pens expected below can come only
    // from their position in the design.
    for (CLayerInfo& layer : data.Layers()) {
        layer.m_custom = true;
        layer.m_customThread.red = 200;
        layer.m_customThread.makerId = 254;
    }
    RecordingSurface dc;
    DrawPreviewDesign(data, dc);
    const auto lines = dc.polylines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen.color, RGB(200, 0, 0));
    EXPECT_EQ(lines[1].pen.color, RGB(0, 0, 0));
}

TEST(PreviewDrawing, StitchPatternOrigin)
{
    using testing_support::StxControl;
    using testing_support::StxStitch;
    const struct {
        const char* name;
        std::uint16_t swing; // the automatic stitch width + 20
        std::int8_t feed;
        POINT origin;
    } cases[] = {
        {"width 900, feeds up", 920, 5, {50, 6}},
        {"width 500", 520, 5, {60, 6}},
        {"width 930 truncates", 950, 5, {50, 6}},
        {"width 1000", 1020, 5, {48, 6}},
        {"feeds down to -10", 920, -5, {50, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::StxFixture f;
        f.swingNumerator = c.swing;
        f.swingDenominator = 1000;
        f.records = {StxControl(3), StxStitch(22, c.feed), StxStitch(22, c.feed), StxControl(0)};
        const std::vector<std::uint8_t> bytes = testing_support::BuildStx(f);
        CStxFile stx;
        // Set before the read, so that the preview scale is already in place while the records are
        // loaded.
        stx.m_scalePercent = STX_PREVIEW_SCALE;
        ASSERT_TRUE(stx.ReadFromMemory(bytes.data(), UINT(bytes.size())));
        EXPECT_EQ(StxPreviewOrigin(stx), c.origin);
    }
}

TEST(PreviewDrawing, HalfSizeFromTheHoopOrTheDesign)
{
    // A design 350 wide placed at (1000, -100).
    CEmbData data;
    Fill(data, {MakeMove(-127, 0), MakeMove(-127, 0), MakeMove(-46, 0), MakeMove(0, 20), MakeMove(50, 0),
        STITCH_WORD_END}, 1);
    data.SetPos(1000, -100);
    const RECT rect = data.GetRect();
    // The preview is centred on the origin, so each half is the farthest edge on that axis, with
    // 140 as the least. The top is the larger y here, which is why the bottom is negated.
    const tagPreviewHalfSize design = {std::max({-rect.left, rect.right, 140}), std::max({rect.top, -rect.bottom, 140})};
    const struct {
        int hoopCode;
        tagPreviewHalfSize half;
    } cases[] = {
        {0, {HOOP_GEOMETRY[0].width / 2, HOOP_GEOMETRY[0].height / 2}},
        {43, {HOOP_GEOMETRY[43].width / 2, HOOP_GEOMETRY[43].height / 2}},
        {44, design},
        {65535, design},
        {-1, design},
        {-2147483647 - 1, design},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hoopCode);
        EXPECT_EQ(PreviewHalfSize(c.hoopCode, data), c.half);
    }
    // These two guard the table above: if the design's half were the minimum or equal to hoop 0, a
    // wrong choice of size could pass unnoticed.
    EXPECT_GT(design.width, 140);
    EXPECT_NE(design, (tagPreviewHalfSize {HOOP_GEOMETRY[0].width / 2, HOOP_GEOMETRY[0].height / 2}));

    // A small design shows at least 140 each way.
    CEmbData small;
    Fill(small, {MakeMove(10, 10), STITCH_WORD_END}, 1);
    EXPECT_EQ(PreviewHalfSize(-1, small), (tagPreviewHalfSize {140, 140}));
}

TEST(PreviewDrawing, ThePreviewSquareIsCappedByLoweringItsResolution)
{
    // Sizes are in tenths of a millimetre, 254 to the inch, so pixels are the larger half x dpi /
    // 254, rounded. At 96 dpi 2711 gives 1025, over the cap of 1024; at 95 it gives 1014. The last
    // case also needs a product wider than 32 bits.
    const struct {
        tagPreviewHalfSize half;
        int dpi;
        tagPreviewSquare square;
    } cases[] = {
        {{0, 0}, 96, {1, 96}}, // at least one pixel
        {{1000, 600}, 96, {378, 96}}, // the larger half, 1000 x 96 / 254
        {{600, 2710}, 96, {1024, 96}}, // 1024.25: just fits
        {{2711, 600}, 96, {1014, 95}}, // 1024.6: a lower resolution
        {{254000, 254000}, 96, {1000, 1}}, // 25 m each way
        {{0x7FFFFFFF, 1}, 96, {1024, 1}}, // beyond even 1 dpi: cut to the cap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.half.width);
        EXPECT_EQ(PreviewSquareOf(c.half, c.dpi), c.square);
    }
}
