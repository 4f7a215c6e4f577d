/*
 * Checks the panel texts character by character, line ends and padding included. Each test builds
 * its input in memory, either as plain values or as file images from the fixture writers that are
 * read back through CLayoutFile or CStxFile. It then passes the English lookup in place of the
 * library's string table and compares both the caption id and the text. The expected strings
 * therefore pin the rounding, the choice of singular or plural and the field widths together.
 */
#include "text/PreviewTexts.h"

#include "layout/LayoutFile.h"
#include "stx/StxFile.h"
#include "system/NumberFormat.h"
#include "system/Utf16.h"
#include "testing/BitmapWriter.h"
#include "testing/DesignWriter.h"
#include "testing/LayoutWriter.h"
#include "testing/StitchPatternWriter.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace {

// The English string table of the library.
std::u16string English(int id)
{
    // Built once, on the first call. An id outside the table makes at() throw std::out_of_range,
    // so a builder that asks for an unexpected text fails its test instead of printing an empty
    // string.
    static const std::map<int, std::u16string> texts = {
        {10001, u"Information"}, {10002, u"Stitch Information"}, {10003, u"Multiple Design Property"},
        {10004, u"Editing Size"}, {10005, u"Actual Size"}, {10006, u"Single Editing Size"}, {10007, u"mm"},
        {10008, u"inch"}, {10009, u"Total Stitches"}, {10010, u"stitch"}, {10011, u"stitches"},
        {10012, u"Total Colors"}, {10013, u"color"}, {10014, u"colors"}, {10015, u"Size of Design"},
        {10016, u"Layout Mode"}, {10017, u"Sheet Size"}, {10018, u"design"}, {10019, u"designs"},
        {10020, u"Layout Information"}, {10021, u"Stitch Width(Auto)"}, {10022, u"Stitch Length(Auto)"}};
    return texts.at(id);
}

} // namespace

TEST(PreviewTexts, StitchInformation)
{
    // Rectangles are left, top, right, bottom in 0.1 mm with top above bottom: {-5, 3, 5, -3} is
    // 10 by 6 units, or 1.0 x 0.6 mm. The second is 2540 by 254 units, 254 x 25.4 mm, which is
    // 10.0 x 1.0 inch. A count of 0 takes the singular word.
    const struct {
        const char* name;
        std::int64_t stitches;
        std::int64_t colors;
        RECT rect;
        bool metric;
        std::u16string text;
    } cases[] = {
        {"one stitch", 1, 1, {-5, 3, 5, -3}, true,
            u"Total Stitches\n1 stitch\n\nTotal Colors\n1 color\n\nSize of Design\n1.0 x 0.6 mm\n\n"},
        {"254 mm wide in inches", 2, 3, {-1270, 100, 1270, -154}, false,
            u"Total Stitches\n2 stitches\n\nTotal Colors\n3 colors\n\nSize of Design\n10.0 x 1.0 inch\n\n"},
        {"no stitches", 0, 0, {0, 0, 0, 0}, true,
            u"Total Stitches\n0 stitch\n\nTotal Colors\n0 color\n\nSize of Design\n0.0 x 0.0 mm\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const tagPreviewText t = StitchInformationText(c.stitches, c.colors, c.rect, c.metric, English);
        EXPECT_EQ(t.caption, PEEKWELL_TEXT_STITCH_INFORMATION);
        EXPECT_EQ(t.text, c.text);
    }
    EXPECT_EQ(MillimetresToInches(254), 10.0);
    EXPECT_EQ(MillimetresToInches(12.7), 0.5);
    // 1 / 25.4 x 100 is 3.94; adding 0.5 and taking the floor gives 4 hundredths.
    EXPECT_EQ(MillimetresToInches(1), 0.04);
}

TEST(PreviewTexts, MultipleDesignInMillimetresAndInches)
{
    tagPictureParameters p;
    p.nx = 3;
    p.ny = 2;
    p.unitFlag = 1;
    p.editWidth = 254;
    p.editHeight = 127;
    // Chosen so that the order of rounding shows. In millimetres 3 x 84.6 = 253.8 prints as 254,
    // but in inches 84.6 becomes 3.33 first and 3 x 3.33 gives 9.99, not the 10.00 of the editing
    // width.
    p.singleWidth = 84.6;
    p.singleHeight = 63.5;
    tagPreviewText t = MultipleDesignText(p, true, English);
    EXPECT_EQ(t.caption, PEEKWELL_TEXT_MULTIPLE_DESIGN);
    EXPECT_EQ(t.text, u"Editing Size\n 254 x  127 mm\n\nActual Size\n 254 x  127 mm : 3 x 2\n\n"
                      u"Single Editing Size\n  85 x   64 mm\n\n");
    t = MultipleDesignText(p, false, English);
    EXPECT_EQ(t.text, u"Editing Size\n10.00 x 5.00 inch\n\nActual Size\n9.99 x 5.00 inch : 3 x 2\n\n"
                      u"Single Editing Size\n3.33 x 2.50 inch\n\n");

    // Sizes from a file are formatted in full, never cut: 1e300 prints its 301 digits.
    p.editWidth = 1e300;
    // The nan is padded like a number: three letters in a field of four give one leading space,
    // hence the two spaces after the x.
    p.editHeight = std::numeric_limits<double>::quiet_NaN();
    t = MultipleDesignText(p, true, English);
    const std::string digits = platform::formatFixed(1e300, 0);
    ASSERT_EQ(digits.size(), 301u);
    EXPECT_NE(t.text.find(u"Editing Size\n" + platform::utf8ToUtf16(digits) + u" x  nan mm"), std::u16string::npos);
}

TEST(PreviewTexts, LayoutCountsTheHeadersDesigns)
{
    for (const int count : {1, 4}) {
        SCOPED_TRACE(count);
        testing_support::EldFixture f;
        f.designCount = count;
        f.picture = testing_support::BuildBitmap({});
        // One edit record in both runs, while the header states 1 and then 4 designs, so the
        // expected 4 can come only from the header.
        testing_support::EditDataFixture edit;
        edit.records.resize(1);
        f.editData = testing_support::BuildEditDataBlock(edit);
        CLayoutFile layout;
        layout.SetType(LAYOUT_FILE_ELD);
        ASSERT_TRUE(layout.Read(testing_support::BuildEld(f)));
        const tagPreviewText t = LayoutInformationText(layout, English);
        EXPECT_EQ(t.caption, PEEKWELL_TEXT_LAYOUT_INFORMATION);
        EXPECT_EQ(t.text, std::u16string(u"\nLayout Mode\n\nSheet Size 2100 x 2970\n\n")
                + (count == 1 ? u"1 design\n\n" : u"4 designs\n\n"));
    }
}

TEST(PreviewTexts, StitchPatternFigures)
{
    using testing_support::StxControl;
    using testing_support::StxStitch;
    // The control records around the stitches must not be counted: three records with one stitch
    // give 1, four with two give 2.
    const struct {
        std::vector<testing_support::tagFixtureStxRecord> records;
        std::u16string count;
    } cases[] = {
        {{StxControl(3), StxStitch(22, 1), StxControl(0)}, u"1 stitch"},
        {{StxControl(3), StxStitch(22, 1), StxStitch(22, 1), StxControl(0)}, u"2 stitches"},
    };
    for (const auto& c : cases) {
        testing_support::StxFixture f;
        f.swingNumerator = 370; // an automatic width of 350
        f.swingDenominator = 1000;
        f.feedNumerator = 255;
        f.records = c.records;
        const std::vector<std::uint8_t> bytes = testing_support::BuildStx(f);
        CStxFile stx;
        ASSERT_TRUE(stx.ReadFromMemory(bytes.data(), UINT(bytes.size())));
        const tagPreviewText t = StxInformationText(stx, English);
        EXPECT_EQ(t.caption, PEEKWELL_TEXT_INFORMATION);
        EXPECT_EQ(t.text, u"Total Stitches\n" + c.count + u"\n\nStitch Width(Auto)\n3.5 mm\n\nStitch Length(Auto)\n2.5 mm\n\n");
    }
}
