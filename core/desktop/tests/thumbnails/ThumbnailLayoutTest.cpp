/*
 * Checks the numbers behind a thumbnail against tables of expected results, without reading a
 * design or starting a thread. The half size chosen for the shown area is the input from which the
 * square gets its side and resolution. The caption is drawn on a recording surface and read back
 * entry by entry, and the badge follows from file type and mark. Lengths are in units of 0.1 mm.
 */
#include "desktop/thumbnails/ThumbnailLayout.h"

#include "model/files/FileType.h"
#include "model/hoop/HoopGeometry.h"

#include "testing/RecordingSurface.h"

#include <gtest/gtest.h>

namespace {

using Kind = testing_support::RecordingSurface::Kind;

} // namespace

TEST(ThumbnailLayout, HalfSizeFollowsTheFitFlagTheMachineHoopAndTheFloors)
{
    const tagHoopGeometry hoop = {1000, 1400, -500, 700, 500, -700};
    // No half above 0 can come from this: 1 halved in whole numbers is 0, and the edges are 0 too.
    const tagHoopGeometry noSize = {0, 1, 0, 0, 0, 0};
    // The floors work on each axis by itself. In the lopsided case x takes max(300, 250) = 300 and
    // y max(100, 400) = 400, which keeps the design's origin in the middle. INT32_MIN has no
    // positive counterpart in an int, so the half expected for it is INT32_MAX.
    const struct {
        const char* name;
        RECT design; // left, top, right, bottom; y up
        bool fit;
        const tagHoopGeometry* hoop;
        tagHalfSize half;
    } cases[] = {
        {"10 mm fitted: the 14 mm floor", {-50, 50, 50, -50}, true, &hoop, {140, 140}},
        {"fitted: the larger side of each axis", {-300, 100, 250, -400}, true, nullptr, {300, 400}},
        {"the machine's hoop", {-50, 50, 50, -50}, false, &hoop, {500, 700}},
        {"a hoop of no half size: the design's own", {-50, 50, 50, -50}, false, &noSize, {200, 200}},
        {"no machine hoop: the 20 mm floor", {-50, 50, 50, -50}, false, nullptr, {200, 200}},
        {"no machine hoop, a large design", {-900, 300, 100, -100}, false, nullptr, {900, 300}},
        {"the most negative edge", {INT32_MIN, 0, 0, 0}, true, nullptr, {INT32_MAX, 140}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tagHalfSize half = ThumbnailHalfSize(c.design, c.fit, c.hoop);
        EXPECT_EQ(half.x, c.half.x);
        EXPECT_EQ(half.y, c.half.y);
    }
}

TEST(ThumbnailLayout, TheSquareIsTheLargerHalfAtScreenResolutionAndNeverHuge)
{
    // 20 mm at 96 dpi: 2000 / 254 * 96 = 75.6 pixels.
    auto square = ThumbnailSquare({200, 140});
    EXPECT_EQ(square.side, 76);
    EXPECT_EQ(square.resolution, (platform::Resolution {96, 96}));
    // Here y is the larger half: 1400 / 254 * 96 = 529.1, rounded to 529.
    EXPECT_EQ(ThumbnailSquare({100, 1400}).side, 529);

    // A hostile file's extents ask for a square of millions of pixels.
    for (const tagHalfSize half : {tagHalfSize {3000, 100}, tagHalfSize {INT32_MAX, INT32_MAX}}) {
        // At 96 dpi a half of 3000 would give 1133.9 pixels. The side is held within the limit,
        // yet above half of it, and the resolution drops below 96 instead.
        square = ThumbnailSquare(half);
        EXPECT_LE(square.side, THUMBNAIL_MAX_SIDE);
        EXPECT_GT(square.side, THUMBNAIL_MAX_SIDE / 2);
        EXPECT_LT(square.resolution.x, 96);
    }
}

TEST(ThumbnailLayout, CaptionLinesGiveSizeStitchesAndColours)
{
    // Sizes are rounded to whole millimetres: 502 + 503 = 1005 units are 100.5 mm and give 101,
    // while 504 units are 50.4 mm and give 50. A count of 0 takes the singular, as 1 does.
    const struct {
        RECT design;
        int stitches;
        int layers;
        const char16_t* size;
        const char16_t* colors;
    } cases[] = {
        {{-503, 252, 502, -252}, 1234, 1, u"W : 101 x H : 50 mm", u"1 Color"},
        {{0, 10, 10, 0}, 5, 2, u"W : 1 x H : 1 mm", u"2 Colors"},
        {{0, 0, 0, 0}, 0, 0, u"W : 0 x H : 0 mm", u"0 Color"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.size, c.size + 3));
        testing_support::RecordingSurface dc(256, 128, {96, 96});
        const platform::Font font {u"Arial", 15};
        // The result is the y below the last line, 10 + 3 * 15 = 55, where whatever follows the
        // caption can start.
        EXPECT_EQ(DrawThumbnailCaption(dc, font, 10, c.design, c.stitches, c.layers), 55);
        ASSERT_EQ(dc.entries().size(), 3u);
        const int ys[] = {10, 25, 40};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(dc.entries()[i].kind, Kind::Text);
            EXPECT_EQ(dc.entries()[i].logical.at(0).x, 123);
            EXPECT_EQ(dc.entries()[i].logical.at(0).y, ys[i]);
            EXPECT_EQ(dc.entries()[i].color, 0x000000u);
        }
        EXPECT_EQ(dc.entries()[0].text, c.size);
        const std::string stitches = std::to_string(c.stitches) + " st";
        EXPECT_EQ(dc.entries()[1].text, std::u16string(stitches.begin(), stitches.end()));
        EXPECT_EQ(dc.entries()[2].text, c.colors);
        // An opaque background would paint boxes over the frame behind the letters.
        EXPECT_EQ(dc.backgroundMode(), platform::BackgroundMode::Transparent);
    }
}

TEST(ThumbnailLayout, BadgesByTypeAndMark)
{
    // The mark counts for svp, where 3 selects 343 and the other marks tried give 342; on svd a
    // mark of 3 changes nothing. A badge of 0 stands for none.
    const struct {
        int type;
        std::int32_t mark;
        UINT badge;
    } cases[] = {
        {EMB_FILE_SVD, 3, 340}, // a built-in design is read as svd
        {EMB_FILE_SVD_PLUS, 0, 341},
        {EMB_FILE_SVP, 0, 342},
        {EMB_FILE_SVP, 3, 343},
        {EMB_FILE_SVP, 2, 342},
        {EMB_FILE_DST, 0, 345},
        {EMB_FILE_SVB, 0, 0},
        {EMB_FILE_NONE, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.mark);
        EXPECT_EQ(ThumbnailBadge(c.type, c.mark), c.badge);
    }
}
