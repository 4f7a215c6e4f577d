/*
 * Runs the pattern dialog against a fake letter host and checks which code a click or key sends to
 * the letter control, how the space edit takes its input and how the pattern pictures are drawn.
 * The test fonts have no glyph for the patterns, so each one typed raises a message naming its
 * character, and Sent reads the codes from these messages. Input goes in as Qt events or button
 * clicks, and Deliver has to run before the results are read.
 */
#include "LetterFixture.h"

#include "desktop/SpinEdit.h"
#include "monogram/DesignFontDialog.h"
#include "monogram/EmbLetter.h"
#include "monogram/MonogramPictures.h"
#include "model/lettering/CompressTable.h"
#include "resources/StringIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace letter_test;

namespace {

struct PatternSetup {
    PatternSetup(const char* name, int kind)
        : host(name)
    {
        // The fonts have to be in the host's folder before SetFont picks one of them.
        WriteLetterFonts(host.folder);
        host.frame = frame.handle();
        letter.m_alwaysActive = true;
        letter.SetFont(0);
        dialog = std::make_unique<CDesignFontDialog>(host, kind, letter);
        // A fixed size makes the click positions reliable: (20, 20) hits the first pattern and
        // (390, 390) lies beside all of them.
        dialog->List().widget().resize(400, 400);
    }

    void ClickList(POINT p)
    {
        QWidget& list = dialog->List().widget();
        const QPointF at(p.x, p.y);
        QMouseEvent press(QEvent::MouseButtonPress, at, list.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&list, &press);
        // Qt reports the buttons still held after the event, so the press carries the left button
        // and the release carries none.
        QMouseEvent release(QEvent::MouseButtonRelease, at, list.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&list, &release);
        Deliver();
    }
    QAbstractButton& Button(int id) const
    {
        // The controls have their decimal id as object name, which is how they are found here.
        auto* button = dialog->widget().findChild<QAbstractButton*>(QString::number(id));
        EXPECT_TRUE(button) << id;
        return *button;
    }
    // What the letter control was sent, told by its message for a character it has no glyph for.
    std::vector<std::u16string> Sent() const
    {
        std::vector<std::u16string> out;
        for (const auto& box : session.boxes.shown())
            out.push_back(box.text);
        return out;
    }

    // The order of the members counts. The letter control is built from the host and the dialog
    // from both, so the dialog comes last and is destroyed first.
    Session session;
    FakeLetterHost host;
    FrameStandIn frame;
    CEmbLetter letter {host};
    std::unique_ptr<CDesignFontDialog> dialog;
};

std::u16string NotConverted(char16_t ch) { return u"The character (" + std::u16string(1, ch) + u") cannot be converted."; }

} // namespace

TEST(DesignFontDialog, APatternIsTypedAsItsCode)
{
    PatternSetup border("patterns_border", PATTERN_KIND_BORDER);
    EXPECT_EQ(border.dialog->widget().windowTitle(), QStringLiteral("Border"));
    EXPECT_EQ(border.dialog->List().model().rowCount(), 46);
    EXPECT_EQ(border.dialog->PatternCode(0), 0x1A00);
    const platform::ListHit first = border.dialog->List().hitTest({20, 20});
    ASSERT_EQ(first.row, 0);
    border.ClickList({20, 20});
    EXPECT_EQ(border.Sent(), std::vector<std::u16string> {NotConverted(0x1A00)});
    // A click beside every pattern types nothing, though a pattern was chosen before.
    ASSERT_EQ(border.dialog->List().hitTest({390, 390}).row, -1);
    border.ClickList({390, 390});
    // The count is still 1, so the earlier choice was not sent a second time.
    EXPECT_EQ(border.Sent().size(), 1u);

    PatternSetup sew("patterns_sew", PATTERN_KIND_NORMAL_SEW);
    EXPECT_EQ(sew.dialog->List().model().rowCount(), 102);
    // The codes run on with the rows: 0x1B65 is 0x1B00 + 101, for the last of the 102 rows. Row
    // 102 is past the end and gives 0.
    EXPECT_EQ(sew.dialog->PatternCode(101), 0x1B65);
    EXPECT_EQ(sew.dialog->PatternCode(102), 0);
    // Enter types the focused row, so no click is needed to choose it.
    sew.dialog->List().setFocusRow(101);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&sew.dialog->List().widget(), &enter);
    Deliver();
    EXPECT_EQ(sew.Sent(), std::vector<std::u16string> {NotConverted(0x1B65)});
}

TEST(DesignFontDialog, EnterInTheSpaceEditPressesNothingAndSpInsertsTheSpace)
{
    PatternSetup s("patterns_keys", PATTERN_KIND_BORDER);
    s.letter.InsertChar(0, u'A');
    auto* space = dynamic_cast<platform::SpinEdit*>(s.dialog->widget().findChild<QWidget*>(QString::number(LETTER_SPACE_EDIT)));
    ASSERT_TRUE(space);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&space->edit(), &enter);
    Deliver();
    // Enter in the edit must not press a button of the dialog. The click below does get one
    // message to the frame, which shows that this empty list means something.
    EXPECT_TRUE(s.frame.received.empty());
    s.Button(LETTER_KEY_ENTER).click();
    Deliver();
    EXPECT_EQ(s.frame.received.size(), 1u);

    space->edit().setText(QStringLiteral("41"));
    // 41 is not accepted and the edit shows 9 instead, whereas the 12 set next is kept as typed.
    EXPECT_EQ(space->edit().text(), QStringLiteral("9"));
    space->edit().setText(QStringLiteral("12"));
    s.Button(LETTER_SPACE_INSERT).click();
    Deliver();
    ASSERT_EQ(s.letter.GetCount(), 2);
    // The space goes in behind the A, at index 1, and the 12 from the edit becomes a size factor
    // of 120.
    EXPECT_EQ(s.letter.GetDisplayLettering().m_chars[1].m_sizeFactor, 120);
    s.Button(platform::DIALOG_CANCEL).click();
    EXPECT_TRUE(s.dialog->isEnded());
    // Cancel closes the dialog but does not take the chosen size back.
    EXPECT_EQ(s.dialog->m_space.m_size, 12);
}

TEST(DesignFontDialog, ThePatternPicturesAreDrawnFromTheirGlyphs)
{
    const std::filesystem::path folder = testing_support::freshFolder("patterns_strip");
    // 0x1A01 is left out on purpose, so the middle one of the three pictures has no glyph to draw.
    WriteFont(folder / "Border.uni", {{0x1A00, Box(300, 200)}, {0x1A02, Box(100, 300)}});
    CCompressTable font;
    font.SetFontFile((folder / "Border.uni").u16string());
    const QImage strip = PatternStrip(font, 0x1A00, 3);
    // Three cells of 30 by 30 pixels lie side by side.
    ASSERT_EQ(strip.size(), QSize(90, 30));
    // A cell counts as drawn as soon as one of its pixels is not white; cell 2 covers x 60 to 89.
    const auto drawn = [&strip](int cell) {
        for (int y = 0; y < 30; ++y)
            for (int x = cell * 30; x < cell * 30 + 30; ++x)
                if (QColor(strip.pixel(x, y)) != QColor(Qt::white))
                    return true;
        return false;
    };
    EXPECT_TRUE(drawn(0));
    EXPECT_FALSE(drawn(1)); // no glyph: an empty picture
    EXPECT_TRUE(drawn(2));
}
