// Making a lettering object's stitches through the engine, and the word copies around it.

#include "EmbCompDataFixture.h"
#include "model/files/LetteringRecord.h"
#include "stitch/StitchFixture.h"
#include "testing/StitchPoints.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

using namespace comp_data_test;
using namespace stitch_fixture;
using testing_support::StitchKind;

namespace {

int LowestStitchY(const CEmbData& data)
{
    // Starting from the largest int lets the first stitch replace it. Data without a stitch
    // returns that value, which none of the expected results equals.
    int lowest = std::numeric_limits<int>::max();
    for (const auto& entry : testing_support::decodeStitches(data.Words())) {
        // Jumps and other moves are left out, since the needle may travel lower than anything it
        // sews.
        if (entry.kind == StitchKind::Stitch)
            lowest = std::min(lowest, entry.y);
    }
    return lowest;
}

} // namespace

TEST(EmbCompDataExpand, WithoutCharactersClearsTheStitches)
{
    CEmbCompData text;
    // The object starts with a stitch and a block, so the zero counts below come from Expand and
    // not from an object that was empty anyway. Having no characters counts as success.
    Fill(text, {0x0101, END}, 1);
    ASSERT_TRUE(text.Validate());
    EXPECT_TRUE(text.Expand());
    EXPECT_EQ(text.GetLayerCount(), 0);
    EXPECT_EQ(text.GetStitchCount(), 0);
}

TEST(EmbCompDataExpand, MakesOneBlockOfTheObjectsThread)
{
    // These values differ from a default tagColorData, which lets the loop tell a copied thread
    // from one left at its default.
    tagColorData custom;
    custom.red = 200;
    custom.number = 1234;
    // The custom thread reaches the block only when the palette index is LETTERING_PALETTE_CUSTOM;
    // the block then gets palette index 1 and its custom flag. In the other rows the object holds
    // the same custom thread, but the block must keep a default one. The block type depends on the
    // kind alone.
    struct Case {
        const char* name;
        int kind;
        int paletteIndex;
        int wantPalette;
        bool wantCustom;
        int wantType;
    } const cases[] = {
        {"palette row", 0, 5, 5, false, BLOCK_TYPE_NORMAL},
        {"any", 0, 0, 0, false, BLOCK_TYPE_NORMAL},
        {"custom thread", 0, LETTERING_PALETTE_CUSTOM, 1, true, BLOCK_TYPE_NORMAL},
        {"monogram", 2, 7, 7, false, BLOCK_TYPE_NORMAL},
        {"kind 3", 3, 7, 7, false, BLOCK_TYPE_LETTERING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = BoxText(3);
        text->m_kind = c.kind;
        text->m_paletteIndex = c.paletteIndex;
        text->m_customThread = custom;
        ASSERT_TRUE(text->Expand());
        EXPECT_EQ(text->GetStatus(), CEmbData::EMB_STATUS_JUMP_START);
        ASSERT_EQ(text->GetLayerCount(), 1);
        const CLayerInfo& block = text->Layers()[0];
        EXPECT_EQ(block.m_paletteIndex, c.wantPalette);
        EXPECT_EQ(block.m_custom, c.wantCustom);
        EXPECT_EQ(block.m_customThread, c.wantCustom ? custom : tagColorData {});
        EXPECT_EQ(block.m_blockType, c.wantType);
        // A separator between glyphs, and the end last.
        EXPECT_EQ(CountCommands(text->Words(), STITCH_CMD_SEPARATOR), 2);
        EXPECT_EQ(text->Words().back(), END);
    }
}

TEST(EmbCompDataExpand, LaysOutOnlyTheFirst80Characters)
{
    auto eighty = BoxText(80);
    auto more = BoxText(80);
    // Laid out, a character without glyph data would fail the expansion.
    more->m_chars.emplace_back();
    ASSERT_EQ(more->m_chars.size(), 81u);
    ASSERT_TRUE(eighty->Expand());
    ASSERT_TRUE(more->Expand());
    // Eighty glyphs have 79 gaps, and each gap has one separator. An 81st glyph would have made it
    // 80.
    EXPECT_EQ(CountCommands(more->Words(), STITCH_CMD_SEPARATOR), 79);
    EXPECT_EQ(WordsOf(*more), WordsOf(*eighty));

    // The same in two-line mode: the frame and 79 letters.
    eighty->m_kind = more->m_kind = LETTERING_KIND_TWO_LETTERS;
    eighty->m_lineMode = more->m_lineMode = 1;
    // Both objects are expanded a second time here, so the new words must replace those of the
    // one-line layout.
    ASSERT_TRUE(eighty->Expand());
    ASSERT_TRUE(more->Expand());
    EXPECT_EQ(WordsOf(*more), WordsOf(*eighty));
}

TEST(EmbCompDataExpand, TwoLinesOnlyForMonogramsInLineMode1)
{
    // Two lines need both conditions: kind 1 or 2, and line mode 1. The other rows each miss one
    // of them and must stay on a single row.
    struct Case {
        int kind;
        int lineMode;
        bool twoLines;
    } const cases[] = {
        {0, 1, false}, {1, 0, false}, {1, 1, true}, {2, 1, true}, {3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", line mode " << c.lineMode);
        auto text = BoxText(3);
        text->m_kind = c.kind;
        text->m_lineMode = c.lineMode;
        text->m_chars[0].m_extraGap = 50;
        ASSERT_TRUE(text->Expand());
        // The second line lies below the first base line: H + G = 100 + 1.
        EXPECT_EQ(LowestStitchY(*text), c.twoLines ? -101 : 0);
    }
}

TEST(EmbCompDataExpand, FailsOnValuesThatWouldBreakTheEngineAndKeepsTheStitches)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row changes an object that has just expanded well, so the change alone explains the
    // result. The row with 65537 needs the range check on the full int: cut to 16 bits it is 65537
    // - 65536 = 1 and would pass as a layout number.
    struct Case {
        const char* name;
        // A lambda converts to a plain function pointer only when it captures nothing. The rows
        // can still use inf and nan because those are constexpr and only their values are read.
        void (*change)(CEmbCompData&);
        bool expands;
    } const cases[] = {
        {"layout 0", [](CEmbCompData& t) { t.m_layoutId = 0; }, false},
        {"layout 49", [](CEmbCompData& t) { t.m_layoutId = 49; }, false},
        {"layout that wraps to 1 in 16 bits", [](CEmbCompData& t) { t.m_layoutId = 65537; }, false},
        {"direction (0, 0)", [](CEmbCompData& t) { t.m_directionX = 0; }, false},
        {"satin spacing 0", [](CEmbCompData& t) { t.m_satinSpacing = 0; }, false},
        {"satin spacing -4", [](CEmbCompData& t) { t.m_satinSpacing = -4; }, false},
        {"satin spacing NaN", [](CEmbCompData& t) { t.m_satinSpacing = nan; }, false},
        {"x scale NaN", [](CEmbCompData& t) { t.m_xScale = nan; }, false},
        {"y scale infinite", [](CEmbCompData& t) { t.m_yScale = inf; }, false},
        {"huge x scale", [](CEmbCompData& t) { t.m_xScale = 1e7; }, false},
        {"gap factor infinite", [](CEmbCompData& t) { t.m_gapFactor = inf; }, false},
        {"size factor huge", [](CEmbCompData& t) { t.m_chars[1].m_sizeFactor = std::numeric_limits<int>::max(); }, false},
        {"arc radius NaN on an arc", [](CEmbCompData& t) { t.m_layoutId = 33; t.m_arcRadius = nan; }, false},
        // What files hold for straight text: the radius is not read.
        {"arc radius infinite on a row", [](CEmbCompData& t) { t.m_arcRadius = inf; }, true},
        {"arc radius NaN on a row", [](CEmbCompData& t) { t.m_arcRadius = nan; }, true},
        {"no glyph data", [](CEmbCompData& t) { t.m_chars[1].SetGlyphData({}); }, false},
        {"header only",
            [](CEmbCompData& t) {
                const auto glyph = BoxGlyph(100, 100);
                // 56 bytes are the whole header and nothing after it, so a length check that
                // covers only the header would let this glyph through.
                t.m_chars[2].SetGlyphData(std::span(glyph).first(56));
            },
            false},
        {"header and half a reference point",
            [](CEmbCompData& t) {
                const auto glyph = BoxGlyph(100, 100);
                // 58 is the header of 56 bytes and two more, half of the reference point that
                // follows it. Reading the full point would run two bytes past the data.
                t.m_chars[0].SetGlyphData(std::span(glyph).first(58));
            },
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = ExpandedText(3);
        ASSERT_TRUE(text);
        // A position that is neither zero nor whole shows whether a failed Expand moved the object
        // or rounded its coordinates.
        text->SetPosExact(12.5, -7);
        const std::vector<WORD> before = WordsOf(*text);
        const auto status = text->GetStatus();
        c.change(*text);
        EXPECT_EQ(text->Expand(), c.expands);
        // The rows that expand get new stitches, so the comparison with the old state applies only
        // to the failures.
        if (c.expands)
            continue;
        EXPECT_EQ(WordsOf(*text), before);
        EXPECT_EQ(text->GetStatus(), status);
        EXPECT_EQ(text->GetLayerCount(), 1);
        EXPECT_EQ(text->GetX(), 12.5);
        EXPECT_EQ(text->GetY(), -7);
    }
}

TEST(EmbCompDataExpand, AGlyphColourChangeFailsValidationAndKeepsTheStitches)
{
    // The glyph's colour change would open a second block; the object makes one.
    GlyphBuilder twoColours;
    twoColours.advance(100).height(100).reference(0, 0);
    // The colour change sits in the middle of the sewing, so both blocks would hold stitches. The
    // second glyph below covers the opposite case, where the extra block is empty and a count
    // taken after validation would miss it.
    twoColours.move(0, 0).stitch(50, 0).color().stitch(50, 50).stitch(0, 50).end();
    // A colour change right before the end opens an empty block, which validation drops.
    GlyphBuilder trailing;
    trailing.advance(100).height(100).reference(0, 0).move(0, 0).stitch(50, 0).color().end();

    for (const GlyphBuilder* glyph : {&twoColours, &trailing}) {
        auto text = ExpandedText(2);
        ASSERT_TRUE(text);
        const std::vector<WORD> before = WordsOf(*text);
        // The glyph is swapped after a successful expansion, so there are good stitches to lose.
        // Expand must not overwrite them before the new words have passed validation.
        text->m_chars[1] = Char(glyph->bytes());
        EXPECT_FALSE(text->Expand());
        EXPECT_EQ(WordsOf(*text), before);
        EXPECT_TRUE(text->IsUsable());
        EXPECT_EQ(text->GetLayerCount(), 1);
    }
}

TEST(EmbCompDataExpand, CopiesTheEngineWordsWithoutEmptyJumps)
{
    constexpr WORD ZERO = 0x0000;
    // A jump takes two words, the command and its move. When the move is zero both are dropped, so
    // JUMP2, 0, JUMP, 3 becomes JUMP, 3. The pair at the very start is the exception and stays.
    // Copying ends with the END word, or with the input if there is none.
    struct Case {
        const char* name;
        std::vector<WORD> in;
        std::vector<WORD> out;
    } const cases[] = {
        {"a leading empty jump stays", {JUMP, ZERO, 0x0101, JUMP, ZERO, 0x0202, END}, {JUMP, ZERO, 0x0101, 0x0202, END}},
        {"both jump kinds", {0x0101, JUMP2, ZERO, JUMP, 0x0003, 0x0101, END}, {0x0101, JUMP, 0x0003, 0x0101, END}},
        {"other commands keep their zero word", {0x0101, SEPARATOR, ZERO, COLOR, ZERO, 0x0101, END},
            {0x0101, SEPARATOR, ZERO, COLOR, ZERO, 0x0101, END}},
        {"the word after a command is taken whatever it is", {COLOR, END, 0x0101, END}, {COLOR, END, 0x0101, END}},
        {"nothing after the end", {0x0101, END, 0x0202, 0x0303}, {0x0101, END}},
        {"a command as the last word", {0x0101, JUMP}, {0x0101, JUMP}},
        {"an empty jump as the last words", {0x0101, JUMP, ZERO}, {0x0101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbCompData text;
        // Exactly the engine's words, so that a read past them shows under the sanitizer.
        const auto in = std::make_unique<WORD[]>(c.in.size());
        std::copy(c.in.begin(), c.in.end(), in.get());
        ASSERT_TRUE(text.CopyWithoutEmptyJumps(std::span(in.get(), c.in.size())));
        EXPECT_EQ(WordsOf(text), c.out);
    }
}

TEST(EmbCompDataExpand, RemovesSeparatorsWithTheWordAfterThem)
{
    // The words must be walked command by command, with the word after a command taken as its
    // data. A plain search for SEPARATOR would also hit the move of JUMP, SEPARATOR and tear that
    // pair apart. A separator that is the last word has no word after it and goes alone.
    struct Case {
        const char* name;
        std::vector<WORD> in;
        std::vector<WORD> out;
    } const cases[] = {
        {"between glyphs", {0x0101, SEPARATOR, 0x0000, 0x0202, SEPARATOR, 0x0000, 0x0303, END}, {0x0101, 0x0202, 0x0303, END}},
        {"a separator as the word after a command is a move", {JUMP, SEPARATOR, 0x0101, END}, {JUMP, SEPARATOR, 0x0101, END}},
        {"words after the end stay", {0x0101, END, SEPARATOR, 0x0000}, {0x0101, END, SEPARATOR, 0x0000}},
        {"without an end", {0x0101, SEPARATOR}, {0x0101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbCompData text;
        Fill(text, {}, 1);
        // The words get their size first, because the copy below writes into the existing span and
        // cannot make it grow.
        text.AllocStitches(int(c.in.size()));
        std::copy(c.in.begin(), c.in.end(), text.Words().begin());
        text.RemoveSeparators();
        EXPECT_EQ(WordsOf(text), c.out);
    }

    // Expanded text stays valid without them.
    auto text = BoxText(3);
    ASSERT_TRUE(text->Expand());
    const int words = text->GetStitchCount();
    text->RemoveSeparators();
    // Three glyphs have two separators of two words each, which makes four words fewer.
    EXPECT_EQ(text->GetStitchCount(), words - 4);
    EXPECT_EQ(CountCommands(text->Words(), STITCH_CMD_SEPARATOR), 0);
    EXPECT_TRUE(text->IsUsable());
}

TEST(EmbCompDataExpand, SeparatorsBecomeColourChangesWithABlockEach)
{
    auto text = BoxText(3);
    text->m_paletteIndex = 9;
    ASSERT_TRUE(text->Expand());
    std::vector<WORD> want = WordsOf(*text);
    // This replaces by value without looking at the position, which fits here because no move word
    // of these boxes equals SEPARATOR. The method itself has to tell the two apart, as the plain
    // object below checks.
    std::replace(want.begin(), want.end(), SEPARATOR, COLOR);
    text->SeparatorsToColorChanges();
    EXPECT_EQ(WordsOf(*text), want);
    // Two separators turn into two colour changes and so into three blocks, each with the palette
    // index of the object.
    EXPECT_EQ(PalettesOf(*text), (std::vector<int> {9, 9, 9}));
    for (const CLayerInfo& block : text->Layers()) {
        EXPECT_EQ(block.m_firstWord, 0); // block 0's until validated again
        EXPECT_EQ(block.m_blockType, BLOCK_TYPE_NORMAL);
    }
    // The preview is valid data: a block per glyph.
    ASSERT_TRUE(text->Validate());
    EXPECT_EQ(text->GetLayerCount(), 3);

    // Without separators nothing changes; a separator as a command's move word is no separator.
    CEmbCompData plain;
    Fill(plain, {JUMP, SEPARATOR, 0x0101, END}, 1);
    plain.SeparatorsToColorChanges();
    EXPECT_EQ(WordsOf(plain), (std::vector<WORD> {JUMP, SEPARATOR, 0x0101, END}));
    EXPECT_EQ(plain.GetLayerCount(), 1);
}

TEST(EmbCompDataExpand, ArcRadiusSpansTheTextOverArcTimes36Degrees)
{
    // Four boxes of 100 measure 400 on the straight layout.
    const double quarter = 400 / (72 * 3.141592653589 / 180);
    // The sign of the arc does not change the radius, since -2 spans the same 72 degrees as 2. An
    // arc of 0 would mean a division by zero, so that row keeps the old radius, as the monogram
    // does.
    struct Case {
        const char* name;
        int kind;
        int arc;
        int directionX, directionY;
        double want;
    } const cases[] = {
        {"arc 2", 0, 2, 1, 0, quarter},
        {"arc -2", 0, -2, 1, 0, quarter},
        {"text running down is measured along y", 0, 2, 0, -1, quarter},
        {"arc 0 keeps the radius", 0, 0, 1, 0, 77.5},
        {"monograms keep it", 1, 2, 1, 0, 77.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = BoxText(4);
        text->m_kind = c.kind;
        text->m_arc = c.arc;
        text->m_directionX = c.directionX;
        text->m_directionY = c.directionY;
        // The current layout differs from the saved one here, so measuring on the wrong one would
        // show up as another radius.
        text->m_layoutId = 37; // the straight layout is the saved one
        text->m_arcRadius = 77.5;
        text->CalcArcRadius();
        EXPECT_DOUBLE_EQ(text->m_arcRadius, c.want);
    }

    // Without characters there is no length to measure, so the radius must stay even though the
    // arc is not 0.
    CEmbCompData empty;
    empty.m_arc = 3;
    empty.m_arcRadius = 5;
    empty.CalcArcRadius();
    EXPECT_EQ(empty.m_arcRadius, 5);
    // A saved layout the engine refuses leaves the radius as it was.
    auto refused = BoxText(4);
    refused->m_arc = 3;
    refused->m_arcRadius = 5;
    refused->m_savedLayoutId = 0;
    refused->CalcArcRadius();
    EXPECT_EQ(refused->m_arcRadius, 5);
}

TEST(EmbCompDataExpand, ReadsTheLetteringRecordWithTheSettersClamps)
{
    tagLetteringRecord r;
    r.kind = 2;
    r.lineMode = 1;
    r.savedLayoutId = 3;
    r.arc = 4;
    r.layoutId = 33;
    r.gapFactor = 1.5;
    r.arcRadius = std::numeric_limits<double>::infinity();
    r.startAngle = 0.25;
    r.xScale = 2;
    r.yScale = 3;
    r.directionX = 0;
    r.directionY = -1;
    r.satinSpacing = 3.5;
    r.spacing = 20;
    r.paletteIndex = -1;
    // Number 0 stays 0 for maker 4, so the thread can be compared whole with the record below. The
    // replacement number belongs to maker 10 only.
    r.customThread.makerId = 4;
    r.customThread.number = 0;

    CEmbCompData text;
    EXPECT_FALSE(text.SetParams(nullptr));
    ASSERT_TRUE(text.SetParams(&r));
    EXPECT_EQ(text.m_kind, 2);
    EXPECT_EQ(text.m_lineMode, 1);
    EXPECT_EQ(text.m_savedLayoutId, 3);
    EXPECT_EQ(text.m_arc, 4);
    EXPECT_EQ(text.m_layoutId, 33);
    EXPECT_EQ(text.m_gapFactor, 1.5);
    EXPECT_EQ(text.m_arcRadius, r.arcRadius);
    EXPECT_EQ(text.m_startAngle, 0.25);
    EXPECT_EQ(text.m_xScale, 2);
    EXPECT_EQ(text.m_yScale, 3);
    EXPECT_EQ(text.m_directionX, 0);
    EXPECT_EQ(text.m_directionY, -1);
    EXPECT_EQ(text.m_satinSpacing, 3.5);
    EXPECT_EQ(text.m_spacing, 20);
    EXPECT_EQ(text.m_paletteIndex, -1);
    EXPECT_EQ(text.m_customThread, r.customThread);

    // Arc is clamped to -10..20 and spacing to 0..200, so 25 gives 20 and -5 gives 0. The palette
    // index is handled differently: outside -1..78 it becomes 0 and not the nearest limit, so 79
    // gives 0.
    struct Case {
        const char* name;
        int arc, spacing, paletteIndex, maker, number;
        int wantArc, wantSpacing, wantPalette, wantNumber;
    } const cases[] = {
        {"in range", -10, 200, 78, 10, 5, -10, 200, 78, 5},
        {"maker 10 with number 0 is 9999", 20, 0, 0, 10, 0, 20, 0, 0, 9999},
        {"another maker keeps number 0", 0, 0, 1, 9, 0, 0, 0, 1, 0},
        {"arc and spacing above", 25, 250, 79, 0, 0, 20, 200, 0, 0},
        {"arc and spacing below", -11, -5, -2, 0, 0, -10, 0, 0, 0},
        {"extremes", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0, 0,
            -10, 200, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.arc = c.arc;
        r.spacing = c.spacing;
        r.paletteIndex = c.paletteIndex;
        r.customThread.makerId = BYTE(c.maker);
        r.customThread.number = c.number;
        // The same object takes one record after another, so each call must overwrite what the
        // last one left, such as the number 9999 before the row that expects 0.
        ASSERT_TRUE(text.SetParams(&r));
        EXPECT_EQ(text.m_arc, c.wantArc);
        EXPECT_EQ(text.m_spacing, c.wantSpacing);
        EXPECT_EQ(text.m_paletteIndex, c.wantPalette);
        EXPECT_EQ(text.m_customThread.number, c.wantNumber);
    }

    // A straight layout from a file with an infinite radius expands.
    tagLetteringRecord straight;
    // Refusing the infinite radius for every layout would make such text impossible to expand, so
    // the check belongs to arcs only.
    straight.arcRadius = std::numeric_limits<double>::infinity();
    auto read = BoxText(2);
    ASSERT_TRUE(read->SetParams(&straight));
    EXPECT_TRUE(read->Expand());
}
