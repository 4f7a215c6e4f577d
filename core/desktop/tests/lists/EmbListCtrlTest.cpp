/*
 * Tests the list of designs: the size, content and background of the row thumbnails, the sort
 * order, row painting and the lifetime of records and links. Most tests add small nodes from the
 * fixtures to a CTestList and measure the pixels of the stored thumbnail. Row drawing is checked
 * through the calls a recording surface collects, and once more through a grab of the real widget.
 * The nodes are owned by the tests and handed to the list as plain pointers, with the list records
 * pointing back at them.
 */
#include "desktop/lists/EmbListCtrl.h"

#include "GoldenImage.h"
#include "desktop/SystemColors.h"
#include "desktop/view/EmbView.h"
#include "edit/EditFixture.h"
#include "lettering/EmbCompDataFixture.h"
#include "testing/RecordingSurface.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using testing_support::RecordingSurface;

namespace {

// An inch is 254 units of 0.1 mm, so at this resolution the expected pixel counts can be written
// directly in design units.
constexpr platform::Resolution UNIT_PIXELS {254, 254}; // a pixel is a design unit at zoom 100

// Replaces the item texts with fixed ones, so that row drawing does not depend on the node, and
// makes onDrawRow callable from the tests. The fourth text is empty unless a test sets it before
// adding an item.
class CTestList : public CEmbListCtrl {
public:
    explicit CTestList(platform::Resolution screen = UNIT_PIXELS)
        : CEmbListCtrl(nullptr, screen)
    {
    }
    void FillItemTexts(tagEmbListItem* item) override
    {
        item->m_texts = {u"one", u"two", u"three", fourth};
    }
    using CEmbListCtrl::onDrawRow;
    std::u16string fourth;
};

// The bounding box of the pixels that are neither of the background colour.
QRect DrawnBox(const QImage& image, QRgb background)
{
    // Starts empty and grows by each differing pixel, so a picture of pure background gives an
    // empty box. The mask leaves the alpha byte out of the comparison.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & RGB_MASK) != (background & RGB_MASK))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The reference points into the row's record, so it must not be used once the row is deleted.
const QImage& Thumbnail(const CEmbListCtrl& list, int row) { return list.GetItem(row)->m_thumbnail->image(); }

} // namespace

TEST(EmbListCtrl, RowsAre112PixelsHigh)
{
    CTestList list;
    EXPECT_EQ(list.rowHeight(), 112);
}

TEST(EmbListCtrl, ThumbnailSideIsTheLargerHalfExtentOfAtLeast140Units)
{
    // The first case falls under the minimum; the other two take the larger half, once from the
    // width and once from the height.
    const struct {
        int halfWidth;
        int halfHeight;
        int side;
    } cases[] = {{50, 50, 140}, {500, 250, 500}, {100, 300, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        CTestList list;
        auto node = edit_fixture::Box(c.halfWidth, c.halfHeight, c.halfWidth, c.halfHeight, 300, -200);
        ASSERT_EQ(list.AddItem(node.get(), 0), 0);
        const tagEmbListItem* item = list.GetItem(0);
        EXPECT_EQ(item->m_thumbnailWidth, c.side);
        EXPECT_EQ(item->m_thumbnailHeight, c.side);
        EXPECT_EQ(item->m_thumbnail->image().width(), c.side);
        // The order counts from 1 although the row is 0; the value 0 has a meaning of its own in
        // CompareItems.
        EXPECT_EQ(item->m_order, 1);
        EXPECT_EQ(item->m_node, node.get());
    }
    // 140 units at the screen's 96 dpi.
    CTestList screen({platform::SCREEN_DPI, platform::SCREEN_DPI});
    auto small = edit_fixture::Square(50);
    screen.AddItem(small.get(), 0);
    // 140 × 96 / 254 is 52.9, rounded to 53.
    EXPECT_EQ(screen.GetItem(0)->m_thumbnailWidth, 53);
}

TEST(EmbListCtrl, ADesignShowsAsStoredAt45PerCentInTheMiddle)
{
    CTestList list;
    auto line = edit_fixture::Box(200, 0, 200, 0, 500, 500); // a horizontal line 400 units long
    // If the angle and scale were applied, the line would stand upright and be 400 × 1.5 × 0.45 =
    // 270 long, so the width and height checks below would both fail.
    line->SetAngle(90);
    line->SetScale(150);
    ASSERT_EQ(list.AddItem(line.get(), 0), 0);
    const QImage& image = Thumbnail(list, 0);
    const QRect box = DrawnBox(image, qRgb(255, 255, 255));
    EXPECT_EQ(image.width(), 200);
    EXPECT_NEAR(box.width(), 180, 2); // unrotated, unscaled: 400 × 0.45
    EXPECT_LE(box.height(), 2);
    EXPECT_NEAR(box.center().x(), 100, 1);
    EXPECT_NEAR(box.center().y(), 100, 1);
}

TEST(EmbListCtrl, AGroupShowsItsArrangement)
{
    CTestList list;
    std::vector<std::unique_ptr<CEmbNode>> children;
    // The squares lie far from the origin, so the centre checks hold only if the thumbnail is
    // centred on the group and not on the origin.
    children.push_back(edit_fixture::Square(20, 1000, 1000));
    children.push_back(edit_fixture::Square(20, 1400, 1000));
    auto group = edit_fixture::GroupOf(std::move(children));
    ASSERT_EQ(list.AddItem(group.get(), 0), 0);
    const QImage& image = Thumbnail(list, 0);
    const QRect box = DrawnBox(image, qRgb(255, 255, 255));
    // Two squares 400 units apart, centred: 440 × 0.45 wide, 40 × 0.45 high.
    EXPECT_NEAR(box.width(), 198, 2);
    EXPECT_NEAR(box.height(), 18, 2);
    EXPECT_NEAR(box.center().x(), image.width() / 2, 1);
    EXPECT_NEAR(box.center().y(), image.height() / 2, 1);
}

TEST(EmbListCtrl, ArcedLetteringShowsStraight)
{
    // Two equal texts, of which one is bent; equal thumbnails then mean that the arc was left out.
    auto arced = comp_data_test::ExpandedText(4);
    auto straight = comp_data_test::ExpandedText(4);
    ASSERT_TRUE(arced && straight);
    arced->SetArcSpacing(10, 20);
    int arc = 0;
    int spacing = 0;
    arced->GetArcSpacing(&arc, &spacing);
    // Makes sure that the arc was really taken over; without it the comparison of the thumbnails
    // would prove nothing.
    ASSERT_NE(arc, 0);
    CTestList list;
    ASSERT_EQ(list.AddItem(arced.get(), 0), 0);
    ASSERT_EQ(list.AddItem(straight.get(), 1), 1);
    EXPECT_EQ(golden_image::Differences(Thumbnail(list, 0), Thumbnail(list, 1)), "");
    // The node itself keeps its arc.
    arced->GetArcSpacing(&arc, &spacing);
    EXPECT_NE(arc, 0);
    std::unique_ptr<platform::ImageSurface> direct;
    platform::Size size;
    ASSERT_TRUE(list.RenderThumbnail(*arced, direct, size));
    // Rendering the same node directly keeps the arc and gives another picture, so the equality
    // above comes from the way AddItem prepares the thumbnail.
    EXPECT_NE(golden_image::Differences(direct->image(), Thumbnail(list, 1)), "");
}

TEST(EmbListCtrl, LightDesignsGetAGreyThumbnail)
{
    CTestList list;
    auto dark = edit_fixture::Square(50);
    auto light = edit_fixture::Square(50);
    light->Layers()[0].m_paletteIndex = 2; // white
    list.AddItem(dark.get(), 0);
    list.AddItem(light.get(), 1);
    // The corner pixel shows the background, because the design is drawn in the middle at 45 per
    // cent and does not reach it.
    EXPECT_EQ(Thumbnail(list, 0).pixel(0, 0) & RGB_MASK, qRgb(255, 255, 255) & RGB_MASK);
    EXPECT_EQ(Thumbnail(list, 1).pixel(0, 0) & RGB_MASK, qRgb(180, 180, 180) & RGB_MASK);
}

TEST(EmbListCtrl, CompareItemsPutsOrderZeroLast)
{
    // Each unequal pair appears in both directions, so the comparison is also checked for
    // symmetry. An order of 0 comes after 1, and two zeros are equal.
    const struct {
        int a;
        int b;
        int sign;
    } cases[] = {{1, 2, -1}, {3, 2, 1}, {2, 2, 0}, {0, 1, 1}, {1, 0, -1}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a * 10 + c.b);
        tagEmbListItem a;
        tagEmbListItem b;
        a.m_order = c.a;
        b.m_order = c.b;
        const int r = CEmbListCtrl::CompareItems(&a, &b, 0);
        // Reduces the result to -1, 0 or 1, since a comparison promises only a sign and not a
        // certain value.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

TEST(EmbListCtrl, RowDrawingPlacesThumbnailAndTexts)
{
    // Runs once without and once with a fourth text: an empty one must draw no text at all, not an
    // empty one.
    for (const std::u16string fourth : {u"", u"four"}) {
        SCOPED_TRACE(fourth.size());
        CTestList list;
        list.fourth = fourth;
        auto node = edit_fixture::Square(50);
        list.AddItem(node.get(), 0);
        RecordingSurface dc(300, 300);
        // The rectangle is that of a second row, starting at 112, so a drawing routine that
        // ignored the row's top would be caught.
        list.onDrawRow(dc, {0, 112, 200, 224}, 0, true);
        std::vector<POINT> texts;
        const RecordingSurface::Entry* copy = nullptr;
        for (const auto& e : dc.entries()) {
            if (e.kind == RecordingSurface::Kind::Text)
                texts.push_back(e.logical[0]);
            if (e.kind == RecordingSurface::Kind::Copy)
                copy = &e;
        }
        // The first text is 8 below the row's top and the others follow 20 apart, indented by 8
        // more. The thumbnail takes 8 to 104, so the texts start 8 to its right.
        std::vector<POINT> expected {{112, 120}, {120, 140}, {120, 160}};
        if (!fourth.empty())
            expected.push_back({120, 180});
        EXPECT_EQ(texts, expected);
        ASSERT_NE(copy, nullptr);
        // A side of 96 with 8 left free above and below fills the row height of 112.
        EXPECT_EQ(copy->logical, (std::vector<POINT> {{8, 120}, {104, 216}})); // stretched to 96 × 96
        EXPECT_EQ(copy->from, (RECT {0, 0, 140, 140}));
    }
}

// Each block links both sides and destroys one while the other still lives; the survivor must then
// hold the handle 0 and not a stale one.
TEST(EmbListCtrl, EitherSidesDestructionClearsTheOthersLink)
{
    {
        auto list = std::make_unique<CTestList>();
        CEmbView view;
        view.SetLinkedList(list->handle());
        list->SetLinkedView(view.handle());
        list.reset();
        EXPECT_EQ(view.GetLinkedList(), 0u);
    }
    {
        CTestList list;
        auto view = std::make_unique<CEmbView>();
        view->SetLinkedList(list.handle());
        list.SetLinkedView(view->handle());
        view.reset();
        EXPECT_EQ(list.GetLinkedView(), 0u);
    }
}

TEST(EmbListCtrl, DeletingRowsFreesTheirRecords)
{
    CTestList list;
    auto a = edit_fixture::Square(50);
    auto b = edit_fixture::Square(60);
    list.AddItem(a.get(), 0);
    list.AddItem(b.get(), 1);
    list.deleteAllRows(); // under the sanitizer a kept record would leak
    EXPECT_EQ(list.model().rowCount(), 0);
    // A null node is refused with -1 and adds no row.
    EXPECT_EQ(list.AddItem(nullptr, 0), -1);
}

TEST(EmbListCtrlGolden, RowThumbnailAt96Dpi)
{
    // Uses the plain control and not CTestList, so the picture is made with its default
    // resolution.
    CEmbListCtrl list;
    std::vector<std::unique_ptr<CEmbNode>> children;
    children.push_back(edit_fixture::Box(150, 100, 150, 100, -100, 0));
    auto second = edit_fixture::Box(80, 120, 80, 120, 200, 60);
    // Another colour for the second box, so that the golden image also shows which part is which.
    second->Layers()[0].m_paletteIndex = 6;
    children.push_back(std::move(second));
    auto group = edit_fixture::GroupOf(std::move(children));
    ASSERT_EQ(list.AddItem(group.get(), 0), 0);
    // The path is built from this source file's own, so the golden folder is looked for beside the
    // test and not in the working folder.
    const auto golden = std::filesystem::path(__FILE__).parent_path() / "golden" / "row_thumbnail.png";
    EXPECT_EQ(golden_image::CompareWithGolden(Thumbnail(list, 0), golden), "");
}

TEST(EmbListCtrl, TheWindowPaintsTheRows)
{
    CTestList list;
    // The height of 300 leaves room below the single row of 112, where the last check reads the
    // list's background.
    list.widget().resize(260, 300);
    auto light = edit_fixture::Square(50);
    // The light colour gives the grey thumbnail, which can be told from the white one a dark
    // design would get.
    light->Layers()[0].m_paletteIndex = 2;
    list.AddItem(light.get(), 0);
    list.AdjustColumnWidth();
    list.setSelected(0, true);
    const QImage shot = list.widget().grab().toImage();
    // The grey thumbnail stretched to 96 × 96 at (8, 8), the highlight beside it, the list's
    // background below the row.
    EXPECT_EQ(shot.pixel(10, 10) & RGB_MASK, qRgb(180, 180, 180) & RGB_MASK);
    const COLORREF highlight = platform::systemColor(platform::SystemColor::Highlight);
    // x = 240 lies right of the thumbnail, which ends at 104, and y = 60 is inside the selected
    // row.
    EXPECT_EQ(shot.pixel(240, 60) & RGB_MASK,
        qRgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)) & RGB_MASK);
    const COLORREF background = list.backgroundColor();
    EXPECT_EQ(shot.pixel(100, 200) & RGB_MASK,
        qRgb(GetRValue(background), GetGValue(background), GetBValue(background)) & RGB_MASK);
}
