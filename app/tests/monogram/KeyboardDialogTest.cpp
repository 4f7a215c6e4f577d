#include "LetterFixture.h"

#include "desktop/SpinEdit.h"
#include "monogram/EmbLetter.h"
#include "monogram/KeyboardDialog.h"
#include "monogram/MonogramPictures.h"
#include "resources/StringIds.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace letter_test;

namespace {

struct KeyboardSetup {
    // The dialog is built before this body runs, so SetFont comes after the font files are
    // written. SetPage changes only the model; ShowModel then brings the buttons in line with it.
    KeyboardSetup(const char* name, KeyboardKind kind, int mode, int page = 0)
        : host(name)
        , dialog(letter, kind, mode)
    {
        WriteLetterFonts(host.folder);
        host.frame = frame.handle();
        letter.m_alwaysActive = true;
        letter.SetFont(0);
        dialog.model().SetPage(page);
        dialog.ShowModel();
    }

    QAbstractButton& Button(int id) const
    {
        auto* button = dialog.findChild<QAbstractButton*>(QString::number(id));
        EXPECT_TRUE(button) << id;
        return *button;
    }
    void Click(int id)
    {
        Button(id).click();
        Deliver();
    }
    std::u16string LastText() const
    {
        return session.boxes.shown().empty() ? std::u16string() : session.boxes.shown().back().text;
    }

    // Declaration order matters: the texts and scripted message boxes are in place before the
    // dialog is built, and the dialog is destroyed before the control and host.
    Session session;
    FakeLetterHost host;
    FrameStandIn frame;
    CEmbLetter letter {host};
    CKeyboardDialog dialog;
};

} // namespace

TEST(KeyboardDialog, KeysTypeTheirCharacterUnderTheirLabel)
{
    KeyboardSetup s("keyboard_keys", KeyboardKind::Latin, KEYBOARD_MODE_ALL);
    s.Click(KEYBOARD_FIRST_KEY + 0);
    s.Click(KEYBOARD_FIRST_KEY + 1);
    EXPECT_EQ(s.letter.GetCount(), 2); // "AB"
    EXPECT_FALSE(s.Button(KEYBOARD_FIRST_KEY + 27).isVisible() && s.dialog.isVisible());
    // isHidden reads the button's own state, whether or not the dialog is on screen.
    EXPECT_TRUE(s.Button(KEYBOARD_FIRST_KEY + 27).isHidden()); // past the 27 keys of "ABC"

    // The fixture font has none of these: the message names what was sent.
    const struct {
        // Key 10 types one & but is labelled &&, since Qt takes a single ampersand as a mnemonic
        // mark. Key 27 looks the same on pages 3 and 4, so only the message tells U+1E9E from
        // U+00DF.
        int page;
        int key;
        QString label;
        std::u16string sent;
    } keys[] = {
        {2, 10, QStringLiteral("&&"), u"&"},
        {2, 31, QStringLiteral("//"), u"\u2016"},
        {3, 27, QString::fromUtf16(u"\u00DF"), u"\u1E9E"},
        {4, 27, QString::fromUtf16(u"\u00DF"), u"\u00DF"},
    };
    for (const auto& k : keys) {
        s.Click(KEYBOARD_FIRST_PAGE + k.page);
        EXPECT_EQ(s.Button(KEYBOARD_FIRST_KEY + k.key).text(), k.label);
        s.Click(KEYBOARD_FIRST_KEY + k.key);
        EXPECT_EQ(s.LastText(), u"The character (" + k.sent + u") cannot be converted.");
    }
    EXPECT_EQ(s.letter.GetCount(), 2);

    // The editing keys reach the control as its keys.
    s.Click(LETTER_KEY_HOME);
    EXPECT_EQ(s.letter.GetCaret(), 0);
    // With the caret at 0 this takes "A" and leaves "B" for Enter to send.
    s.Click(LETTER_KEY_DELETE);
    s.Click(LETTER_KEY_END);
    s.Click(LETTER_KEY_ENTER);
    Deliver();
    EXPECT_EQ(s.frame.received.size(), 1u);
    s.Click(LETTER_KEY_BACK_SPACE);
    EXPECT_EQ(s.letter.GetCount(), 0);
}

TEST(KeyboardDialog, CapitalFontsHideTheSmallPages)
{
    // The mode is already capitals when page 1 is asked for, and page 0 must still come up.
    KeyboardSetup s("keyboard_capitals", KeyboardKind::Latin, KEYBOARD_MODE_CAPITALS, 1);
    EXPECT_FALSE(s.Button(KEYBOARD_FIRST_PAGE + 1).isEnabled());
    EXPECT_FALSE(s.Button(KEYBOARD_FIRST_PAGE + 4).isEnabled());
    EXPECT_TRUE(s.Button(KEYBOARD_FIRST_PAGE + 0).isChecked());
    EXPECT_EQ(s.Button(KEYBOARD_FIRST_KEY).text(), QStringLiteral("A"));

    // Choosing Micro Gothic (gallery 10) leaves one size, "M".
    auto* fonts = s.dialog.findChild<QComboBox*>(QString::number(CKeyboardDialog::IDC_FONT));
    auto* sizes = s.dialog.findChild<QComboBox*>(QString::number(CKeyboardDialog::IDC_SIZE));
    ASSERT_TRUE(fonts && sizes);
    EXPECT_EQ(fonts->count(), 11);
    fonts->setCurrentIndex(10);
    // Qt emits activated only for a user's choice, not from setCurrentIndex, so the test emits it
    // itself.
    emit fonts->activated(10);
    EXPECT_EQ(s.dialog.model().GetMode(), KEYBOARD_MODE_PLAIN);
    ASSERT_EQ(sizes->count(), 1);
    EXPECT_EQ(sizes->itemText(0), QStringLiteral("M"));
    emit sizes->activated(0);
    // Entry 0 of the shortened list means size index 1; position and index are different numbers.
    EXPECT_EQ(s.letter.m_sizeIndex, 1);
    EXPECT_FALSE(s.Button(KEYBOARD_FIRST_PAGE + 3).isEnabled());
}

TEST(KeyboardDialog, TheSpaceSizeKeepsItsRangeAndSpInsertsIt)
{
    KeyboardSetup s("keyboard_space", KeyboardKind::Latin, KEYBOARD_MODE_ALL);
    auto* space = dynamic_cast<platform::SpinEdit*>(s.dialog.findChild<QWidget*>(QString::number(LETTER_SPACE_EDIT)));
    ASSERT_TRUE(space);
    EXPECT_EQ(space->edit().text(), QStringLiteral("9"));
    space->edit().setText(QStringLiteral("12"));
    // The correction is made while setText runs, so it can be read back at once: 0 and 41 lie
    // outside 1 to 40 and bring back the last accepted 12.
    space->edit().setText(QStringLiteral("0"));
    EXPECT_EQ(space->edit().text(), QStringLiteral("12"));
    space->edit().setText(QStringLiteral("41"));
    EXPECT_EQ(space->edit().text(), QStringLiteral("12"));
    s.Click(LETTER_SPACE_INSERT);
    EXPECT_EQ(s.letter.m_spaceSize, 12);
    ASSERT_EQ(s.letter.GetCount(), 1);
    EXPECT_EQ(s.letter.GetDisplayLettering().m_chars[0].m_sizeFactor, 120); // 12 mm of a 100-unit space
    // Empty text is not undone like 0 but becomes the minimum, 1, and accept leaves that in the
    // model.
    space->edit().setText(QString());
    EXPECT_EQ(space->edit().text(), QStringLiteral("1"));
    s.dialog.accept();
    EXPECT_EQ(s.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.dialog.model().m_space.m_size, 1);
}

TEST(KeyboardDialog, TheCyrillicKeyboardHasItsOwnPagesAndFonts)
{
    KeyboardSetup s("keyboard_cyrillic", KeyboardKind::Cyrillic, KEYBOARD_MODE_ALL);
    EXPECT_EQ(s.dialog.objectName(), QStringLiteral("327"));
    EXPECT_EQ(s.Button(KEYBOARD_FIRST_KEY + 6).text(), QString::fromUtf16(u"\u0401"));
    s.Click(KEYBOARD_FIRST_PAGE + 2);
    EXPECT_EQ(s.Button(KEYBOARD_FIRST_KEY + 10).text(), QString::fromUtf16(u"\u00AD"));
    EXPECT_TRUE(s.Button(KEYBOARD_FIRST_KEY + 25).isHidden());
    auto* fonts = s.dialog.findChild<QComboBox*>(QString::number(CKeyboardDialog::IDC_FONT));
    ASSERT_TRUE(fonts);
    // A combo entry is not a gallery position: entry 2 of the Cyrillic list stands for gallery
    // font 13.
    emit fonts->activated(2);
    EXPECT_EQ(s.dialog.model().m_galleryFont, 13);
}

TEST(KeyboardDialog, TheLayoutButtonsShowTheirLayouts)
{
    KeyboardSetup s("keyboard_layout", KeyboardKind::Latin, KEYBOARD_MODE_ALL);
    EXPECT_NE(LayoutPicture(false), LayoutPicture(true));
    for (const int id : {CKeyboardDialog::IDC_LAYOUT_TIGHT, CKeyboardDialog::IDC_LAYOUT_SPREAD, LETTER_SPACE_INSERT})
        EXPECT_FALSE(s.Button(id).icon().isNull()) << id;
    s.Click(CKeyboardDialog::IDC_LAYOUT_SPREAD);
    EXPECT_EQ(s.dialog.model().m_layout, 1);
    s.dialog.accept();
    EXPECT_EQ(s.dialog.model().m_layout, 1);
}
