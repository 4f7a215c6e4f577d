#include "LetterFixture.h"

#include "desktop/DialogRunner.h"
#include "desktop/KeyCodes.h"
#include "model/lettering/EmbCompData.h"
#include "monogram/EmbLetter.h"
#include "monogram/InputDlg.h"
#include "resources/StringIds.h"

#include "GoldenImage.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace letter_test;

namespace {

constexpr char16_t KANJI = u'\u6F22';

// The members stand in the order they depend on one another. The control keeps working on the host
// it was given, so a test can change the hoop or the language afterwards, and as the last member
// it is destroyed before the host, the frame and the session.
struct LetterSetup {
    explicit LetterSetup(const char* name, int font = 0)
        : host(name)
    {
        // The font files and the frame handle must be in place before letters are inserted, so
        // they come ahead of SetFont().
        WriteLetterFonts(host.folder);
        host.frame = frame.handle();
        // The widget never gets the focus in these tests. Without this flag the control would pass
        // keys and characters on, and Press() and Type() would change nothing.
        letter.m_alwaysActive = true;
        letter.SetFont(font);
    }

    // Relies on InsertChar() moving the caret behind the new character: "AB" goes in at 0 and then
    // at 1. The result is dropped, so a refused character is simply missing and a test that cares
    // has to check the count or the message boxes.
    void Insert(std::u16string_view text)
    {
        for (const char16_t c : text)
            letter.InsertChar(letter.GetCaret(), c);
    }

    Session session;
    FakeLetterHost host;
    FrameStandIn frame;
    CEmbLetter letter {host};
};

std::vector<int> Gaps(const CEmbCompData& lettering)
{
    std::vector<int> gaps;
    for (const CEmbCompChar& c : lettering.m_chars)
        gaps.push_back(c.m_extraGap);
    return gaps;
}

// Gives one palette index per layer block of the preview. In the texts used here a letter makes
// one block, so the position in the result is the position of the letter.
std::vector<int> Palettes(const CEmbCompData& lettering)
{
    std::vector<int> out;
    for (const CLayerInfo& block : lettering.Layers())
        out.push_back(block.m_paletteIndex);
    return out;
}

// Compares glyphs and not sizes or gaps, because the two texts scale the same letter differently,
// for example 152 against 72.
void ExpectSameText(const CEmbLetter& letter)
{
    // The count is checked first because the loop indexes both texts with the same i. A failed
    // ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(letter.GetDisplayLettering().m_chars.size(), letter.GetDesignLettering().m_chars.size());
    for (std::size_t i = 0; i < letter.GetDisplayLettering().m_chars.size(); ++i) {
        const auto a = letter.GetDisplayLettering().m_chars[i].GlyphData();
        const auto b = letter.GetDesignLettering().m_chars[i].GlyphData();
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << i;
    }
}

} // namespace

TEST(EmbLetter, FontsNamesAndLetterSizesComeFromTheirTables)
{
    // An index outside 0 to 2 falls back to 100 for both texts, which the rows 3 and -1 pin down.
    const struct {
        int sizeIndex;
        int display;
        int design;
    } sizes[] = {{0, 152, 72}, {1, 180, 130}, {2, 210, 210}, {3, 100, 100}, {-1, 100, 100}};
    LetterSetup s("letter_sizes");
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.sizeIndex);
        s.letter.m_sizeIndex = c.sizeIndex;
        // The result is the caret behind the new character, so the character itself is at caret -
        // 1. The ASSERT stops a refusal, -1, from being turned into a huge index.
        const int caret = s.letter.InsertChar(s.letter.GetCaret(), u'A');
        ASSERT_GT(caret, 0);
        const CEmbCompChar& shown = s.letter.GetDisplayLettering().m_chars[std::size_t(caret - 1)];
        EXPECT_EQ(shown.m_sizeFactor, c.display);
        EXPECT_EQ(s.letter.GetDesignLettering().m_chars[std::size_t(caret - 1)].m_sizeFactor, c.design);
        EXPECT_EQ(shown.m_extraGap, 10);
        EXPECT_EQ(shown.m_fontIndex, 0);
    }
    // The monogram fonts and unknown indexes keep the stitch font; the kanji row is set anyway.
    for (const int index : {13, 14, 18, -1}) {
        s.letter.SetFont(index);
        EXPECT_EQ(s.letter.GetFontIndex(), 0);
        EXPECT_EQ(s.letter.GetKanjiFontIndex(), 18);
        EXPECT_GT(s.letter.InsertChar(0, u'B'), 0);
    }

    const struct {
        int index;
        std::u16string name;
    } names[] = {{0, u"Gothic"}, {7, u"Brush"}, {9, u"Micro Gothic"}, {13, u"2 Letters"}, {17, u"\u0448\u0440\u0438\u0444\u04423"},
        {18, u""}, {-1, u""}};
    for (const auto& c : names) {
        // The text starts filled so that an index without a name is seen to clear it and not just
        // to leave it alone.
        std::u16string text = u"old";
        EXPECT_EQ(CEmbLetter::GetFontName(c.index, text), !c.name.empty()) << c.index;
        EXPECT_EQ(text, c.name);
    }
}

TEST(EmbLetter, RefusedCharactersShowTheirMessageAndLeaveBothTextsAlike)
{
    LetterSetup s("letter_refused");
    for (int i = 0; i < LETTERING_MAX_CHARS; ++i)
        ASSERT_EQ(s.letter.InsertChar(i, u'A'), i + 1);
    // The text is full at 80 characters, so the 81st is refused even at the front, where there
    // would be a caret position for it.
    EXPECT_EQ(s.letter.InsertChar(0, u'B'), -1);
    ASSERT_EQ(s.session.boxes.shown().size(), 1u);
    EXPECT_EQ(s.session.boxes.shown()[0].stringId, IDS_TOO_MANY_CHARACTERS);
    EXPECT_EQ(s.session.boxes.shown()[0].text, u"Number of characters exceeds the limit (80 characters).");
    EXPECT_EQ(s.session.boxes.shown()[0].caption, u"Confirm");
    EXPECT_EQ(s.session.boxes.shown()[0].icon, platform::MessageIcon::Information);

    // The first setup is still alive here, but from now on the messages are collected by the new
    // session, which starts with none.
    LetterSetup t("letter_missing");
    t.Insert(u"AB");
    // No kanji font in the data folder; a glyph that does not lay out; an unknown character.
    EXPECT_EQ(t.letter.InsertChar(1, KANJI), -1);
    EXPECT_EQ(t.letter.InsertChar(1, u'X'), -1);
    EXPECT_EQ(t.letter.InsertChar(1, u'q'), -1);
    // Three refusals make two messages: 'X', whose glyph does not lay out, is turned away
    // silently, and the second box belongs to 'q'.
    ASSERT_EQ(t.session.boxes.shown().size(), 2u);
    EXPECT_EQ(t.session.boxes.shown()[0].text, u"The character (\u6F22) cannot be converted.");
    EXPECT_EQ(t.session.boxes.shown()[1].text, u"The character (q) cannot be converted.");
    EXPECT_EQ(t.letter.GetCount(), 2);
    ExpectSameText(t.letter);
    // Editing afterwards stays inside both texts.
    t.letter.SetCaret(2);
    Press(t.letter.handle(), platform::KEY_BACK);
    Press(t.letter.handle(), platform::KEY_BACK);
    EXPECT_EQ(t.letter.GetCount(), 0);
    EXPECT_EQ(t.letter.GetDesignLettering().m_chars.size(), 0u);
}

TEST(EmbLetter, ASpaceIsItsOwnWidthAtEveryLetterSize)
{
    for (const int sizeIndex : {0, 1, 2}) {
        SCOPED_TRACE(sizeIndex);
        LetterSetup s("letter_space");
        s.letter.m_sizeIndex = sizeIndex;
        s.Insert(u"AA");
        const int tight = Width(s.letter.GetDisplayLettering());
        const int tightDesign = Width(s.letter.GetDesignLettering());
        s.letter.SetCaret(1);
        // The message carries the character code, 32, and the size in millimetres. At ten units to
        // the millimetre 5 gives 50 units in both texts, although their letters are scaled by
        // different factors.
        EXPECT_EQ(s.letter.handleMessage({WM_INSERT_SPACE, 32, 5}), 1);
        EXPECT_EQ(Width(s.letter.GetDisplayLettering()), tight + 50);
        EXPECT_EQ(Width(s.letter.GetDesignLettering()), tightDesign + 50);
        // Takes the 5 mm space out again, so that the next width is measured against the same two
        // letters: 9 mm adds 90 units.
        Press(s.letter.handle(), platform::KEY_BACK);
        s.Insert(u" "); // the space size, 9 mm
        EXPECT_EQ(Width(s.letter.GetDisplayLettering()), tight + 90);
    }
    LetterSetup s("letter_space_refused");
    s.Insert(u"A");
    // A code other than 32 is not handled and gives 0. The sizes 0 and 41 are out of range: the
    // message counts as handled, yet no character is added.
    EXPECT_EQ(s.letter.handleMessage({WM_INSERT_SPACE, 33, 5}), 0);
    EXPECT_EQ(s.letter.handleMessage({WM_INSERT_SPACE, 32, 0}), 1);
    EXPECT_EQ(s.letter.handleMessage({WM_INSERT_SPACE, 32, 41}), 1);
    EXPECT_EQ(s.letter.GetCount(), 1);
    // A space glyph without an advance gives no size: the space has no glyph.
    LetterSetup script("letter_space_script", 1);
    EXPECT_EQ(script.letter.InsertChar(0, u' '), -1);
    EXPECT_EQ(script.session.ids(), std::vector<UINT> {IDS_CHARACTER_NOT_CONVERTED});
    EXPECT_EQ(script.letter.GetCount(), 0);
}

TEST(EmbLetter, ATextOfSpacesKeepsItsCharactersWithoutStitches)
{
    LetterSetup s("letter_blank_text");
    s.Insert(u"  ");
    EXPECT_EQ(s.letter.GetCount(), 2);
    EXPECT_TRUE(s.session.boxes.shown().empty());
    // Spaces alone hold no stitches, so the lettering is not usable, and Return then has nothing
    // to post.
    EXPECT_FALSE(s.letter.GetDisplayLettering().IsUsable());
    Press(s.letter.handle(), platform::KEY_RETURN);
    EXPECT_TRUE(s.frame.received.empty());

    // The letter removed from " A " is no longer drawn.
    s.Insert(u"A ");
    ASSERT_TRUE(s.letter.GetDisplayLettering().IsUsable());
    // The text is now two spaces, A and a space. Index 2 is the A, so Delete leaves three spaces
    // and the old drawing has to go with the letter.
    s.letter.SetCaret(2);
    Press(s.letter.handle(), platform::KEY_DELETE);
    EXPECT_EQ(s.letter.GetCount(), 3);
    EXPECT_FALSE(s.letter.GetDisplayLettering().IsUsable());
    EXPECT_TRUE(s.letter.GetDisplayLettering().Words().empty());
}

TEST(EmbLetter, EditingKeysMoveTheCaretAndRemoveFromBothTexts)
{
    LetterSetup s("letter_keys");
    s.Insert(u"ABA");
    const HWND h = s.letter.handle();
    // The rows build on each other. From ABA with the caret at 3, Left and Up lead to 1, Back
    // removes the first A and leaves BA, and after Home the Delete removes B, so the last row ends
    // on a single A. Caret and count are the values after the key.
    const struct {
        UINT key;
        int caret;
        int count;
    } steps[] = {
        {platform::KEY_DELETE, 3, 3}, // at the end: nothing
        {platform::KEY_LEFT, 2, 3},
        {platform::KEY_UP, 1, 3},
        {platform::KEY_BACK, 0, 2},
        {platform::KEY_BACK, 0, 2}, // at 0: nothing
        {platform::KEY_RIGHT, 1, 2},
        {platform::KEY_DOWN, 2, 2},
        {platform::KEY_DOWN, 2, 2},
        {platform::KEY_HOME, 0, 2},
        {platform::KEY_DELETE, 0, 1},
        {platform::KEY_END, 1, 1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        Press(h, step.key);
        EXPECT_EQ(s.letter.GetCaret(), step.caret);
        EXPECT_EQ(s.letter.GetCount(), step.count);
        // Checked after each key, since a removal done in one text alone would shift the glyphs of
        // the other.
        ExpectSameText(s.letter);
    }
    // Without the focus and not always active, keys and characters pass on.
    s.letter.m_alwaysActive = false;
    Type(h, u"A");
    EXPECT_EQ(s.letter.GetCount(), 1);
}

TEST(EmbLetter, OnlyTheCharacterAtTheCaretTakesTheCaretColour)
{
    LetterSetup s("letter_caret");
    s.Insert(u"AB");
    // The caret after the last character colours no block.
    EXPECT_EQ(Palettes(s.letter.GetDisplayLettering()), (std::vector<int> {1, 1}));
    s.letter.SetCaret(0);
    EXPECT_EQ(Palettes(s.letter.GetDisplayLettering()), (std::vector<int> {10, 1}));
    s.letter.SetCaret(1);
    EXPECT_EQ(Palettes(s.letter.GetDisplayLettering()), (std::vector<int> {1, 10}));
    // A position past the end is cut to the character count, here 7 to 2, and colours nothing,
    // like any caret at the end.
    s.letter.SetCaret(7);
    EXPECT_EQ(s.letter.GetCaret(), 2);
    EXPECT_EQ(Palettes(s.letter.GetDisplayLettering()), (std::vector<int> {1, 1}));
}

TEST(EmbLetter, ALongTextScrollsToTheCaretAndClicksPlaceIt)
{
    // At zoom 30 a letter (180 units) with its gap takes 190 units, about 21 pixels; a client
    // of 200 pixels has 180 for the text.
    LetterSetup s("letter_scroll");
    // With the caret at 12 the letters 5 to 11 stay: 7 x 190 + 120 = 1450 units, roughly 160
    // pixels. An eighth would make 1640 units, just over the 180 pixels there are.
    s.Insert(std::u16string(12, u'A'));
    EXPECT_EQ(s.letter.FirstVisibleChar(200), 5); // eight letters and the caret's 120 units
    s.letter.SetCaret(3);
    EXPECT_EQ(s.letter.FirstVisibleChar(200), 2); // the caret stays in view
    s.letter.SetCaret(0);
    EXPECT_EQ(s.letter.FirstVisibleChar(200), 0);
    EXPECT_EQ(s.letter.FirstVisibleChar(2000), 0);

    // The first letter's right end is at 10 + 20 pixels; a click up to 10 pixels left of it
    // goes before it.
    const struct {
        // The second limit lies one letter step of about 21 pixels after the first, so 61 still
        // gives 1 and 62 gives 2. A click far to the right ends at the character count, 12.
        int x;
        int caret;
    } clicks[] = {{0, 0}, {39, 0}, {40, 1}, {61, 1}, {62, 2}, {5000, 12}};
    for (const auto& c : clicks)
        EXPECT_EQ(s.letter.CaretForClick(c.x, 2000), c.caret) << c.x;
    // The caret was left at 0, where the view starts with the first letter. Moving it to the end
    // scrolls the view again, so that the next click is counted from character 5.
    s.letter.SetCaret(12);
    EXPECT_EQ(s.letter.CaretForClick(39, 200), 5); // from the first visible character on
}

TEST(EmbLetter, EnterPostsTheDesignTextWithoutOuterSpacesOrGaps)
{
    LetterSetup s("letter_enter");
    // Six characters, of which the first and last are spaces. The node gets the four of "AB A":
    // the 10 between A and B stays, B and the space have no gap beside each other, and the last A
    // needs none.
    s.Insert(u" AB A ");
    Press(s.letter.handle(), platform::KEY_RETURN);
    Deliver();
    ASSERT_EQ(s.frame.received.size(), 1u);
    const auto& got = s.frame.received[0];
    EXPECT_EQ(got.source, 1);
    ASSERT_TRUE(got.node);
    EXPECT_EQ(got.node->m_chars.size(), 4u);
    EXPECT_EQ(Gaps(*got.node), (std::vector<int> {10, 0, 0, 0})); // none beside the space, none last
    // 130 is the design factor of the default letter size. The preview's 180 would show that the
    // wrong text had been posted.
    EXPECT_EQ(got.node->m_chars[0].m_sizeFactor, 130);
    EXPECT_EQ(got.node->GetX(), 0);
    EXPECT_EQ(got.node->m_directionX, 1);
    EXPECT_TRUE(got.node->IsUsable());
    EXPECT_EQ(got.node->GetLayerCount(), 1); // no preview blocks
    EXPECT_EQ(s.letter.GetCount(), 6); // the control keeps its text

    // Script joins its letters.
    LetterSetup script("letter_enter_script", 1);
    script.Insert(u"AB");
    script.letter.InsertIntoDesign();
    Deliver();
    ASSERT_EQ(script.frame.received.size(), 1u);
    EXPECT_EQ(Gaps(*script.frame.received[0].node), (std::vector<int> {0, 0}));
}

TEST(EmbLetter, EnterRefusesTextLargerThanTheHoopOrWithoutADocument)
{
    LetterSetup s("letter_enter_refused");
    s.host.hoop = FindHoopGeometry(HOOP_200);
    // 3000 units at 130 % make 3900, well over the hoop's width of 2000.
    s.Insert(u"W"); // 3000 x 130 % wide
    s.letter.InsertIntoDesign();
    Deliver();
    EXPECT_TRUE(s.frame.received.empty());
    EXPECT_EQ(s.session.ids(), std::vector<UINT> {IDS_LARGER_THAN_HOOP});
    EXPECT_EQ(s.letter.m_hoopWidth, 2000);

    // No hoop stands for no document. Insertion then stops without a message, which is why the box
    // count below is still the one from the oversized letter.
    s.host.hoop = nullptr;
    // The wide letter is replaced by one that fits, so that the missing hoop is the sole reason
    // left to refuse.
    s.letter.SetCaret(0);
    Press(s.letter.handle(), platform::KEY_DELETE);
    s.Insert(u"A");
    s.letter.InsertIntoDesign();
    Deliver();
    EXPECT_TRUE(s.frame.received.empty());
    EXPECT_EQ(s.session.boxes.shown().size(), 1u);
}

TEST(EmbLetter, VerticalTextFollowsTheInterface)
{
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese);
        LetterSetup s("letter_vertical");
        // Set before the letters go in and the node is made, because the same vertical flag gives
        // two layouts: reading direction (1, 0) with a Japanese interface and (0, -1) otherwise.
        s.host.japanese = japanese;
        s.letter.m_vertical = 1;
        s.Insert(u"AB");
        s.letter.InsertIntoDesign();
        Deliver();
        ASSERT_EQ(s.frame.received.size(), 1u);
        const CEmbCompData& node = *s.frame.received[0].node;
        EXPECT_EQ(node.m_layoutId, japanese ? 18 : 1);
        EXPECT_EQ(node.m_directionX, japanese ? 1 : 0);
        EXPECT_EQ(node.m_directionY, japanese ? 0 : -1);
        EXPECT_EQ(node.GetY(), 0);
        // The extents are taken as distances outwards from a centre, so opposite sides are added:
        // top and bottom make the height, left and right the width.
        const RECT e = node.CalcExtents(0, FALSE, FALSE, 100);
        EXPECT_GT(e.top + e.bottom, e.left + e.right); // a column
    }
}

TEST(EmbLetter, ClearLettersTakesOnlyItsArguments)
{
    LetterSetup s("letter_clear");
    s.Insert(u"AB");
    // Just the pair 0 and 1 clears the text. Other arguments are answered with 1 as well, so the
    // result does not tell whether anything was removed.
    EXPECT_EQ(s.letter.handleMessage({WM_CLEAR_LETTERS, 1, 1}), 1);
    EXPECT_EQ(s.letter.handleMessage({WM_CLEAR_LETTERS, 0, 0}), 1);
    EXPECT_EQ(s.letter.GetCount(), 2);
    EXPECT_EQ(s.letter.handleMessage({WM_CLEAR_LETTERS, 0, 1}), 1);
    EXPECT_EQ(s.letter.GetCount(), 0);
    EXPECT_EQ(s.letter.GetDesignLettering().m_chars.size(), 0u);
    EXPECT_EQ(s.letter.GetCaret(), 0);
    EXPECT_FALSE(s.letter.GetDisplayLettering().IsUsable());
}

TEST(EmbLetter, TypedAndPostedInputTakeOnePathToTheFrame)
{
    LetterSetup s("letter_typed");
    const HWND h = s.letter.handle();
    // A and B go in and x is refused, so Back removes the B and one letter is left.
    Type(h, u"ABx");
    Press(h, platform::KEY_BACK);
    EXPECT_EQ(s.letter.GetCount(), 1); // "x" has no glyph
    EXPECT_EQ(s.session.ids(), std::vector<UINT> {IDS_CHARACTER_NOT_CONVERTED});
    // A real Qt key event has to end up in the same place as the characters sent by Type(), and
    // adds the second letter.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("B"));
    QApplication::sendEvent(&s.letter.widget(), &key);
    EXPECT_EQ(s.letter.GetCount(), 2);
    Press(h, platform::KEY_RETURN);
    Deliver();
    ASSERT_EQ(s.frame.received.size(), 1u);
    EXPECT_EQ(s.frame.received[0].source, 1);
    // The frame empties the control once the node is in.
    platform::postMessage(h, {WM_CLEAR_LETTERS, 0, 1});
    Deliver();
    EXPECT_EQ(s.letter.GetCount(), 0);
}

TEST(EmbLetter, ACompositionIsTypedThroughTheTextInputDialogAndTheLimitToldOnce)
{
    LetterSetup s("letter_compose");
    // Two places are left of the 80. Of the four letters the dialog returns two go in, the third
    // meets the limit and shows the message, and the fourth must not show it again.
    s.Insert(std::u16string(78, u'A'));
    platform::ScriptedDialogs dialogs;
    QString seen;
    // The answer has to be queued before the event is sent, because the dialog runs while that
    // event is handled. The callback first notes what the dialog was opened with and then replaces
    // it.
    dialogs.queue(QDialog::Accepted, [&seen](QDialog& d) {
        auto& dialog = dynamic_cast<CInputDlg&>(d);
        seen = dialog.edit().text();
        dialog.edit().setText(QStringLiteral("BBBB"));
        dialog.accept();
    });
    // The first argument is the preedit text, so this is a composition that has begun and not yet
    // a committed character.
    QInputMethodEvent compose(QString::fromUtf16(u"\u304B"), {});
    QApplication::sendEvent(&s.letter.widget(), &compose);
    EXPECT_EQ(seen, QString::fromUtf16(u"\u304B"));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0], QStringLiteral("346"));
    EXPECT_EQ(s.letter.GetCount(), 80);
    EXPECT_EQ(s.session.ids(), std::vector<UINT> {IDS_TOO_MANY_CHARACTERS});
}

TEST(InputDlg, EnterWithMoreThanEightyCharactersKeepsTheDialogOpen)
{
    Session session;
    CInputDlg dialog;
    // SetText() does not shorten the text, so the dialog can hold 81 characters and the limit is
    // met at Enter.
    dialog.SetText(std::u16string(81, u'A'));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&dialog.edit(), &enter);
    ASSERT_EQ(session.boxes.shown().size(), 1u);
    EXPECT_EQ(session.boxes.shown()[0].text, u"Number of characters exceeds the limit (80 characters).");
    EXPECT_EQ(dialog.result(), QDialog::Rejected); // not closed with OK
    // One character fewer makes exactly 80, which is still allowed: the same key now closes the
    // dialog and adds no second message.
    dialog.edit().backspace();
    QApplication::sendEvent(&dialog.edit(), &enter);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetText(), std::u16string(80, u'A'));
    EXPECT_EQ(session.boxes.shown().size(), 1u);
}

TEST(EmbLetter, DrawsItsTextWithTheCaretUnderTheCharacterAtTheCaret)
{
    LetterSetup s("letter_golden");
    s.letter.m_zoom = 40;
    s.Insert(u"SAB");
    s.letter.SetCaret(1);
    // The picture is compared with a stored one, so the size of the widget is fixed here, as the
    // zoom is above.
    s.letter.widget().resize(240, 60);
    EXPECT_EQ(golden_image::CompareWithGolden(s.letter.widget().grab().toImage(), Golden("letter_caret.png")), "");
}

TEST(InsertLettering, ANodeThatIsNeverDeliveredIsFreedWithItsMessage)
{
    Session session;
    auto frame = std::make_unique<FrameStandIn>();
    // The handle is kept apart because it has to outlive the window: the second call below must
    // notice that nothing stands behind it any more and refuse the node.
    const HWND gone = frame->handle();
    EXPECT_TRUE(PostInsertLettering(gone, std::make_unique<CEmbCompData>(), 1));
    frame.reset(); // the queued message goes with the window; the leak check sees the node freed
    Deliver();
    EXPECT_FALSE(PostInsertLettering(gone, std::make_unique<CEmbCompData>(), 0));
}
