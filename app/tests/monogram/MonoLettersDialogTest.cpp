#include "LetterFixture.h"

#include "desktop/KeyCodes.h"
#include "model/lettering/GlyphRecord.h"
#include "monogram/MonoLettersDialog.h"
#include "resources/StringIds.h"

#include "GoldenImage.h"

#include <QFrame>
#include <QLayout>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

using namespace letter_test;

namespace {

constexpr WORD FRAME_2 = 0x0842;
// Frame codes run with their buttons: IDC_FRAME_1 + 2 gives 0x0843 and IDC_FRAME_1 + 3 gives
// 0x0844.
constexpr WORD FRAME_4 = 0x0844;

struct MonogramSetup {
    MonogramSetup(const char* name, int mode)
        : host(name)
    {
        WriteMonogramFonts(host.folder);
        host.frame = frame.handle();
        // Created here and not in the initializer list, so that the fonts and the frame's handle
        // are ready before the dialog exists.
        dialog = std::make_unique<CMonoLettersDialog>(host, mode);
    }

    HWND handle() const { return dialog->handle(); }
    void Click(int id)
    {
        auto* button = dialog->widget().findChild<QPushButton*>(QString::number(id));
        // ASSERT leaves only Click, not the calling test, so after a missing button the test goes
        // on with the dialog unchanged.
        ASSERT_TRUE(button) << id;
        button->click();
        Deliver();
    }

    Session session;
    FakeLetterHost host;
    FrameStandIn frame;
    std::unique_ptr<CMonoLettersDialog> dialog;
};

// Reads the advance from each laid-out glyph. An unreadable header gives -1, which matches no
// expected value, since AdvanceOf starts at 300.
std::vector<int> Advances(const CEmbCompData& lettering)
{
    std::vector<int> out;
    for (const CEmbCompChar& c : lettering.m_chars) {
        tagGlyphHeader header;
        out.push_back(ReadGlyphHeader(c.GlyphData(), header) ? header.advance : -1);
    }
    return out;
}

// The expected side, from glyph codes: 0x0041 gives 300 + 1 = 301, and 0x0822 gives 300 + 34 + 64
// = 398.
std::vector<int> Advances(std::initializer_list<WORD> codes)
{
    std::vector<int> out;
    for (const WORD code : codes)
        out.push_back(AdvanceOf(code));
    return out;
}

// One palette index for each colour block: in these tests 1 is a typed letter, 2 a ghost and 10
// the letter at the caret.
std::vector<int> Palettes(const CEmbCompData& lettering)
{
    std::vector<int> out;
    for (const CLayerInfo& block : lettering.Layers())
        out.push_back(block.m_paletteIndex);
    return out;
}

CMonoLettersDialog::Slots SlotsOf(std::initializer_list<WORD> codes)
{
    // Slots that are not named stay zero, so a comparison also proves that nothing stands behind
    // the listed codes.
    CMonoLettersDialog::Slots list {};
    std::copy(codes.begin(), codes.end(), list.begin());
    return list;
}

} // namespace

TEST(MonoLettersDialog, LettersTakeTheFormOfTheirPosition)
{
    MonogramSetup two("mono_two", MONOGRAM_MODE_TWO);
    EXPECT_EQ(two.dialog->widget().windowTitle(), QStringLiteral("2 Letters"));
    EXPECT_EQ(two.dialog->GetFontIndex(), 13);
    Type(two.handle(), u"ab");
    EXPECT_EQ(two.dialog->GetSlots(), SlotsOf({u'A', u'B'}));
    // The first letter keeps its own code; the last takes its code plus MONOGRAM_LAST_OFFSET, so B
    // goes from 0x0042 to 0x0822.
    EXPECT_EQ(Advances(two.dialog->GetPreviewLettering()), Advances({0x0041, 0x0822}));
    EXPECT_EQ(Advances(two.dialog->GetDesignLettering()), Advances({0x0041, 0x0822}));
    EXPECT_EQ(two.dialog->GetPreviewLettering().m_chars[0].m_sizeFactor, 300);
    EXPECT_EQ(two.dialog->GetDesignLettering().m_chars[0].m_sizeFactor, 100);
    EXPECT_EQ(two.dialog->GetDesignLettering().m_kind, 1);
    Type(two.handle(), u"c");
    ASSERT_EQ(two.session.boxes.shown().size(), 1u);
    EXPECT_EQ(two.session.boxes.shown()[0].text, u"Number of characters exceeds the limit (2 characters).");
    EXPECT_EQ(two.dialog->GetSlots(), SlotsOf({u'A', u'B'}));

    MonogramSetup three("mono_three", MONOGRAM_MODE_THREE);
    EXPECT_EQ(three.dialog->widget().windowTitle(), QStringLiteral("3 Letters"));
    three.Click(CMonoLettersDialog::IDC_LETTER_A);
    three.Click(CMonoLettersDialog::IDC_LETTER_A + 1);
    // C becomes the third letter in its last form, 0x0823. The space is dropped without a message
    // although the positions are full.
    Type(three.handle(), u"C ");
    EXPECT_EQ(Advances(three.dialog->GetPreviewLettering()), Advances({0x0041, 0x0802, 0x0823}));
    EXPECT_EQ(three.dialog->GetCaret(), 3);
    EXPECT_TRUE(three.session.boxes.shown().empty());
    // Letters go in at the caret and move on to the form of their new position.
    Press(three.handle(), platform::KEY_BACK);
    Type(three.handle(), u"Z");
    Press(three.handle(), platform::KEY_HOME);
    Press(three.handle(), platform::KEY_DELETE);
    EXPECT_EQ(three.dialog->GetSlots(), SlotsOf({u'B', u'Z', MONOGRAM_EMPTY}));
    // With A gone, B takes the first form and Z the middle one, 0x081A. The third advance, 0x083A,
    // is a ghost: empty positions borrow the shape of Z.
    EXPECT_EQ(Advances(three.dialog->GetPreviewLettering()), Advances({0x0042, 0x081A, 0x083A}));
    Type(three.handle(), u"a");
    EXPECT_EQ(three.dialog->GetSlots(), SlotsOf({u'A', u'B', u'Z'}));
    EXPECT_EQ(three.dialog->GetCaret(), 1);
}

TEST(MonoLettersDialog, EmptyPositionsShowGhostsInTheirOwnColourOnly)
{
    MonogramSetup s("mono_ghosts", MONOGRAM_MODE_THREE);
    Type(s.handle(), u"A");
    EXPECT_EQ(s.dialog->GetSlots(), SlotsOf({u'A', MONOGRAM_EMPTY, MONOGRAM_EMPTY}));
    EXPECT_EQ(s.dialog->GetPlaceholders(), 2);
    EXPECT_EQ(Advances(s.dialog->GetPreviewLettering()), Advances({0x0041, 0x081A, 0x083A}));
    EXPECT_EQ(Palettes(s.dialog->GetPreviewLettering()), (std::vector<int> {1, 2, 2}));
    Press(s.handle(), platform::KEY_LEFT);
    // Only a typed letter is highlighted: before this step the caret stood on a ghost, which kept
    // its colour 2.
    EXPECT_EQ(Palettes(s.dialog->GetPreviewLettering()), (std::vector<int> {10, 2, 2}));
    // The design sews only the letter typed.
    EXPECT_EQ(Advances(s.dialog->GetDesignLettering()), Advances({0x0041}));
    // The caret does not pass the letters.
    Press(s.handle(), platform::KEY_END);
    Press(s.handle(), platform::KEY_RIGHT);
    EXPECT_EQ(s.dialog->GetCaret(), 1);
    Press(s.handle(), platform::KEY_BACK);
    EXPECT_EQ(s.dialog->GetSlots(), SlotsOf({}));
    // Without a letter there are no ghosts either.
    EXPECT_EQ(s.dialog->GetPreviewLettering().m_chars.size(), 0u);
}

TEST(MonoLettersDialog, OneFrameStandsInFrontOnALineOfItsOwn)
{
    for (const int mode : {MONOGRAM_MODE_TWO, MONOGRAM_MODE_THREE}) {
        SCOPED_TRACE(mode);
        MonogramSetup s("mono_frame", mode);
        Type(s.handle(), u"AB");
        s.Click(CMonoLettersDialog::IDC_FRAME_1 + 1);
        // The second frame takes the place of the first instead of moving the letters one slot
        // further.
        s.Click(CMonoLettersDialog::IDC_FRAME_1 + 3);
        const WORD ghost = mode == MONOGRAM_MODE_THREE ? MONOGRAM_EMPTY : 0;
        EXPECT_EQ(s.dialog->GetSlots(), SlotsOf({FRAME_4, u'A', u'B', ghost}));
        EXPECT_TRUE(s.dialog->HasFrame());
        const CEmbCompData& preview = s.dialog->GetPreviewLettering();
        EXPECT_EQ(preview.m_lineMode, 1);
        EXPECT_EQ(preview.m_layoutId, 3);
        // The preview is laid out at size factor 300 and the design at 100, so its gap is three
        // times as large: 3 x -221 = -663 and 3 x -300 = -900.
        EXPECT_EQ(preview.m_gapFactor, mode == MONOGRAM_MODE_TWO ? -663 : -900);
        EXPECT_EQ(s.dialog->GetDesignLettering().m_gapFactor, mode == MONOGRAM_MODE_TWO ? -221 : -300);
        EXPECT_TRUE(preview.IsUsable());
        // Positions count after the frame.
        EXPECT_EQ(s.dialog->GlyphCode(s.dialog->GetSlots(), 2), mode == MONOGRAM_MODE_TWO ? 0x0822 : 0x0802);
        s.Click(CMonoLettersDialog::IDC_FRAME_DELETE);
        EXPECT_EQ(s.dialog->GetSlots(), SlotsOf({u'A', u'B', ghost}));
        EXPECT_FALSE(s.dialog->HasFrame());
        EXPECT_EQ(s.dialog->GetPreviewLettering().m_lineMode, 0);
        EXPECT_EQ(s.dialog->GetDesignLettering().m_lineMode, 0);
        EXPECT_TRUE(s.session.boxes.shown().empty());
    }
}

TEST(MonoLettersDialog, TheCaretAndTheShiftsStayInsideTheSlots)
{
    MonogramSetup s("mono_last_slot", MONOGRAM_MODE_THREE);
    s.Click(CMonoLettersDialog::IDC_FRAME_1);
    Type(s.handle(), u"ABZ");
    const CMonoLettersDialog::Slots full = SlotsOf({MONOGRAM_FRAME_FIRST, u'A', u'B', u'Z'});
    EXPECT_EQ(s.dialog->GetSlots(), full);
    Press(s.handle(), platform::KEY_HOME);
    Press(s.handle(), platform::KEY_END);
    EXPECT_EQ(s.dialog->GetCaret(), 4); // the frame and three letters
    // Past the last letter there is nothing to delete, and no letter wears the caret's colour.
    Press(s.handle(), platform::KEY_DELETE);
    Press(s.handle(), platform::KEY_RIGHT);
    EXPECT_EQ(s.dialog->GetCaret(), 4);
    EXPECT_EQ(s.dialog->GetSlots(), full);
    EXPECT_EQ(Palettes(s.dialog->GetPreviewLettering()), (std::vector<int> {1, 1, 1, 1}));
    // A frame chosen again replaces the first in slot 0; the fifth slot stays the end.
    s.Click(CMonoLettersDialog::IDC_FRAME_1 + 2);
    EXPECT_EQ(s.dialog->GetSlots(), SlotsOf({0x0843, u'A', u'B', u'Z'}));
    // Position 9 lies outside the slots, so the call returns -1 and shows the one message box of
    // this test.
    EXPECT_EQ(s.dialog->InsertLetter(9, u'C'), -1);
    EXPECT_EQ(s.session.ids(), std::vector<UINT> {IDS_TOO_MANY_CHARACTERS});
}

TEST(MonoLettersDialog, ALetterWhoseFormIsMissingIsRefusedOnce)
{
    MonogramSetup s("mono_missing", MONOGRAM_MODE_THREE);
    Type(s.handle(), u"A");
    const CMonoLettersDialog::Slots before = s.dialog->GetSlots();
    Type(s.handle(), u"C"); // C in the middle has no glyph
    ASSERT_EQ(s.session.boxes.shown().size(), 1u);
    EXPECT_EQ(s.session.boxes.shown()[0].stringId, IDS_CHARACTER_NOT_CONVERTED);
    EXPECT_EQ(s.dialog->GetSlots(), before);
    // The refusal leaves both letterings standing: A with two ghosts in the preview, A alone in
    // the design.
    EXPECT_EQ(s.dialog->GetPreviewLettering().m_chars.size(), 3u);
    EXPECT_EQ(s.dialog->GetDesignLettering().m_chars.size(), 1u);
    EXPECT_EQ(s.dialog->GetCaret(), 1);
    // Nor can a deletion bring it there: "ABC" less A would move C to the middle.
    Type(s.handle(), u"BC");
    EXPECT_EQ(s.dialog->GetSlots(), SlotsOf({u'A', u'B', u'C'}));
    Press(s.handle(), platform::KEY_HOME);
    // The result would be B, C and an empty position. Since C has no middle form, the whole
    // deletion is refused with a second message.
    Press(s.handle(), platform::KEY_DELETE);
    EXPECT_EQ(s.dialog->GetSlots(), SlotsOf({u'A', u'B', u'C'}));
    EXPECT_EQ(s.dialog->GetPreviewLettering().m_chars.size(), 3u);
    EXPECT_EQ(s.session.boxes.shown().size(), 2u);
}

TEST(MonoLettersDialog, OkPostsTheMonogramOrKeepsItWhenTooLarge)
{
    MonogramSetup empty("mono_ok_empty", MONOGRAM_MODE_TWO);
    // Nothing to insert counts as success, which later lets OK close an emptied dialog.
    EXPECT_TRUE(empty.dialog->InsertIntoDesign());
    Deliver();
    EXPECT_TRUE(empty.frame.received.empty());

    MonogramSetup s("mono_ok", MONOGRAM_MODE_TWO);
    s.Click(CMonoLettersDialog::IDC_FRAME_1);
    Type(s.handle(), u"AB");
    EXPECT_TRUE(s.dialog->InsertIntoDesign());
    Deliver();
    ASSERT_EQ(s.frame.received.size(), 1u);
    // This refers into the vector of received letterings, so read it before another one arrives.
    const auto& got = s.frame.received[0];
    EXPECT_EQ(got.source, 0);
    EXPECT_EQ(got.node->m_kind, 1);
    EXPECT_EQ(got.node->m_chars.size(), 3u);
    EXPECT_EQ(got.node->m_chars.back().m_extraGap, 0);
    EXPECT_EQ(got.node->GetLayerCount(), 1);
    EXPECT_EQ(got.node->GetX(), 0);
    EXPECT_EQ(got.node->GetY(), 0);
    // The dialog starts again.
    EXPECT_EQ(s.dialog->GetSlots(), SlotsOf({}));
    EXPECT_FALSE(s.dialog->HasFrame());
    EXPECT_EQ(s.dialog->GetCaret(), 0);

    Type(s.handle(), u"W"); // 2500 wide
    // The hoop is 2300 wide, so a W of 2500 does not fit; nothing is sent and the letter stays for
    // the user to change.
    EXPECT_FALSE(s.dialog->InsertIntoDesign());
    Deliver();
    EXPECT_EQ(s.frame.received.size(), 1u);
    EXPECT_EQ(s.session.ids(), std::vector<UINT> {IDS_LARGER_THAN_HOOP});
    EXPECT_EQ(s.dialog->GetSlots(), SlotsOf({u'W', MONOGRAM_EMPTY}));
    // The OK button closes only what was taken.
    s.Click(platform::DIALOG_OK);
    EXPECT_FALSE(s.dialog->isEnded());
    s.Click(CMonoLettersDialog::IDC_ALL_DELETE);
    s.Click(platform::DIALOG_OK);
    EXPECT_TRUE(s.dialog->isEnded());
}

TEST(MonoLettersDialog, ThePreviewShowsTheFrameTheLettersAndAGhost)
{
    MonogramSetup s("mono_golden", MONOGRAM_MODE_THREE);
    // Letters in the middle of a cell of 600 that the gap of -300 centres in the frame, as the
    // monogram fonts have them.
    const auto letter = [](int width) {
        GlyphBuilder glyph;
        glyph.advance(width).height(600).reference(0, 0);
        // The strokes run from 170 to 430, centred on 300. Moved by the gap of -300 they span -130
        // to 130, inside the frame's -280 to 280.
        glyph.move(0, 170).line(width, 170).line(width, 430).line(0, 430).line(0, 170).end();
        return glyph.bytes();
    };
    // Replaces the fixture's font. 0x0802 is the middle B and 0x083A the last ghost; 0x081A is the
    // middle ghost needed while only A has been typed.
    WriteFont(s.host.folder / "ThreeLetters.uni",
        {{u'A', letter(240)}, {u'B', letter(240)}, {0x0802, letter(200)}, {0x081A, letter(200)}, {0x083A, letter(240)},
            {MONOGRAM_FRAME_FIRST, Frame(1000, 560)}});
    // The setup's dialog was built on the earlier font file, so a new one is made after the
    // rewrite.
    s.dialog = std::make_unique<CMonoLettersDialog>(s.host, MONOGRAM_MODE_THREE);
    s.Click(CMonoLettersDialog::IDC_FRAME_1);
    Type(s.handle(), u"AB");
    QWidget& dialog = s.dialog->widget();
    // Lays the controls out without showing the dialog, so that the preview's geometry is settled
    // before it is grabbed.
    dialog.layout()->activate();
    EXPECT_TRUE(s.session.boxes.shown().empty());
    auto* preview = dialog.findChild<QFrame*>(QString::number(CMonoLettersDialog::IDC_PREVIEW));
    ASSERT_TRUE(preview);
    // An empty string means that the image matches.
    EXPECT_EQ(golden_image::CompareWithGolden(dialog.grab(preview->geometry()).toImage(), Golden("monogram_preview.png")), "");
}
