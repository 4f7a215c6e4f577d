// The canvas of a small two-colour design in both templates, at 254 dpi (a pixel is 0.1 mm),
// compared with golden images.

#include "GoldenImage.h"
#include "desktop/ImageSurface.h"
#include "print/PrintFixture.h"
#include "stitch/StitchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace print_fixture;

namespace {

// Resolves against this source file's own folder, so the images come from the source tree and not
// from the working directory.
std::filesystem::path Golden(const char* name) { return std::filesystem::path(__FILE__).parent_path() / "golden" / name; }

// A zigzag-filled block of 120 x 80 left of the centre, then a triangle in a second colour.
std::unique_ptr<CEmbData> TwoColourDesign()
{
    std::vector<WORD> words;
    POINT at;
    const auto to = [&](int x, int y) {
        // Each axis is clamped on its own, so a long leg becomes several words: from (-100, -40)
        // to (20, -36) the 4 in y is used up early and the rest runs level. A target already
        // reached adds no word.
        while (at.x != x || at.y != y) {
            const int dx = std::clamp(x - at.x, -STITCH_MAX_MOVE, STITCH_MAX_MOVE);
            const int dy = std::clamp(y - at.y, -STITCH_MAX_MOVE, STITCH_MAX_MOVE);
            words.push_back(MakeMove(dx, dy));
            at.x += dx;
            at.y += dy;
        }
    };
    words.push_back(stitch_fixture::JUMP);
    to(-100, -40);
    // Ten rounds, from y = -40 to 32, each going right and 4 up, then left and 4 up. The last ends
    // at (-100, 40), which gives the block its height of 80.
    for (int y = -40; y < 40; y += 8) {
        to(20, y + 4);
        to(-100, y + 8);
    }
    words.push_back(stitch_fixture::COLOR);
    to(40, -40);
    to(100, -40);
    to(70, 40);
    to(40, -40);
    words.push_back(stitch_fixture::END);
    auto data = std::make_unique<CEmbData>();
    data->AllocLayers(2);
    // One layer for each side of the single COLOR word; the indexes differ so that the two parts
    // can be told apart in the image.
    data->Layers()[0].m_paletteIndex = 5;
    data->Layers()[1].m_paletteIndex = 20;
    // The word buffer must have its full length before the copy, which writes into it and cannot
    // grow it.
    data->AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data->Words().begin());
    data->Validate();
    return data;
}

} // namespace

TEST(EmbPrintGolden, ColourAndOutlineCanvases)
{
    const struct {
        int mode;
        const char* golden;
    } cases[] = {
        {CEmbPrint::TEMPLATE_COLOR, "canvas_color.png"},
        {CEmbPrint::TEMPLATE_OUTLINE, "canvas_outline.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const auto design = TwoColourDesign();
        ASSERT_TRUE(design->IsUsable());
        CEmbPrint print;
        // Set before BeginPrinting, which renders the canvas compared below; a later change would
        // not reach that image.
        print.m_templateMode = c.mode;
        const RecordingSurface page = Page(PageWidthFor(300), PageHeightFor(200));
        ASSERT_TRUE(print.BeginPrinting(design.get(), page, false));
        ASSERT_NE(print.GetCanvas(), nullptr);
        // The comparison returns text, empty for a match, so a failure shows its reason.
        EXPECT_EQ(golden_image::CompareWithGolden(print.GetCanvas()->image(), Golden(c.golden)), "");
    }
}
