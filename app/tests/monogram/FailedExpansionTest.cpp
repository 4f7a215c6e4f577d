#include "LetterFixture.h"

#include "desktop/KeyCodes.h"
#include "monogram/EmbLetter.h"
#include "monogram/MonoLettersDialog.h"

#include <QPushButton>

#include <gtest/gtest.h>

using namespace letter_test;

// A letter whose glyph sews nothing lays out on the screen (a text of blanks keeps its
// characters without stitches) but not in the design, where no line holds a stitch: neither
// Enter nor OK hands the frame a node that did not lay out.
TEST(LetteringInsert, EnterAndOkInsertNothingAfterAFailedExpansion)
{
    Session session;
    FrameStandIn frame;

    FakeLetterHost typed("failed_expansion_enter");
    typed.frame = frame.handle();
    WriteFont(typed.folder / "Gothic.uni", {{u'A', Box(100)}, {u'B', Blank(100)}});
    CEmbLetter letter(typed);
    letter.m_alwaysActive = true;
    letter.SetFont(0);
    Type(letter.handle(), u"B");
    ASSERT_EQ(letter.GetCount(), 1);
    Press(letter.handle(), platform::KEY_RETURN);
    EXPECT_TRUE(frame.received.empty());
    EXPECT_EQ(letter.GetCount(), 1) << "the text stays for the user";
    // The same control still inserts what lays out.
    Type(letter.handle(), u"A");
    Press(letter.handle(), platform::KEY_RETURN);
    EXPECT_EQ(frame.received.size(), 1u);

    // The monogram's preview shows the empty position's ghost, which the design leaves out.
    FakeLetterHost monogram("failed_expansion_ok");
    monogram.frame = frame.handle();
    WriteFont(monogram.folder / "TwoLetters.uni",
        {{u'A', Blank(300)}, {WORD(u'Z' + MONOGRAM_LAST_OFFSET), Box(400, 442)}, {u'Z', Box(400, 442)}});
    CMonoLettersDialog dialog(monogram, MONOGRAM_MODE_TWO);
    Type(dialog.handle(), u"A");
    ASSERT_EQ(dialog.GetSlots()[0], WORD(u'A'));
    EXPECT_FALSE(dialog.InsertIntoDesign());
    dialog.widget().findChild<QPushButton*>(QString::number(platform::DIALOG_OK))->click();
    Deliver();
    EXPECT_FALSE(dialog.isEnded());
    EXPECT_EQ(frame.received.size(), 1u);
    EXPECT_TRUE(session.boxes.shown().empty());
}
