// The "Colors" dialog on a node: charts offered, clicks recolour at once, Cancel restores.

#include "ColorDialogFixture.h"

#include "AppMessages.h"
#include "colors/ColorChangeDialog.h"
#include "colors/CustomColorDialog.h"
#include "testing/BuiltDataFiles.h"
#include "desktop/DialogRunner.h"
#include "edit/EditFixture.h"
#include "lettering/EmbCompDataFixture.h"
#include "model/lettering/EmbCompData.h"
#include "stitch/StitchFixture.h"
#include "system/MessageWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace color_dialog_test;

namespace {

std::unique_ptr<CEmbData> TwoBlocks()
{
    // The colour word splits the stitches into two blocks of two moves each, which the dialog
    // shows as two layer rows. The stitches are filled in and validated before the node is placed
    // at (100, 50).
    auto data = std::make_unique<CEmbData>();
    stitch_fixture::Fill(*data, {MakeMove(30, 0), MakeMove(0, 30), stitch_fixture::COLOR, MakeMove(5, 5), MakeMove(-40, 0),
        stitch_fixture::END}, 2);
    EXPECT_TRUE(data->Validate());
    data->SetPosExact(100, 50);
    return data;
}

// A key pressed in the colour list: the dialog's rule first, then the list's own keys.
void Press(CColorListCtrl& list, Qt::Key key)
{
    // sendEvent handles the key before it returns, so the event can live on the stack and the
    // callers can check the result at once.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&list.widget(), &event);
}

std::vector<std::u16string> ComboTexts(QComboBox& combo)
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < combo.count(); ++i)
        texts.push_back(combo.itemText(i).toStdU16String());
    return texts;
}

// Reads the rows in the order they are shown, so a sort is visible in the result.
std::vector<std::u16string> Column(CColorListCtrl& list, int column)
{
    std::vector<std::u16string> texts;
    for (int row = 0; row < list.model().rowCount(); ++row)
        texts.push_back(list.model().subText(row, column));
    return texts;
}

// A dialog opened on the node, whose clicks reach the document.
struct OpenDialog {
    explicit OpenDialog(CEmbNode* node)
    {
        // The node must be set before OnInitDialog, which fills the layer rows from it. The dialog
        // is never run; the tests call its handlers directly.
        dialog.SetNode(node);
        // The callback keeps a pointer to this object, so an OpenDialog must stay where it was
        // built and not be copied or moved.
        dialog.SetActiveView([this] { ++redraws; });
        EXPECT_TRUE(dialog.OnInitDialog());
    }
    // SelectOnly just marks the row; it is OnChartClick that gives its colour to the selected
    // layers.
    void Click(int row)
    {
        dialog.ColorList().SelectOnly(row);
        dialog.OnChartClick();
    }
    CColorChangeDialog dialog;
    int redraws = 0;
};

} // namespace

TEST(ColorChangeDialog, OffersTheChartsOfDataFilesAndOpensOnThePolyester)
{
    ColorDialogSetup s("colors-charts");
    // The combo shows titles and not file names, and a file whose maker is not recognised is left
    // out. The upper-case extension of the second file does not keep it from being found.
    WriteChart("Sorvel Polyester.tch", POLYESTER_CHART);
    WriteChart("kingstar.TCH", "1,,Red,,255,0,0,11\n");
    WriteChart("Unknown maker.tch", "1,,Red,,255,0,0,11\n");
    auto node = TwoBlocks();
    OpenDialog d(node.get());

    EXPECT_EQ(ComboTexts(d.dialog.ChartCombo()),
        (std::vector<std::u16string> {u"SORVEL Polyester", u"FUJIX KING STAR Polyester", u"Custom Color"}));
    EXPECT_EQ(d.dialog.ChartCombo().currentIndex(), 0);
    // The custom entry is known by its item data, because its index moves with the number of
    // charts: 2 here, 1 with a single chart, 0 with none.
    EXPECT_EQ(d.dialog.ChartCombo().itemData(2).toInt(), CColorChangeDialog::CUSTOM_ENTRY);
    EXPECT_FALSE(d.dialog.IsCustomMode());
    EXPECT_EQ(Column(d.dialog.ColorList(), 1), (std::vector<std::u16string> {u"  1", u"  2", u"  3"}));
    EXPECT_EQ(Column(d.dialog.ColorList(), 2), (std::vector<std::u16string> {u"Yellow", u"Black", u"White"}));
    EXPECT_EQ(d.dialog.LayerList().model().rowCount(), 2);
    EXPECT_EQ(d.dialog.LayerList().model().columnTitle(0), u"Thumbnail   Information");
    // The first layer is selected on opening, so a click on a colour has a target without further
    // selection.
    EXPECT_EQ(d.dialog.LayerList().model().selectedRows(), std::vector<int> {0});
}

TEST(ColorChangeDialog, OpensOnTheChartOfTheBuiltDataFiles)
{
    ColorDialogSetup s("colors-built-charts");
    // Starts from the current paths and replaces only the data folder. This has to happen before
    // the dialog opens, since the charts are read then.
    platform::Paths paths = platform::processPaths();
    paths.dataFiles = testing_support::builtDataFiles();
    platform::setProcessPaths(paths);
    auto node = TwoBlocks();
    OpenDialog d(node.get());
    EXPECT_EQ(ComboTexts(d.dialog.ChartCombo()), (std::vector<std::u16string> {u"SORVEL Polyester", u"Custom Color"}));
    EXPECT_EQ(d.dialog.ChartCombo().currentIndex(), 0);
    // The number of colours in the chart that is built with the program; adding or removing a line
    // there changes it.
    EXPECT_EQ(d.dialog.ColorList().model().rowCount(), 78);
}

TEST(ColorChangeDialog, WithoutChartsOnlyCustomColorIsOffered)
{
    ColorDialogSetup s("colors-no-charts");
    // The user's colours are written before the dialog opens, because with no chart it starts in
    // custom mode and lists them right away.
    WriteUserColors(2);
    auto node = TwoBlocks();
    OpenDialog d(node.get());
    EXPECT_EQ(ComboTexts(d.dialog.ChartCombo()), (std::vector<std::u16string> {u"Custom Color"}));
    EXPECT_TRUE(d.dialog.IsCustomMode());
    // isVisibleTo asks whether the button would show if the dialog did; isVisible would be false
    // for a dialog that is not on screen.
    EXPECT_TRUE(d.dialog.Control<QPushButton>(CColorChangeDialog::IDC_EDIT)->isVisibleTo(&d.dialog));
    EXPECT_EQ(Column(d.dialog.ColorList(), 2), (std::vector<std::u16string> {u"Mine 0", u"Mine 1"}));
}

TEST(ColorChangeDialog, HeaderClicksSortAscendingThenDescending)
{
    ColorDialogSetup s("colors-sort");
    WriteChart("Sorvel Polyester.tch", POLYESTER_CHART);
    auto node = TwoBlocks();
    OpenDialog d(node.get());
    CColorListCtrl& list = d.dialog.ColorList();
    // One direction is shared by all columns and flips on each click. The clicks on 3, 3, 2, 0, 2,
    // 1 therefore run ascending, descending, ascending, descending without a sort, ascending,
    // descending.
    d.dialog.OnChartColumnClick(3);
    EXPECT_EQ(Column(list, 3), (std::vector<std::u16string> {u"001", u"002", u"204"}));
    d.dialog.OnChartColumnClick(3);
    EXPECT_EQ(Column(list, 3), (std::vector<std::u16string> {u"204", u"002", u"001"}));
    d.dialog.OnChartColumnClick(2);
    EXPECT_EQ(Column(list, 2), (std::vector<std::u16string> {u"Black", u"White", u"Yellow"}));
    // Column 0 only toggles the direction: the next click on column 2 sorts ascending again.
    d.dialog.OnChartColumnClick(0);
    EXPECT_EQ(Column(list, 2), (std::vector<std::u16string> {u"Black", u"White", u"Yellow"}));
    d.dialog.OnChartColumnClick(2);
    EXPECT_EQ(Column(list, 2), (std::vector<std::u16string> {u"Black", u"White", u"Yellow"}));
    d.dialog.OnChartColumnClick(1);
    // Column 1 is clicked for the first time, yet it sorts descending, because this is the sixth
    // flip of the shared direction.
    EXPECT_EQ(Column(list, 1), (std::vector<std::u16string> {u"  3", u"  2", u"  1"}));
}

TEST(ColorChangeDialog, AClickRecoloursTheNodeAtOnceAndCancelRestoresIt)
{
    ColorDialogSetup s("colors-click");
    WriteChart("Sorvel Polyester.tch", POLYESTER_CHART);
    auto node = TwoBlocks();
    node->SetAngle(45);
    // A copy of the layers, because a click changes those of the node in place.
    const std::vector<CLayerInfo> before(node->Layers().begin(), node->Layers().end());
    OpenDialog d(node.get());

    // Row 0 is selected on opening, so it is cleared first to leave the second block as the only
    // target.
    d.dialog.LayerList().setSelected(0, false);
    d.dialog.LayerList().setSelected(1, true);
    d.Click(0);
    EXPECT_EQ(d.redraws, 1);
    EXPECT_TRUE(node->Layers()[1].m_custom);
    // Row 0 of the chart is Yellow, whose value is 255, 255, 23.
    EXPECT_EQ(node->Layers()[1].GetColor(FALSE), RGB(255, 255, 23));
    EXPECT_EQ(node->Layers()[1].m_paletteIndex, 3); // the maker's own line: its palette row
    // Recolouring may not shift where the block starts in the stitches.
    EXPECT_EQ(node->Layers()[1].m_firstWord, before[1].m_firstWord);
    EXPECT_EQ(d.dialog.LayerList().GetItem(1)->m_texts[3], u" Yellow");
    // The selection survives the update of the row, so a further click would reach the same block.
    EXPECT_TRUE(d.dialog.LayerList().model().isSelected(1));

    // Cancel comes first: after it, ApplyColors writes the colours the node had on opening, not
    // the yellow just given to it.
    d.dialog.OnCancel();
    d.dialog.ApplyColors(node.get());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(node->Layers()[i].m_custom, before[i].m_custom);
        EXPECT_EQ(node->Layers()[i].m_paletteIndex, before[i].m_paletteIndex);
        EXPECT_EQ(node->Layers()[i].m_customThread, before[i].m_customThread);
    }
}

TEST(ColorChangeDialog, UpAndDownApplyTheNeighbourAndMoveTheMark)
{
    ColorDialogSetup s("colors-keys");
    WriteChart("Sorvel Polyester.tch", POLYESTER_CHART);
    auto node = TwoBlocks();
    OpenDialog d(node.get());
    CColorListCtrl& list = d.dialog.ColorList();
    // Puts the mark on row 1, Black, which is where the keys start from.
    d.Click(1);
    ASSERT_EQ(node->Layers()[0].GetColor(FALSE), RGB(0, 0, 0));

    Press(list, Qt::Key_Down);
    EXPECT_EQ(node->Layers()[0].GetColor(FALSE), RGB(255, 255, 255));
    EXPECT_EQ(list.SelectionMark(), 2);
    // The selection moves along with the mark, so the row left behind is no longer selected.
    EXPECT_EQ(list.model().selectedRows(), std::vector<int> {2});
    // At the last item Down applies the marked item itself.
    Press(list, Qt::Key_Down);
    // Down does not wrap round. The two presses of Up that follow go from row 2 over row 1 to row
    // 0, which is Yellow again.
    EXPECT_EQ(list.SelectionMark(), 2);
    Press(list, Qt::Key_Up);
    Press(list, Qt::Key_Up);
    EXPECT_EQ(node->Layers()[0].GetColor(FALSE), RGB(255, 255, 23));
    EXPECT_EQ(list.SelectionMark(), 0);
}

TEST(ColorChangeDialog, LetteringKeepsItsColourAfterCancelAndARegeneration)
{
    ColorDialogSetup s("colors-lettering");
    WriteChart("Sorvel Polyester.tch", POLYESTER_CHART);
    auto text = comp_data_test::ExpandedText(2);
    ASSERT_TRUE(text);
    text->m_paletteIndex = 5;
    text->SetScale(110);
    // Read after the palette index and the scale are set, so it is the colour that has to come
    // back at the end.
    const COLORREF colour = text->Layers()[0].GetColor(FALSE);
    OpenDialog d(text.get());
    d.Click(0);
    // The click replaces index 5 with the marker for a custom colour, so the dialog has to
    // remember the 5 itself to be able to restore it.
    EXPECT_EQ(text->m_paletteIndex, LETTERING_PALETTE_CUSTOM);
    d.dialog.OnCancel();
    d.dialog.ApplyColors(text.get());
    // A new scale builds the lettering again. If Cancel had put back only the layer's colour and
    // not the palette index, the colour would be lost at this point.
    text->SetScale(130);
    EXPECT_EQ(text->m_paletteIndex, 5);
    EXPECT_EQ(text->Layers()[0].GetColor(FALSE), colour);
}

TEST(ColorChangeDialog, AGroupOpensEmptyAndCancelChangesNothing)
{
    ColorDialogSetup s("colors-group");
    WriteChart("Sorvel Polyester.tch", POLYESTER_CHART);
    std::vector<std::unique_ptr<CEmbNode>> children;
    // Added with push_back because a unique_ptr cannot be copied out of an initializer list.
    children.push_back(TwoBlocks());
    auto group = edit_fixture::GroupOf(std::move(children));
    // OpenDialog is not used here, as it expects OnInitDialog to succeed, and for a group it
    // returns false and fills neither list.
    CColorChangeDialog dialog;
    dialog.SetNode(group.get());
    EXPECT_FALSE(dialog.OnInitDialog());
    EXPECT_EQ(dialog.LayerList().model().rowCount(), 0);
    EXPECT_EQ(dialog.ChartCombo().count(), 0);
    dialog.OnCancel();
    CEmbData* child = group->Children()[0]->AsData();
    // Read after Cancel and before ApplyColors: with nothing loaded, the dialog has no colours to
    // write, and the child must keep its index.
    const int palette = child->Layers()[0].m_paletteIndex;
    dialog.ApplyColors(child);
    EXPECT_EQ(child->Layers()[0].m_paletteIndex, palette);
}

TEST(ColorChangeDialog, CustomColourEditsReachTheOpenDialog)
{
    ColorDialogSetup s("colors-edit");
    WriteChart("Sorvel Polyester.tch", POLYESTER_CHART);
    WriteUserColors(1);
    auto node = TwoBlocks();
    OpenDialog d(node.get());
    // With one chart the custom entry is at index 1. The index is set in code and the handler is
    // then called by hand, as it would be after a user's choice.
    d.dialog.ChartCombo().setCurrentIndex(1);
    d.dialog.OnChartSelected();
    ASSERT_TRUE(d.dialog.IsCustomMode());
    ASSERT_EQ(d.dialog.ColorList().model().rowCount(), 1);
    EXPECT_EQ(d.dialog.ColorList().model().columnCount(), 3);

    WriteUserColors(3);
    // Writing the file is one step and the notice is another; after the notice the open dialog has
    // the new colours, going from one row to three.
    platform::sendMessage(d.dialog.NotifyHandle(), {WM_CUSTOM_COLORS_CHANGED, 0, 2});
    EXPECT_EQ(d.dialog.ColorList().model().rowCount(), 3);

    // "Edit": a colour added in the editor is in the open dialog's list at once.
    platform::ScriptedDialogs dialogs;
    int shownInEditor = 0;
    // The script is queued before the button is clicked, because the click opens the editor. The
    // row count is taken inside the callback, while the editor is still open, and even though the
    // editor ends as rejected.
    dialogs.queue(QDialog::Rejected, [&](QDialog& editor) {
        static_cast<CCustomColorDialog&>(editor).OnAdd();
        shownInEditor = d.dialog.ColorList().model().rowCount();
    });
    d.dialog.Control<QPushButton>(CColorChangeDialog::IDC_EDIT)->click();
    // Three colours from the file and the one just added.
    EXPECT_EQ(shownInEditor, 4);

    // A custom colour given to a block is shown as the user's own, without a number.
    d.Click(2);
    EXPECT_EQ(d.dialog.LayerList().GetItem(0)->m_texts[1], u" Custom Color");
    EXPECT_EQ(d.dialog.LayerList().GetItem(0)->m_texts[2], u"");
    EXPECT_EQ(node->Layers()[0].m_customThread.makerId, 0);
    EXPECT_EQ(node->Layers()[0].m_customThread.number, 0);

    // Back to a chart: "Edit" hidden, the list its full height again.
    const int customHeight = d.dialog.ColorList().widget().height();
    // Index 0 is the chart again. The height above was read in custom mode, before this switch, so
    // the two modes can be compared.
    d.dialog.ChartCombo().setCurrentIndex(0);
    d.dialog.OnChartSelected();
    EXPECT_FALSE(d.dialog.IsCustomMode());
    // In custom mode the list gives up EDIT_BUTTON_ROOM of its height to the button, and gets
    // exactly that much back.
    EXPECT_EQ(d.dialog.ColorList().widget().height(), customHeight + CColorChangeDialog::EDIT_BUTTON_ROOM);
}
