#include "frame/FrameFixture.h"

#include "AppCommands.h"
#include "desktop/DialogRunner.h"
#include "desktop/DialogWindow.h"
#include "desktop/DocumentApplication.h"
#include "desktop/KeyCodes.h"
#include "model/edit/EmbCtrl.h"
#include "desktop/Ribbon.h"
#include "frame/FrameUpdateRules.h"
#include "monogram/EmbLetter.h"
#include "monogram/MonogramPane.h"

#include "app/tests/monogram/LetterFixture.h"

#include <QApplication>

namespace {

using frame_test::StartedFrame;

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

struct MonogramFrame : StartedFrame {
    // With fonts, the data folder holds the letter tools' fixture fonts before start-up.
    explicit MonogramFrame(const char* folder, bool fonts = false)
        : StartedFrame(folder)
    {
        if (fonts) {
            std::filesystem::create_directories(paths.paths().dataFiles);
            letter_test::WriteLetterFonts(paths.paths().dataFiles);
        }
        frame = Start();
    }

    void Run(UINT id) { app.GetDocumentApplication()->runCommand(id); }
    void ChooseFont(int item)
    {
        frame->GetRibbon().GetFontGallery()->selectGalleryItem(item);
        Run(ID_FONT_SELECT);
    }
    void ChooseSize(std::u16string_view text)
    {
        ASSERT_TRUE(Element(ID_FONT_SIZE).selectItem(text));
        Run(ID_FONT_SIZE);
    }
    platform::RibbonElement& Element(UINT id) const { return *frame->GetRibbon().find(id); }
    CMonogramPane& Pane() const { return frame->GetMonogramPane(); }
    CEmbLetter& Letter() const { return Pane().GetLetter(); }
    bool ToolsShown() const
    {
        const platform::Ribbon& ribbon = frame->GetRibbon();
        for (int i = 0; i < ribbon.categoryCount(); ++i) {
            if (ribbon.category(i)->contextId == ID_MONOGRAM_TOOLS)
                return ribbon.category(i)->visible;
        }
        return false;
    }
    platform::CommandState State(UINT id) const { return FrameCommandState(*FindFrameCommand(id), frame->CommandSnapshot()); }

    CMainFrame* frame = nullptr;
};

} // namespace

TEST(FrameMonogram, AFontFromTheGalleryReachesThePaneWithItsRememberedSize)
{
    MonogramFrame s("FrameMonogramFont");
    ASSERT_NE(s.frame, nullptr);
    EXPECT_FALSE(s.frame->isDockPaneVisible(s.Pane()));

    s.ChooseFont(4);
    EXPECT_EQ(s.Letter().GetFontIndex(), 6);
    EXPECT_EQ(s.Pane().GetLabelText(), u"Galant");
    EXPECT_EQ(s.frame->GetFontGalleryItem(), 4);
    EXPECT_TRUE(s.frame->isDockPaneVisible(s.Pane()));
    EXPECT_TRUE(s.ToolsShown());
    Settle();
    EXPECT_EQ(platform::Window::focusWindow(), s.Letter().handle());
    // Hidden with the focus inside, the pane gives it to the frame.
    s.frame->HideMonogramPane();
    Settle();
    EXPECT_FALSE(s.ToolsShown());
    EXPECT_EQ(platform::Window::focusWindow(), s.frame->handle());
    s.ChooseFont(4);

    s.ChooseSize(u"L");
    EXPECT_EQ(s.Letter().m_sizeIndex, 2);
    EXPECT_EQ(s.Letter().m_rememberedSize, 2);

    // Micro Gothic has one size, shown as "M", and its Size box is disabled; a size chosen
    // there is not remembered for the other fonts.
    s.ChooseFont(10);
    EXPECT_EQ(s.Letter().GetFontIndex(), 9);
    EXPECT_EQ(s.Element(ID_FONT_SIZE).comboText(), u"M");
    EXPECT_EQ(s.Letter().m_sizeIndex, 1);
    EXPECT_FALSE(s.State(ID_FONT_SIZE).enabled);
    s.ChooseSize(u"S");
    EXPECT_EQ(s.Letter().m_sizeIndex, 0);
    EXPECT_EQ(s.Letter().m_rememberedSize, 2);

    s.ChooseFont(0);
    EXPECT_EQ(s.Element(ID_FONT_SIZE).comboText(), u"L");
    EXPECT_EQ(s.Letter().m_sizeIndex, 2);
    EXPECT_TRUE(s.State(ID_FONT_SIZE).enabled);

    // No item chosen: nothing changes.
    s.ChooseFont(-1);
    EXPECT_EQ(s.Letter().GetFontIndex(), 0);
    EXPECT_EQ(s.frame->GetFontGalleryItem(), 0);

    // "Monogram" takes the gallery's item on the edit screen.
    s.frame->GetRibbon().GetFontGallery()->selectGalleryItem(5);
    s.Run(ID_INSERT_MONOGRAM);
    EXPECT_EQ(s.Letter().GetFontIndex(), 3);
    EXPECT_EQ(s.frame->GetFontGalleryItem(), 5);
}

TEST(FrameMonogram, LayoutAndSpaceSizeGoToTheLetterControl)
{
    MonogramFrame s("FrameMonogramLayout");
    ASSERT_NE(s.frame, nullptr);
    s.Run(ID_MONO_LAYOUT2);
    EXPECT_EQ(s.Letter().m_vertical, 1);
    EXPECT_TRUE(s.State(ID_MONO_LAYOUT2).radio);
    EXPECT_FALSE(s.State(ID_MONO_LAYOUT).radio);
    s.Run(ID_MONO_LAYOUT);
    EXPECT_EQ(s.Letter().m_vertical, 0);
    EXPECT_TRUE(s.State(ID_MONO_LAYOUT).radio);

    // Text that is not a number keeps the size and shows it again.
    const struct {
        const char16_t* typed;
        const char16_t* shown;
        int size;
    } cases[] = {
        {u"12", u"12", 12},
        {u"50", u"40", 40},
        {u"0", u"1", 1},
        {u"7", u"7", 7},
        {u"abc", u"7", 7},
        {u"", u"7", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << QString::fromUtf16(c.typed).toStdString());
        s.Element(ID_SPACE_SIZE).setEditText(c.typed);
        s.Run(ID_SPACE_SIZE);
        EXPECT_EQ(s.Element(ID_SPACE_SIZE).editText(), c.shown);
        EXPECT_EQ(s.Letter().m_spaceSize, c.size);
    }
}

// Border and Normal Sew set the pane's font and press its Keyboard button: the pattern palette
// opens, and after it the gallery's font comes back.
TEST(FrameMonogram, ThePatternFontsOpenThePaletteThenTheGalleryFontReturns)
{
    MonogramFrame s("FrameMonogramPatterns");
    ASSERT_NE(s.frame, nullptr);
    s.ChooseFont(2);
    for (const UINT id : {ID_FONT_BORDER, ID_FONT_NORMALSEW}) {
        SCOPED_TRACE(id);
        s.dialogs.queue(platform::DIALOG_CANCEL);
        s.Run(id);
        EXPECT_EQ(s.Letter().GetFontIndex(), id == ID_FONT_BORDER ? 11 : 12);
        EXPECT_EQ(s.Pane().GetLabelText(), id == ID_FONT_BORDER ? u"Border" : u"Normal Sew");
        Settle();
        EXPECT_EQ(s.dialogs.shown().back(), QStringLiteral("325"));
        EXPECT_EQ(s.Letter().GetFontIndex(), 2);
    }
    EXPECT_EQ(s.dialogs.shown().size(), 2u);
    EXPECT_EQ(s.dialogs.unscripted(), 0u);
}

// The pane's own letter control: Enter lands the lettering in the document, and the frame's
// answer empties that control.
TEST(FrameMonogram, LetteringTypedInThePaneLandsAndEmptiesIt)
{
    MonogramFrame s("FrameMonogramTyped", true);
    ASSERT_NE(s.frame, nullptr);
    s.Run(ID_INSERT_MONOGRAM);
    s.Letter().m_alwaysActive = true;
    letter_test::Type(s.Letter().handle(), u"AB");
    ASSERT_EQ(s.Letter().GetCount(), 2);
    letter_test::Press(s.Letter().handle(), platform::KEY_RETURN);
    Settle();
    EXPECT_EQ(s.Document().GetNodeList().GetCount(), 1);
    EXPECT_EQ(s.Letter().GetCount(), 0);
}

// The docking state is kept with the pane hidden, so that the next start does not show it.
TEST(FrameMonogram, TheDockingStateIsSavedWithThePaneHidden)
{
    MonogramFrame s("FrameMonogramDockState");
    ASSERT_NE(s.frame, nullptr);
    s.Run(ID_INSERT_MONOGRAM);
    ASSERT_TRUE(s.frame->isDockPaneVisible(s.Pane()));
    s.frame->DestroyWindow();
    const auto state = s.settings.bytes(u"software\\sorvel\\Tavelnor\\Workspace", u"DockState");
    ASSERT_TRUE(state);
    s.frame->showDockPane(s.Pane(), true);
    ASSERT_TRUE(s.frame->restoreDockState(*state));
    EXPECT_FALSE(s.frame->isDockPaneVisible(s.Pane()));
}
