/*
 * Drives the monogram pane through a fake letter host, a ribbon built in memory and scripted
 * dialogs, then checks the letter control, the ribbon and the commands the frame got. Tests that
 * need a pane build a PaneSetup, which writes the fonts and fills the ribbon before the pane is
 * constructed. A dialog's script has to be queued before the Keyboard button is clicked, because
 * the click runs the dialog to its end and the script runs inside it. Frame commands are read only
 * after Deliver() has served the windows.
 */
#include "LetterFixture.h"

#include "AppCommands.h"
#include "desktop/DialogRunner.h"
#include "desktop/DialogWindow.h"
#include "desktop/Ribbon.h"
#include "monogram/EmbLetter.h"
#include "monogram/KeyboardDialog.h"
#include "monogram/MonogramPane.h"
#include "system/Paths.h"
#include "testing/GaijiWriter.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace letter_test;

namespace {

// Sizes both the ribbon's gallery and the mapping test's loop, so it has to equal the number of
// entries in that test's table of fonts.
constexpr int GALLERY_ITEMS = 14;

// The main frame's stand-in that also keeps the commands it is asked to run.
class CommandFrameStandIn : public FrameStandIn {
public:
    CommandFrameStandIn()
    {
        // The command's identifier travels in wParam. Commands are kept in order of arrival and
        // repeats are not merged, so tests can check how often one was sent.
        setHandler(WM_FRAME_COMMAND, [this](const platform::Message& m) -> LRESULT {
            commands.push_back(UINT(m.wParam));
            return 0;
        });
    }
    std::vector<UINT> commands;
};

// A ribbon with the elements the pane reads and writes: a plain category, then the monogram
// tools with the font gallery, the Size combo and the Space Size box.
void BuildRibbon(platform::Ribbon& ribbon)
{
    platform::RibbonCategory& home = ribbon.addCategory(u"Home");
    ribbon.addElement(ribbon.addPanel(home, u"Place"), platform::RibbonKind::LargeButton, ID_INSERT_MONOGRAM, u"Monogram");
    // This category is tied to ID_MONOGRAM_TOOLS and starts hidden; showing the pane is what makes
    // it visible. It has to stay second, since tests reach it as category 1.
    platform::RibbonCategory& style = ribbon.addCategory(u"Style", ID_MONOGRAM_TOOLS, u"Monogram Tools");
    platform::RibbonPanel& panel = ribbon.addPanel(style, u"Font");
    platform::RibbonElement& gallery = ribbon.addElement(panel, platform::RibbonKind::Gallery, ID_FONT_SELECT, u"Font");
    // The strip is 64 * 14 = 896 pixels wide, one 64-pixel cell for each gallery item.
    gallery.addGroup({u"", QImage(64 * GALLERY_ITEMS, 52, QImage::Format_RGB32), 64, GALLERY_ITEMS});
    gallery.selectGalleryItem(0);
    platform::RibbonElement& sizes = ribbon.addElement(panel, platform::RibbonKind::ComboBox, ID_FONT_SIZE, u"Size");
    for (const char16_t* size : {u"S", u"M", u"L"})
        sizes.addItem(size);
    // Size starts on M and Space Size on 9. Tests expect other values afterwards, so a write-back
    // that did not happen shows up.
    sizes.selectItem(u"M");
    ribbon.addElement(panel, platform::RibbonKind::EditBox, ID_SPACE_SIZE, u"Space Size").setEditText(u"9");
    ribbon.setActiveCategory(0);
}

// Member order matters here: members are initialised in the order they are declared, so the
// session, frame, host and filled ribbon exist before the pane, which comes last and is destroyed
// first.
struct PaneSetup {
    explicit PaneSetup(const char* name, bool japanese = false)
        : host(Prepared(name, japanese))
        , pane(host, ribbon)
    {
        // Set in the body, so the pane's constructor has already run by the time the host knows
        // the frame's handle.
        host.frame = frame.handle();
    }

    // Static because it runs while host itself is still being initialised. The fonts are written
    // to the host's folder here, ahead of the pane that loads them.
    static FakeLetterHost Prepared(const char* name, bool japanese)
    {
        FakeLetterHost prepared(name);
        WriteLetterFonts(prepared.folder);
        prepared.japanese = japanese;
        return prepared;
    }
    // Lets the initialiser of the ribbon reference fill the storage, so the elements are in place
    // when the pane receives the ribbon.
    static platform::Ribbon& Built(platform::Ribbon& ribbon)
    {
        BuildRibbon(ribbon);
        return ribbon;
    }

    CEmbLetter& Letter() const { return pane.GetLetter(); }
    QWidget& Child(int id) const
    {
        // Child widgets carry their control identifier, written in decimal, as their Qt object
        // name.
        auto* child = pane.widget().findChild<QWidget*>(QString::number(id));
        EXPECT_TRUE(child) << id;
        return *child;
    }
    // Dereferences the lookup directly, so the identifier must be one that BuildRibbon added.
    platform::RibbonElement& Element(UINT id) const { return *ribbon.find(id); }

    Session session;
    CommandFrameStandIn frame;
    FakeLetterHost host;
    platform::Ribbon ribbonStorage;
    platform::Ribbon& ribbon = Built(ribbonStorage);
    platform::ScriptedDialogs dialogs;
    CMonogramPane pane;
};

} // namespace

TEST(MonogramPane, StartsOnGothicWithTheTemplatesControlsAndZoom)
{
    PaneSetup s("monogram_pane_start");
    EXPECT_EQ(s.Letter().GetFontIndex(), 0);
    EXPECT_EQ(s.Letter().GetKanjiFontIndex(), 18);
    EXPECT_EQ(s.pane.GetLabelText(), u" FONT : ");
    // 43 dialog units are 70 pixels, 185 in 0.1 mm: a letter 64 mm high fills the control.
    EXPECT_EQ(s.Child(CMonogramPane::IDC_LETTER).geometry(), QRect(11, 54, 443, 70));
    // 18.5 mm of control height over 64 mm of letter is 28.9 percent, and the zoom keeps the whole
    // number, 28.
    EXPECT_EQ(s.Letter().m_zoom, 28);
    EXPECT_EQ(s.pane.GetKeyboardButton().text(), QStringLiteral("Keyboard"));
    s.Letter().m_alwaysActive = true;
    Type(s.Letter().handle(), u"AB");
    EXPECT_EQ(s.Letter().GetCount(), 2) << "Gothic is loaded";
}

TEST(MonogramPane, TheLabelNamesTheFontInEitherInterface)
{
    // An English label is just the font's name. The Japanese one has two halves around a slash,
    // and font 1, Script, ends the second half.
    const struct {
        bool japanese;
        int font;
        std::u16string label;
    } cases[] = {
        {false, 0, u"Gothic"},
        {false, 9, u"Micro Gothic"},
        {false, 11, u"Border"},
        {true, 1, u"\u65E5\u672C\u8A9E\uFF1A\u660E\u671D\u4F53 / \u30A2\u30EB\u30D5\u30A1\u30D9\u30C3\u30C8\uFF1AScript"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        PaneSetup s("monogram_pane_label", c.japanese);
        s.pane.SetFont(c.font);
        EXPECT_EQ(s.pane.GetLabelText(), c.label);
        EXPECT_EQ(s.Letter().GetFontIndex(), c.font);
    }
}

TEST(MonogramPane, ControlsFollowTheWidthFrom180Pixels)
{
    const QRect letter(11, 54, 443, 70);
    // At 600 the right margin is 10, so the button starts at 600 - 10 - 111 = 479 and the letter
    // is 579 wide. At 250 the button's right edge stops at 290 instead of 240, and the letter
    // keeps its template rectangle.
    const struct {
        int width;
        QRect letter;
        int buttonLeft;
    } cases[] = {
        {150, letter, 342}, // the template's positions
        {250, letter, 290 - 111},
        {600, QRect(11, 54, 600 - 10 - 11, 70), 600 - 10 - 111},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        PaneSetup s("monogram_pane_layout");
        s.pane.widget().resize(c.width, 130);
        s.pane.AdjustLayout(c.width);
        EXPECT_EQ(s.Child(CMonogramPane::IDC_LETTER).geometry(), c.letter);
        EXPECT_EQ(s.pane.GetKeyboardButton().geometry(), QRect(c.buttonLeft, 11, 111, 34));
    }
}

TEST(MonogramPane, GalleryPositionsMapToFontIndexes)
{
    // Indexed by gallery position. The first three map to themselves, positions 3 to 10 are a
    // reordering of fonts 3 to 10, and the last three give 15 to 17, so fonts 11 to 14 are not
    // reached from the gallery.
    const int fonts[] = {0, 1, 2, 4, 6, 3, 7, 8, 5, 10, 9, 15, 16, 17};
    for (int item = 0; item < GALLERY_ITEMS; ++item)
        EXPECT_EQ(CMonogramPane::MapGalleryIndex(item), fonts[item]) << item;
    // Positions past the last item come back unchanged; they are neither clamped nor rejected.
    EXPECT_EQ(CMonogramPane::MapGalleryIndex(14), 14);
    EXPECT_EQ(CMonogramPane::MapGalleryIndex(20), 20);
}

// The Keyboard button opens the font's dialog: no extra characters in English; in Japanese
// for every font but the two pattern fonts.
TEST(MonogramPane, TheKeyboardButtonOpensTheDialogOfTheFont)
{
    // Stays in mode when the dialog shown is not a CKeyboardDialog, as with 325, because the cast
    // in the script then yields null.
    constexpr int NONE = -1;
    const struct {
        bool japanese;
        int font;
        const char* dialog; // empty: the extra-character dialog
        int mode;
    } cases[] = {
        {false, 0, "326", 0},
        {false, 5, "326", 1},
        {false, 10, "326", 1},
        {false, 9, "326", 2},
        {false, 15, "327", 1},
        {false, 17, "327", 1},
        {false, 11, "325", NONE},
        {false, 12, "325", NONE},
        {true, 0, "", NONE},
        {true, 15, "", NONE},
        {true, 11, "325", NONE},
        {true, 12, "325", NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.japanese << " " << c.font);
        PaneSetup s("monogram_pane_keyboard", c.japanese);
        std::vector<std::u16string> extraCharacters;
        // Stands in for the real extra-character dialog and records the font name it is opened
        // with. Cancel ends it without a change of values.
        s.pane.SetExtraCharacterDialog([&](const std::u16string& name, tagLetterDialogValues&) {
            extraCharacters.push_back(name);
            return platform::DIALOG_CANCEL;
        });
        s.pane.SetFont(c.font);
        int mode = NONE;
        // Queued for the Japanese rows too, where the replaced extra-character dialog may run
        // instead and leave this script unused.
        s.dialogs.queue(QDialog::Accepted, [&](QDialog& dialog) {
            if (auto* keyboard = dynamic_cast<CKeyboardDialog*>(&dialog))
                mode = keyboard->model().GetMode();
        });
        s.pane.GetKeyboardButton().click();
        Deliver();
        if (*c.dialog == 0) {
            EXPECT_TRUE(s.dialogs.shown().empty());
            // The same three characters that the Japanese label shows as its first font name.
            EXPECT_EQ(extraCharacters, std::vector<std::u16string> {u"\u660E\u671D\u4F53"});
            continue;
        }
        EXPECT_TRUE(extraCharacters.empty());
        EXPECT_EQ(s.dialogs.shown(), std::vector<QString> {QString::fromLatin1(c.dialog)});
        EXPECT_EQ(mode, c.mode);
        // After the pattern palette the frame takes the gallery's font again.
        const bool pattern = c.font == 11 || c.font == 12;
        EXPECT_EQ(s.frame.commands, pattern ? std::vector<UINT> {ID_FONT_SELECT} : std::vector<UINT> {});
        EXPECT_FALSE(s.pane.IsBusy());
    }
}

TEST(MonogramPane, TheDialogTakesTheValuesAndGivesThemBackToTheControlAndTheRibbon)
{
    PaneSetup s("monogram_pane_values");
    s.Letter().m_spaceSize = 12;
    s.Letter().m_sizeIndex = 2;
    s.Letter().m_vertical = 1;
    s.Element(ID_FONT_SELECT).selectGalleryItem(3);
    // The script runs while the dialog is open: it first sees what the pane copied into the model,
    // and what it writes there is what the pane copies back on OK.
    s.dialogs.queue(QDialog::Accepted, [&](QDialog& dialog) {
        CKeyboardModel& model = dynamic_cast<CKeyboardDialog&>(dialog).model();
        EXPECT_TRUE(s.pane.IsBusy());
        EXPECT_EQ(model.m_space.m_size, 12);
        EXPECT_EQ(model.m_sizeIndex, 2);
        EXPECT_EQ(model.m_layout, 1);
        // This is the raw gallery position. MapGalleryIndex would turn 3 into font 4.
        EXPECT_EQ(model.m_galleryFont, 3);
        model.m_space.m_size = 20;
        model.m_sizeIndex = 0;
        model.m_layout = 0;
    });
    s.pane.GetKeyboardButton().click();
    EXPECT_FALSE(s.pane.IsBusy());
    EXPECT_EQ(s.Letter().m_spaceSize, 20);
    EXPECT_EQ(s.Letter().m_sizeIndex, 0);
    EXPECT_EQ(s.Letter().m_vertical, 0);
    EXPECT_EQ(s.Element(ID_SPACE_SIZE).editText(), u"20");
    EXPECT_EQ(s.Element(ID_FONT_SIZE).comboText(), u"S");

    // Micro Gothic leaves Size on its second entry whatever the dialog says.
    s.pane.SetFont(9);
    s.dialogs.queue(QDialog::Accepted, [](QDialog& dialog) { dynamic_cast<CKeyboardDialog&>(dialog).model().m_sizeIndex = 2; });
    s.pane.GetKeyboardButton().click();
    // Size stood at S after the first dialog and the script asked for index 2, so M can only come
    // from the pane's own rule for this font.
    EXPECT_EQ(s.Element(ID_FONT_SIZE).comboText(), u"M");
    EXPECT_EQ(s.Letter().m_sizeIndex, 1);

    // The extra-character dialog's values come back the same way.
    PaneSetup j("monogram_pane_values_japanese", true);
    j.pane.SetExtraCharacterDialog([](const std::u16string&, tagLetterDialogValues& values) {
        values.spaceSize = 30;
        values.layout = 1;
        // OK is what makes the pane take the two changed values.
        return platform::DIALOG_OK;
    });
    j.pane.GetKeyboardButton().click();
    EXPECT_EQ(j.Letter().m_spaceSize, 30);
    EXPECT_EQ(j.Letter().m_vertical, 1);
    EXPECT_EQ(j.Element(ID_SPACE_SIZE).editText(), u"30");
}

// A font or size chosen in the keyboard shows in the gallery and has the frame apply it; the
// size is remembered except for Micro Gothic.
TEST(MonogramPane, AFontOrSizeChosenInTheKeyboardReachesTheFrame)
{
    PaneSetup s("monogram_pane_keyboard_font");
    s.dialogs.queue(QDialog::Accepted, [&](QDialog& dialog) {
        auto* fonts = dialog.findChild<QComboBox*>(QString::number(CKeyboardDialog::IDC_FONT));
        auto* sizes = dialog.findChild<QComboBox*>(QString::number(CKeyboardDialog::IDC_SIZE));
        ASSERT_TRUE(fonts && sizes);
        // Qt sends activated only for a user's choice, not when code sets the current index, so
        // the script emits the signal itself.
        emit sizes->activated(2);
        // The size reaches the control while the dialog is still open, without waiting for OK.
        EXPECT_EQ(s.Letter().m_sizeIndex, 2);
        EXPECT_EQ(s.Letter().m_rememberedSize, 2);
        emit fonts->activated(8); // Hollowblock
        // The row in the dialog's font list is the gallery position; MapGalleryIndex turns
        // position 8 into font 5.
        EXPECT_EQ(s.Element(ID_FONT_SELECT).selectedItem(), 8);
    });
    s.pane.GetKeyboardButton().click();
    Deliver();
    // One command for the size and one for the font, both with the same identifier. The outer
    // parentheses keep the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ(s.frame.commands, (std::vector<UINT> {ID_FONT_SELECT, ID_FONT_SELECT}));

    s.pane.SetFont(9);
    s.dialogs.queue(QDialog::Accepted, [&](QDialog& dialog) {
        emit dialog.findChild<QComboBox*>(QString::number(CKeyboardDialog::IDC_SIZE))->activated(0);
    });
    s.pane.GetKeyboardButton().click();
    // Still 2 from the first dialog, although index 0 was chosen this time.
    EXPECT_EQ(s.Letter().m_rememberedSize, 2);
}

TEST(MonogramPane, ShowingItShowsTheMonogramToolsAndHidingItHidesThem)
{
    PaneSetup s("monogram_pane_show");
    ASSERT_FALSE(s.ribbon.category(1)->visible);
    s.pane.show(true);
    Deliver();
    EXPECT_TRUE(s.ribbon.category(1)->visible);
    EXPECT_EQ(s.ribbon.activeCategory(), 1);

    s.pane.show(false);
    Deliver();
    // Hiding the pane also returns the ribbon to Home, the category that was active before the
    // pane was shown.
    EXPECT_FALSE(s.ribbon.category(1)->visible);
    EXPECT_EQ(s.ribbon.activeCategory(), 0);
}

// In the Japanese interface the button runs the extra-character dialog itself; without its
// files the dialog ends at once with Cancel and the values stay.
TEST(MonogramPane, TheJapaneseKeyboardIsTheExtraCharacterDialog)
{
    PaneSetup s("monogram_pane_gaiji", true);
    const std::filesystem::path& folder = platform::processPaths().dataFiles;
    // Removing a file that is not there is no error, so this works whether or not an earlier run
    // left the files behind.
    std::filesystem::remove(folder / "gaiji.idx");
    std::filesystem::remove(folder / "minchou.exd");
    s.Letter().m_spaceSize = 14;
    s.pane.GetKeyboardButton().click();
    EXPECT_TRUE(s.dialogs.shown().empty());
    EXPECT_EQ(s.Letter().m_spaceSize, 14);
    // The box started at 9, so the pane writes the control's value to the ribbon even after
    // Cancel.
    EXPECT_EQ(s.Element(ID_SPACE_SIZE).editText(), u"14");

    std::filesystem::create_directories(folder);
    testing_support::GaijiStrokeBuilder strokes;
    strokes.line(50, 50);
    // Both files describe the same single character, 0x4E00: the table gives its two readings in
    // Shift-JIS and the stroke file its outline. They are written between two clicks on one pane,
    // which shows that the files are looked up at each opening.
    testing_support::writeBytes(folder / "gaiji.idx",
        testing_support::BuildGaijiTable({{0x4E00, testing_support::ShiftJis(u"\u3042"), testing_support::ShiftJis(u"\u30A2")}}));
    testing_support::writeBytes(folder / "minchou.exd", testing_support::BuildGaijiStrokes({{0x4E00, strokes.end().bytes(), {}}}));
    s.dialogs.queue(platform::DIALOG_OK);
    s.pane.GetKeyboardButton().click();
    EXPECT_EQ(s.dialogs.shown(), std::vector<QString> {QStringLiteral("358")});
    // No dialog appeared beyond the one scripted.
    EXPECT_EQ(s.dialogs.unscripted(), 0u);
    EXPECT_EQ(s.Letter().m_spaceSize, 14);
}
