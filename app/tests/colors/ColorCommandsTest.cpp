// The frame's colour commands on a document.

#include "ColorDialogFixture.h"
#include "document/DocumentFixtures.h"

#include "colors/ColorChangeDialog.h"
#include "colors/ColorCommands.h"
#include "colors/ColoringDialog.h"
#include "desktop/DialogRunner.h"
#include "edit/EditFixture.h"
#include "model/undo/Record.h"
#include "resources/StringIds.h"

#include <QColorDialog>

#include <gtest/gtest.h>

using namespace color_dialog_test;

namespace {

// The document takes the node over, and the caller keeps a plain pointer to look at its blocks
// later. Palette index 5 is the known starting value that the cancel test expects to find again.
CEmbNode* AddSelected(document_test::DocumentSetup& s, int x)
{
    auto node = edit_fixture::Square(30, x, 0);
    node->Layers()[0].m_paletteIndex = 5;
    // Taken before the move, which leaves the unique_ptr empty.
    CEmbNode* added = node.get();
    s.document.AddNode(std::move(node));
    added->SetSelected(true);
    return added;
}

// Clicks the first chart colour for the first block, then closes with the result.
void ClickFirstColour(QDialog& d)
{
    // The cast is unchecked, so this may be queued only for a run that opens a CColorChangeDialog.
    auto& dialog = static_cast<CColorChangeDialog&>(d);
    dialog.ColorList().SelectOnly(0);
    dialog.OnChartClick();
}

} // namespace

TEST(ColorCommands, ColorsOkRecordsTheStepAndMarksTheDocumentModified)
{
    ScopedAppPaths paths("color-command-ok");
    document_test::DocumentSetup s("color-command-ok-doc");
    WriteChart("Sorvel Polyester.tch", POLYESTER_CHART);
    CEmbNode* node = AddSelected(s, 0);
    // Cleared after the node is added, so that a modified flag seen later comes from the command;
    // the records are counted here for the same reason.
    s.document.setModified(false);
    const int records = s.document.GetRecords().GetCount();
    platform::ScriptedDialogs dialogs;
    // Queued before the command runs, because the dialog is opened and answered inside that one
    // call.
    dialogs.queue(QDialog::Accepted, ClickFirstColour);
    int redraws = 0;
    EXPECT_TRUE(RunColorChangeCommand(s.document, 0, [&] { ++redraws; }, [&] { return s.app.CreateTavelnorFolder(); }));
    EXPECT_EQ(redraws, 1);
    // The colour of the chart's first line, thread 204; threads 2 and 1 come after it, so the
    // first colour is not the one with the lowest number.
    EXPECT_EQ(node->AsData()->Layers()[0].GetColor(FALSE), RGB(255, 255, 23));
    EXPECT_EQ(s.document.GetRecords().GetCount(), records + 1);
    EXPECT_TRUE(s.document.isModified());
    EXPECT_EQ(s.document.GetUpdateHint(), UPDATE_HINT_REBUILD);
}

TEST(ColorCommands, ColorsCancelPutsTheColoursBack)
{
    ScopedAppPaths paths("color-command-cancel");
    document_test::DocumentSetup s("color-command-cancel-doc");
    WriteChart("Sorvel Polyester.tch", POLYESTER_CHART);
    CEmbNode* node = AddSelected(s, 0);
    s.document.setModified(false);
    const int records = s.document.GetRecords().GetCount();
    platform::ScriptedDialogs dialogs;
    dialogs.queue(QDialog::Rejected, [](QDialog& d) {
        // The click recolours the node first, so the reject that follows has something to undo.
        ClickFirstColour(d);
        static_cast<CColorChangeDialog&>(d).reject();
    });
    EXPECT_FALSE(RunColorChangeCommand(s.document, 0, [] {}, {}));
    EXPECT_FALSE(node->AsData()->Layers()[0].m_custom);
    EXPECT_EQ(node->AsData()->Layers()[0].m_paletteIndex, 5);
    EXPECT_EQ(s.document.GetRecords().GetCount(), records);
    EXPECT_FALSE(s.document.isModified());
}

TEST(ColorCommands, ColorsWithSeveralSelectedNodesSaysWhyNot)
{
    document_test::DocumentSetup s("color-command-several");
    CEmbNode* first = AddSelected(s, -100);
    AddSelected(s, 100);
    first->SetSelected(true); // adding a node selects it alone
    platform::ScriptedDialogs dialogs;
    // Nothing is queued in the scripted dialogs: the command has to stop at the message box before
    // it opens one.
    EXPECT_FALSE(RunColorChangeCommand(s.document, 0, [] {}, {}));
    ASSERT_EQ(s.boxes.shown().size(), 1u);
    EXPECT_EQ(s.boxes.shown()[0].stringId, IDS_MULTIPLE_COLOR_CHANGE);
    EXPECT_EQ(s.boxes.shown()[0].caption, u"Confirm");
    EXPECT_EQ(s.boxes.shown()[0].icon, platform::MessageIcon::Information);
    EXPECT_TRUE(dialogs.shown().empty());
}

// An empty result covers both Cancel and an OK that leaves the colour as it was, so a returned
// value means a real change.
TEST(ColorCommands, BackgroundColourOnlyWhenOkGivesAnotherOne)
{
    platform::ScriptedDialogs dialogs;
    dialogs.queue(QDialog::Accepted,
        [](QDialog& d) { static_cast<CColoringDialog&>(d).Pages()->setCurrentColor(QColor(1, 2, 3)); });
    EXPECT_EQ(ChooseBackgroundColor(RGB(9, 9, 9)), std::optional<COLORREF>(RGB(1, 2, 3)));
    // No step changes the pages here, so OK returns with the starting 9,9,9 and no colour comes
    // back.
    dialogs.queue(QDialog::Accepted);
    EXPECT_EQ(ChooseBackgroundColor(RGB(9, 9, 9)), std::nullopt);
    dialogs.queue(QDialog::Rejected,
        [](QDialog& d) { static_cast<CColoringDialog&>(d).Pages()->setCurrentColor(QColor(1, 2, 3)); });
    EXPECT_EQ(ChooseBackgroundColor(RGB(9, 9, 9)), std::nullopt);
}
