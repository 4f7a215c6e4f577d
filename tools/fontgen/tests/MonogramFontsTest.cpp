// The monogram fonts of the built data files: their letter forms and frames, how they expand
// at the dialog's sizes, and letters that sit inside every frame.

#include "DataFilesFixture.h"
#include "testing/StitchPoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace datafiles_test;
using testing_support::StitchKind;

namespace {

struct tagMonogramCase {
    const char* file;
    int kind;
    double gap; // the dialog's gap factor at size 100
    std::u16string letters;
};

// The letters are A, B and, for three, C, each in another form: 0x0802 is one past 0x0801, and
// 0x0822 and 0x0823 are one and two past 0x0821.
const tagMonogramCase MONOGRAMS[] = {
    { "TwoLetters.uni", LETTERING_KIND_TWO_LETTERS, -221, u"A\u0822" },
    { "ThreeLetters.uni", LETTERING_KIND_THREE_LETTERS, -300, u"A\u0802\u0823" },
};

// GoogleTest finds this by argument type and prints the file name for a failing case.
void PrintTo(const tagMonogramCase& font, std::ostream* out) { *out << font.file; }

// Starts inside out, so the first point added sets all four sides. The centres mean something only
// after that.
struct tagBox {
    int left = INT_MAX, bottom = INT_MAX, right = INT_MIN, top = INT_MIN;
    void Add(int x, int y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    double CentreX() const { return (left + right) / 2.0; }
    double CentreY() const { return (bottom + top) / 2.0; }
};

// The stitches of each glyph, as the separators divide them.
std::vector<tagBox> GlyphBoxes(const CEmbData& data)
{
    // The first glyph has no separator before it, so its box exists from the start. Each separator
    // opens the next: two separators give three boxes.
    std::vector<tagBox> boxes(1);
    for (const auto& entry : testing_support::decodeStitches(data.Words())) {
        if (entry.kind == StitchKind::Separator)
            boxes.emplace_back();
        else if (entry.kind == StitchKind::Stitch)
            boxes.back().Add(entry.x, entry.y);
    }
    return boxes;
}

// The letters' forms of the font's kind and the four frames.
std::u16string CodesOf(int kind)
{
    // Gives 26 * 2 + 4 = 56 codes for two letters and 26 * 3 + 4 = 82 for three. They are not in
    // sorted order.
    std::u16string codes;
    for (char16_t i = 0; i < 26; ++i) {
        codes.push_back(u'A' + i);
        codes.push_back(0x0821 + i);
        if (kind == LETTERING_KIND_THREE_LETTERS)
            codes.push_back(0x0801 + i);
    }
    codes += u"\u0841\u0842\u0843\u0844";
    return codes;
}

using MonogramFonts = FontFileTest<tagMonogramCase>;

} // namespace

TEST_P(MonogramFonts, HoldEveryFormAndFrameSortedAndEachExpands)
{
    const auto index = m_table.GetIndex();
    ExpectSortedByCode(index);
    const std::u16string codes = CodesOf(GetParam().kind);
    // The index has no duplicates, so equal counts, together with every code expanding below,
    // leave no room for extra glyphs.
    EXPECT_EQ(index.size(), codes.size());
    for (const char16_t c : codes) {
        for (const int size : { 100, 300 })
            EXPECT_TRUE(Lettering(m_table, { c }, { size })) << "U+" << std::hex << int(c) << std::dec << " at " << size;
    }
}

TEST_P(MonogramFonts, LettersSitCentredInsideEveryFrame)
{
    for (char16_t frame = 0x0841; frame <= 0x0844; ++frame) {
        SCOPED_TRACE(int(frame));
        // The frame goes first, which makes box 0 the frame and the boxes from 1 on the letters.
        const std::u16string codes = frame + GetParam().letters;
        const auto text = fontsheet::MakeMonogram(m_table, codes, GetParam().kind, GetParam().gap);
        ASSERT_TRUE(text);
        const std::vector<tagBox> boxes = GlyphBoxes(*text);
        ASSERT_EQ(boxes.size(), codes.size());
        tagBox letters;
        // Two opposite corners are enough to take in a whole box. A letter without stitches would
        // bring in its untouched INT_MAX and INT_MIN sides and fail the comparisons below.
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            letters.Add(boxes[i].left, boxes[i].bottom);
            letters.Add(boxes[i].right, boxes[i].top);
        }
        const tagBox& outline = boxes[0];
        EXPECT_GT(letters.left, outline.left);
        EXPECT_LT(letters.right, outline.right);
        EXPECT_GT(letters.bottom, outline.bottom);
        EXPECT_LT(letters.top, outline.top);
        // Lying inside the frame would still allow letters pushed to one side, so the centres must
        // also agree within 5 units.
        EXPECT_NEAR(letters.CentreX(), outline.CentreX(), 5);
        EXPECT_NEAR(letters.CentreY(), outline.CentreY(), 5);
    }
}

// The cases are named by file without the extension, as a test name cannot contain a dot.
INSTANTIATE_TEST_SUITE_P(DataFiles, MonogramFonts, ::testing::ValuesIn(MONOGRAMS), MonogramFonts::NameOf);
