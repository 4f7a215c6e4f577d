// The "Custom Color" dialog: the user's colours edited, the file rewritten and the opener told
// after each change.

#include "ColorDialogFixture.h"
#include "document/DocumentFixtures.h"

#include "AppMessages.h"
#include "GoldenImage.h"
#include "colors/CustomColorDialog.h"
#include "desktop/ColorPickers.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Window.h"
#include "resources/DeletePicture.h"
#include "resources/StringIds.h"
#include "testing/FileSizeLimit.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

using namespace color_dialog_test;

namespace {

// The window that opened the dialog, counting what it is told.
struct Opener {
    Opener()
    {
        // Each lParam is kept in order, so the last one is what the dialog reported most recently.
        // The handler captures this, so an Opener must stay where it was built.
        window.setHandler(WM_CUSTOM_COLORS_CHANGED, [this](const platform::Message& m) {
            shown.push_back(int(m.lParam));
            return LRESULT(0);
        });
    }
    platform::Window window;
    std::vector<int> shown;
};

// Sets the dialog up by calling OnInitDialog directly, without a modal loop, so a test can drive
// its handlers step by step. The default notify of 0 is for tests that have no opener.
struct OpenDialog {
    explicit OpenDialog(HWND notify = 0) : dialog(notify)
    {
        // create_directory returns false for a folder that is already there; the || true lets that
        // count as success, while a real failure throws.
        dialog.SetFolderMaker([] { return std::filesystem::create_directory(GetUserColorFilePath().parent_path()) || true; });
        dialog.OnInitDialog();
    }
    QPushButton& Button(int id) { return *dialog.Control<QPushButton>(id); }
    void TypeName(const QString& text) { dialog.NameEdit().setText(text); }
    void SetChannels(int r, int g, int b)
    {
        const int values[3] = {r, g, b};
        for (int channel = 0; channel < 3; ++channel) {
            dialog.ChannelEdit(channel).setText(QString::number(values[channel]));
            dialog.OnRgbChange(channel);
        }
    }
    CCustomColorDialog dialog;
};

// Read from the file and not from the dialog, so the tests see what was really stored. A failed
// read fails the test but still returns the list.
std::vector<tagColorData> FileColors()
{
    std::vector<tagColorData> colors;
    EXPECT_TRUE(ReadUserColors(GetUserColorFilePath(), colors));
    return colors;
}

} // namespace

TEST(CustomColorDialog, AddStoresTheColourAndTellsTheOpener)
{
    ColorDialogSetup s("custom-add");
    Opener opener;
    OpenDialog d(opener.window.handle());
    // Opening reports once, before any change has been made.
    EXPECT_EQ(opener.shown, std::vector<int> {0});
    EXPECT_EQ(d.dialog.Control<QLabel>(CCustomColorDialog::IDC_COUNT)->text(), QStringLiteral("    0 / 80  "));
    EXPECT_FALSE(d.Button(CCustomColorDialog::IDC_MODIFY).isEnabled());

    d.SetChannels(12, 34, 56);
    // The blanks at both ends are dropped, in the stored name as well as in the box.
    d.TypeName(QStringLiteral("  Sea  "));
    d.Button(CCustomColorDialog::IDC_ADD).click();
    const auto colors = FileColors();
    ASSERT_EQ(colors.size(), 1u);
    EXPECT_EQ(RGB(colors[0].red, colors[0].green, colors[0].blue), RGB(12, 34, 56));
    EXPECT_EQ(ThreadNameOf(colors[0]), u"Sea");
    // A newly added colour belongs to no maker's line, which number -1 and maker 0 express.
    EXPECT_EQ(colors[0].number, -1);
    EXPECT_EQ(colors[0].makerId, 0);
    EXPECT_EQ(d.dialog.NameEdit().text(), QStringLiteral("Sea"));
    EXPECT_EQ(opener.shown.back(), 0);
    EXPECT_EQ(d.dialog.Control<QLabel>(CCustomColorDialog::IDC_COUNT)->text(), QStringLiteral("    1 / 80  "));
}

TEST(CustomColorDialog, AddIsOffAtEightyAndOnAgainAfterADelete)
{
    ColorDialogSetup s("custom-eighty");
    WriteUserColors(CUSTOM_COLOR_MAX);
    platform::ScriptedMessageBoxes boxes;
    OpenDialog d;
    EXPECT_EQ(d.dialog.ColorList().model().rowCount(), 80);
    // The texts count from 1 while rows count from 0, so the last of the 80 rows reads 80.
    EXPECT_EQ(d.dialog.ColorList().model().subText(79, 1), u" 80");
    EXPECT_FALSE(d.Button(CCustomColorDialog::IDC_ADD).isEnabled());

    d.dialog.OnListClick(10);
    // The answer has to be queued first, since the box is shown and answered during the click.
    boxes.answer(platform::ANSWER_YES);
    d.Button(CCustomColorDialog::IDC_DELETE).click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].stringId, IDS_DELETE_CUSTOM_COLOR);
    EXPECT_EQ(boxes.shown()[0].caption, u"Confirm Deleting");
    EXPECT_TRUE(d.Button(CCustomColorDialog::IDC_ADD).isEnabled());
    const auto colors = FileColors();
    ASSERT_EQ(colors.size(), 79u);
    // The colours after row 10 moved up by one, so the one made with index 11 now stands at 10.
    EXPECT_EQ(colors[10], UserColor(11));
}

TEST(CustomColorDialog, DeletingTheFirstSelectsNothingAndNoKeepsIt)
{
    ColorDialogSetup s("custom-delete-first");
    WriteUserColors(3);
    Opener opener;
    platform::ScriptedMessageBoxes boxes;
    OpenDialog d(opener.window.handle());
    d.dialog.OnListClick(0);
    boxes.answer(platform::ANSWER_NO);
    d.dialog.OnDelete();
    EXPECT_EQ(FileColors().size(), 3u);

    // Refusing left the row selected, so the same call can be made again without another click on
    // the list.
    boxes.answer(platform::ANSWER_YES);
    d.dialog.OnDelete();
    EXPECT_EQ(FileColors().size(), 2u);
    // No row comes before row 0 to take over the selection, so the mark and the value sent to the
    // opener are both -1 and Delete is off, although two colours are left.
    EXPECT_TRUE(d.dialog.ColorList().model().selectedRows().empty());
    EXPECT_EQ(d.dialog.ColorList().SelectionMark(), -1);
    EXPECT_EQ(opener.shown.back(), -1);
    EXPECT_FALSE(d.Button(CCustomColorDialog::IDC_DELETE).isEnabled());
}

TEST(CustomColorDialog, ModifyKeepsMakerAndNumberAndClearsTheWholeName)
{
    ColorDialogSetup s("custom-modify");
    std::filesystem::create_directories(GetUserColorFilePath().parent_path());
    tagColorData old = UserColor(0);
    old.makerId = 21;
    old.number = 1801;
    SetColorName(old, std::string(31, 'x'));
    old.name[30] = 'y'; // stale bytes after the 30 the name may hold
    old.name[31] = 'z';
    ::WriteUserColors(GetUserColorFilePath(), std::vector<tagColorData> {old});
    OpenDialog d;
    d.dialog.OnListClick(0);
    EXPECT_EQ(d.dialog.ChannelEdit(0).text(), QStringLiteral("10"));
    d.TypeName(QStringLiteral("Dusk"));
    d.SetChannels(1, 2, 3);
    d.Button(CCustomColorDialog::IDC_MODIFY).click();

    const auto colors = FileColors();
    ASSERT_EQ(colors.size(), 1u);
    // Built from the old record, so the comparison also demands that maker 21 and number 1801
    // survive a change of name and colour.
    tagColorData want = old;
    want.red = 1;
    want.green = 2;
    want.blue = 3;
    SetColorName(want, "Dusk");
    EXPECT_EQ(colors[0], want);
    EXPECT_EQ(d.dialog.ColorList().SelectionMark(), 0);
}

TEST(CustomColorDialog, NamesAreCutAtThirtyBytes)
{
    ColorDialogSetup s("custom-name");
    OpenDialog d;
    // The cut is made in the box, before Add: 35 letters leave 30, and the file then holds the
    // same 30.
    d.TypeName(QString(35, QLatin1Char('n')));
    EXPECT_EQ(d.dialog.NameEdit().text().size(), 30);
    d.dialog.OnAdd();
    EXPECT_EQ(ThreadNameOf(FileColors().at(0)), std::u16string(30, u'n'));
}

TEST(CustomColorDialog, ColourBoxesPickersAndTheirChecks)
{
    ColorDialogSetup s("custom-boxes");
    OpenDialog d;
    QLineEdit& red = d.dialog.ChannelEdit(0);
    // An emptied box becomes 0 and is selected, so the next digit typed replaces it. Green and
    // blue are still at 255, the starting white.
    red.clear();
    d.dialog.OnRgbChange(0);
    EXPECT_EQ(red.text(), QStringLiteral("0"));
    EXPECT_EQ(red.selectedText(), QStringLiteral("0"));
    EXPECT_EQ(d.dialog.Color(), RGB(0, 255, 255));

    // Each picker is changed and then its handler called. A colour from the first picker goes to
    // the boxes and the luminance picker; one from the luminance picker, here red 255 down to 128,
    // goes back to the first, so the two agree.
    d.dialog.ColorPicker().setColor(RGB(255, 0, 0));
    d.dialog.OnColorPicker();
    EXPECT_EQ(d.dialog.ChannelEdit(1).text(), QStringLiteral("0"));
    EXPECT_EQ(d.dialog.LuminancePicker().color(), RGB(255, 0, 0));
    d.dialog.LuminancePicker().model().click(75, 101);
    d.dialog.OnLuminance();
    EXPECT_EQ(d.dialog.Color(), RGB(128, 0, 0));
    EXPECT_EQ(d.dialog.ColorPicker().color(), RGB(128, 0, 0));
}

TEST(CustomColorDialog, TheColourBoxesRefuseWhatIsNoByteAndKeepTheOldValue)
{
    struct Case {
        const char* typed;
        const char* shown; // the box afterwards
        BYTE green;
        UINT message; // 0: none
        const char16_t* text;
    };
    // 256 is a number but out of range, while 99999999999 does not fit a 32-bit int, and the two
    // get different messages; both go back to the old 40. An empty box counts as 0 without a
    // message, and 007 keeps its text with the value 7.
    const Case cases[] = {
        {"255", "255", 255, 0, nullptr},
        {"0", "0", 0, 0, nullptr},
        {"007", "007", 7, 0, nullptr},
        {"", "0", 0, 0, nullptr},
        {"256", "40", 40, IDS_ENTER_INTEGER_RANGE, u"Please enter an integer between 0 and 255."},
        {"99999999999", "40", 40, IDS_ENTER_INTEGER, u"Please enter an integer."},
    };
    ColorDialogSetup s("custom-range");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OpenDialog d;
        d.SetChannels(10, 40, 90);
        platform::ScriptedMessageBoxes boxes;
        QLineEdit& green = d.dialog.ChannelEdit(1);
        green.setText(QString::fromLatin1(c.typed));
        d.dialog.OnRgbChange(1);
        EXPECT_EQ(green.text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(d.dialog.Color(), RGB(10, c.green, 90));
        EXPECT_EQ(d.dialog.ColorPicker().color(), RGB(10, c.green, 90));
        if (!c.message) {
            EXPECT_TRUE(boxes.shown().empty());
            continue;
        }
        // Only refused entries get here; the restored number is selected, ready to be typed over.
        EXPECT_EQ(green.selectedText(), QString::fromLatin1(c.shown));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].stringId, c.message);
        EXPECT_EQ(boxes.shown()[0].text, c.text);
        EXPECT_EQ(boxes.shown()[0].caption, u"Tavelnor");
        EXPECT_EQ(boxes.shown()[0].icon, platform::MessageIcon::Warning);
    }
}

TEST(CustomColorDialog, TheColourBoxesTakeDigitsOnlyAndARefusedBoxAddsNothing)
{
    ColorDialogSetup s("custom-range-add");
    OpenDialog d;
    QLineEdit& blue = d.dialog.ChannelEdit(2);
    blue.setText(QStringLiteral("12"));
    blue.setCursorPosition(2);
    // Sent as single key presses because the digits-only rule concerns typing: the first three
    // leave 12 alone and the 3 makes 123.
    for (const char* key : {"a", "-", " ", "3"}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromLatin1(key));
        QApplication::sendEvent(&blue, &press);
    }
    EXPECT_EQ(blue.text(), QStringLiteral("123"));

    platform::ScriptedMessageBoxes boxes;
    // Set without typing, so Add itself has to check the box. It adds nothing and puts back 123,
    // the last value accepted.
    blue.setText(QStringLiteral("300"));
    d.dialog.OnAdd();
    EXPECT_TRUE(d.dialog.Colors().empty());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].stringId, IDS_ENTER_INTEGER_RANGE);
    EXPECT_EQ(blue.text(), QStringLiteral("123"));
}

TEST(CustomColorDialog, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    ColorDialogSetup s("custom-failed-write");
    WriteUserColors(3);
    const auto before = testing_support::readBytes(GetUserColorFilePath());
    platform::ScriptedMessageBoxes boxes;
    OpenDialog d;
    {
        // Each record has a name field of at least 32 bytes, so four of them cannot fit in 64 and
        // the write fails. The inner scope ends the limit before the file is read back.
        testing_support::FileSizeLimit limit(64);
        d.dialog.OnAdd();
    }
    EXPECT_EQ(testing_support::readBytes(GetUserColorFilePath()), before);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].stringId, IDS_USER_COLORS_NOT_SAVED);
    // The new colour stays in the list although the file still holds three.
    EXPECT_EQ(d.dialog.ColorList().model().rowCount(), 4);
}

TEST(CustomColorDialog, OnAFreshAccountTheFolderIsMade)
{
    ColorDialogSetup s("custom-fresh");
    document_test::DocumentSetup app("custom-fresh-app");
    ASSERT_FALSE(std::filesystem::exists(GetUserColorFilePath().parent_path()));
    // Built without OpenDialog, whose own folder maker would take the place of the application's,
    // which is the one under test.
    CCustomColorDialog dialog;
    dialog.SetFolderMaker([&] { return app.app.CreateTavelnorFolder(); });
    dialog.OnInitDialog();
    dialog.OnAdd();
    EXPECT_EQ(FileColors().size(), 1u);
    EXPECT_TRUE(app.boxes.shown().empty());
}

TEST(CustomColorDialog, EnterInTheColourAndNameBoxesPressesNoButton)
{
    ColorDialogSetup s("custom-enter");
    OpenDialog d;
    // Shown so that the boxes can take the focus. In a QDialog, a Return that an edit passes on
    // presses the default button; here neither Add nor a button that closes the dialog may react.
    d.dialog.show();
    for (QLineEdit* edit : {&d.dialog.ChannelEdit(0), &d.dialog.ChannelEdit(2), &d.dialog.NameEdit()}) {
        edit->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
    }
    EXPECT_TRUE(d.dialog.Colors().empty());
    EXPECT_TRUE(d.dialog.isVisible());
}

TEST(CustomColorDialogGolden, BothPickersAndTheDeleteIconAt96Dpi)
{
    ColorDialogSetup s("custom-golden");
    WriteUserColors(3);
    OpenDialog d;
    const QIcon icon = d.Button(CCustomColorDialog::IDC_DELETE).icon();
    ASSERT_FALSE(icon.isNull());
    // The icon is asked for at the picture's size, so that pixels are compared without scaling.
    EXPECT_EQ(golden_image::Differences(icon.pixmap(DELETE_PICTURE_SIZE).toImage(), DeletePicture()), "");
    // The stored picture shows the dialog after a click on row 1, so the click has to come before
    // the grab.
    d.dialog.OnListClick(1);
    const auto golden = std::filesystem::path(__FILE__).parent_path() / "golden" / "custom_color_dialog.png";
    EXPECT_EQ(golden_image::CompareWithGolden(d.dialog.grab().toImage(), golden), "");
}
