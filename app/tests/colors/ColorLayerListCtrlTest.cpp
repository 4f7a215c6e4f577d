/*
 * Checks the list that shows a row for each colour block of a design: the row texts, their order,
 * the block pictures and the look of a whole row. Small designs are built in memory, given their
 * thread colours and handed to ShowDesign, after which the rows are read back through GetItem and
 * the model. Tests that compare texts or the whole look hold a StringsScope for their full length,
 * so that the English strings are current while the rows are built. Pictures are judged by size,
 * drawn height and corner pixel, and the last test compares the grabbed widget with a stored
 * image.
 */
#include "colors/ColorLayerListCtrl.h"

#include "GoldenImage.h"
#include "desktop/Strings.h"
#include "edit/EditFixture.h"
#include "model/stitch/EmbData.h"
#include "resources/TavelnorStrings.h"
#include "stitch/StitchFixture.h"
#include "testing/DesignWriter.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

using testing_support::FixtureColor;

namespace {

// The rows of the pixels that differ from the picture's corner.
int DrawnHeight(const QImage& image)
{
    // The corner is taken for plain background, so the measure needs a picture with nothing drawn
    // at 0,0.
    const QRgb background = image.pixel(0, 0);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background) {
                // One differing pixel settles a row. The top is fixed at the first such row and
                // the bottom moves on with each later one: rows 10 to 14 give a height of 5.
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    // A picture of one colour leaves top at -1 and counts as height 0.
    return top < 0 ? 0 : bottom - top + 1;
}

std::unique_ptr<CEmbData> Blocks(int count)
{
    auto data = std::make_unique<CEmbData>();
    std::vector<WORD> words;
    for (int i = 0; i < count; ++i) {
        // Later blocks begin with a colour word and a short move, so Blocks(2) makes 2 + 4 words
        // and the end word, 7 in all.
        if (i > 0)
            words.insert(words.end(), {stitch_fixture::COLOR, MakeMove(5, 0)});
        words.insert(words.end(), {MakeMove(40, 40), MakeMove(-40, -20)});
    }
    words.push_back(STITCH_WORD_END);
    // The storage has to be sized before Layers() and Words() are filled; the copy below writes
    // words.size() entries without a check.
    data->AllocLayers(count);
    data->AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data->Words().begin());
    // Index i + 1 gives each block its own palette row and stays clear of 0, the row called Any in
    // the table below.
    for (int i = 0; i < count; ++i)
        data->Layers()[std::size_t(i)].m_paletteIndex = i + 1;
    EXPECT_TRUE(data->Validate());
    return data;
}

} // namespace

// A custom record of maker 9 or 21 shows that maker's line and number, and an empty name is filled
// in from number 204. Makers 0 and 200 show Custom Color and no number, even where the record
// holds one, as 5 does for maker 200.
TEST(ColorLayerListCtrl, RowTextsNameEachBlocksThread)
{
    const platform::StringsScope strings(TavelnorStrings());
    using Texts = std::array<std::u16string, 4>;
    struct Case {
        const char* what;
        bool custom;
        int paletteIndex;
        tagColorData record;
        Texts texts;
    } const cases[] = {
        {"palette row", false, 3, {}, {u"Layer : 01", u" SORVEL Polyester", u" 204", u" Yellow"}},
        {"palette Any", false, 0, {}, {u"Layer : 01", u" SORVEL Polyester", u" 002", u" Black"}},
        {"custom maker 0", true, 3, FixtureColor(1, 2, 3, 0, -1, "Mine & yours"), {u"Layer : 01", u" Custom Color", u"",
            u" Mine & yours"}},
        {"custom maker 9, no name", true, 3, FixtureColor(1, 2, 3, 9, 204, ""), {u"Layer : 01", u" SORVEL Polyester",
            u" 204", u" Yellow"}},
        {"custom maker 21", true, 3, FixtureColor(1, 2, 3, 21, 1801, "Sky"), {u"Layer : 01", u" Mettler Poly Sheen",
            u" 1801", u" Sky"}},
        {"maker past the table", true, 3, FixtureColor(1, 2, 3, 200, 5, "Far"), {u"Layer : 01", u" Custom Color", u"",
            u" Far"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto design = Blocks(1);
        CLayerInfo& block = design->Layers()[0];
        block.m_custom = c.custom;
        block.m_paletteIndex = c.paletteIndex;
        block.m_customThread = c.record;
        CColorLayerListCtrl list;
        list.ShowDesign(design.get());
        ASSERT_EQ(list.model().rowCount(), 1);
        EXPECT_EQ(list.GetItem(0)->m_texts, c.texts);
    }
}

TEST(ColorLayerListCtrl, ARowPerBlockInBlockOrder)
{
    const platform::StringsScope strings(TavelnorStrings());
    auto design = Blocks(12);
    CColorLayerListCtrl list;
    list.ShowDesign(design.get());
    ASSERT_EQ(list.model().rowCount(), 12);
    for (int row = 0; row < 12; ++row) {
        // m_subIndex counts blocks from 0 while the text counts from 1, so row 11 reads "Layer :
        // 12".
        EXPECT_EQ(list.GetItem(row)->m_subIndex, row);
        EXPECT_EQ(list.GetItem(row)->m_node, design.get());
    }
    EXPECT_EQ(list.GetItem(11)->m_texts[0], u"Layer : 12");

    // A rebuilt row takes its place again.
    design->Layers()[4].m_paletteIndex = 3;
    // The old row goes first, and the returned 4 is the place where the new one landed.
    list.deleteRow(4);
    EXPECT_EQ(list.AddLayerItem(design.get(), 4, 4), 4);
    EXPECT_EQ(list.GetItem(4)->m_texts[3], u" Yellow");
    // Block 12 is one past the last, 11, so -1 comes back.
    EXPECT_EQ(list.AddLayerItem(design.get(), 12, 0), -1);

    CEmbData empty;
    list.ShowDesign(&empty);
    EXPECT_EQ(list.model().rowCount(), 0);
}

// The longer side decides, and the picture is 0.7 of it at 96 dpi: 60 mm gives 42 mm, and 42 /
// 25.4 x 96 = 158.7, so 159 pixels. The lower bound of 19.6 mm gives 74, and 252 mm would give
// 952, which the cap cuts.
TEST(ColorLayerListCtrl, PicturesAreSquareAndAtMost256Pixels)
{
    struct Case {
        int halfWidth, halfHeight; // design units
        int side;
    } const cases[] = {
        {20, 20, 74}, // 19.6 mm at least
        {200, 300, 159}, // 0.7 x 60 mm = 42 mm
        {1000, 1800, CColorLayerListCtrl::MAX_PICTURE_SIDE}, // 200 x 360 mm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        auto design = edit_fixture::Box(c.halfWidth, c.halfHeight, c.halfWidth, c.halfHeight);
        CColorLayerListCtrl list;
        list.ShowDesign(design.get());
        const tagEmbListItem* item = list.GetItem(0);
        ASSERT_TRUE(item && item->m_thumbnail);
        const QImage& picture = item->m_thumbnail->image();
        EXPECT_EQ(picture.width(), c.side);
        EXPECT_EQ(picture.height(), c.side);
        // Drawn at 50 % on a picture of 0.7 x the extents, the capped one scaled alike.
        if (c.halfHeight * 2 * 7 / 10 > CColorLayerListCtrl::MIN_PICTURE_EXTENT) {
            // Half size on 0.7 of the extents fills 0.5 / 0.7 = 1 / 1.4 of the side: for 159
            // pixels about 114, with a tolerance of about 6.
            EXPECT_NEAR(DrawnHeight(picture), c.side / 1.4, c.side / 40.0 + 2);
        }
    }
}

// The average does not decide: 201,201,201 counts as light, while 255,200,255 counts as dark
// through its green of 200, though its average is about 237.
TEST(ColorLayerListCtrl, PictureBackgroundFollowsTheThreadsLightness)
{
    struct Case {
        tagColorData thread;
        COLORREF background;
    } const cases[] = {
        {FixtureColor(255, 255, 255, 0, -1, "White"), CColorLayerListCtrl::LIGHT_BLOCK_BACKGROUND},
        {FixtureColor(201, 201, 201, 0, -1, "Light"), CColorLayerListCtrl::LIGHT_BLOCK_BACKGROUND},
        {FixtureColor(255, 200, 255, 0, -1, "Green low"), CColorLayerListCtrl::DARK_BLOCK_BACKGROUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thread.name);
        auto design = Blocks(1);
        design->Layers()[0].m_custom = true;
        design->Layers()[0].m_customThread = c.thread;
        CColorLayerListCtrl list;
        list.ShowDesign(design.get());
        const QRgb corner = list.GetItem(0)->m_thumbnail->image().pixel(0, 0);
        // Rebuilt from its channels because QRgb and COLORREF hold red and blue in opposite
        // places.
        EXPECT_EQ(RGB(qRed(corner), qGreen(corner), qBlue(corner)), c.background);
    }
}

TEST(ColorLayerListCtrlGolden, ALayerRowAt96Dpi)
{
    const platform::StringsScope strings(TavelnorStrings());
    auto design = edit_fixture::Box(150, 100, 150, 100);
    design->Layers()[0].m_paletteIndex = 3;
    CColorLayerListCtrl list;
    // The fixed size and the selected row are part of the stored picture, so a change to either
    // needs a new layer_row.png.
    list.widget().resize(260, 200);
    list.ShowDesign(design.get());
    list.AdjustColumnWidth();
    list.setSelected(0, true);
    const auto golden = std::filesystem::path(__FILE__).parent_path() / "golden" / "layer_row.png";
    // The comparison answers with text, and an empty one means that the pictures match.
    EXPECT_EQ(golden_image::CompareWithGolden(list.widget().grab().toImage(), golden), "");
}
