// The dialog's panel as the file dialog drives it: what each kind of file shows, clearing,
// folder changes, the Preview check box, scrolling and the refusal of long paths.

#include "dialog/PeekwellDialog.h"

#include "../golden/GoldenPath.h"
#include "PreviewFixtures.h"
#include "desktop/DialogRunner.h"
#include "desktop/MessageBoxes.h"
#include "desktop/ResourceScope.h"
#include "dialog/PreviewPanel.h"
#include "library/PeekwellStrings.h"
#include "preview/PreviewPlan.h"
#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>

namespace {

// The grey of a panel that shows nothing. Comparisons mask it with RGB_MASK, so alpha plays no
// part.
constexpr QRgb CLEARED = qRgb(0xDC, 0xDC, 0xDC);

// Gives each test its own files and a dialog whose slots it calls directly, without running the
// file dialog unless the test does so itself. The helpers read back what the panel shows.
class PeekwellDialogTest : public ::testing::Test {
protected:
    explicit PeekwellDialogTest(int previewMode = PREVIEW_MODE_ALL, BOOL metric = TRUE)
        : dialog(TRUE, u"", u"", u"Designs|*.svd;*.svp|", 0, metric, previewMode)
    {
        // While the box is off a selection shows nothing, so the tests start with it on.
        dialog.Panel().PreviewCheck().setChecked(true);
    }

    std::string Caption() const { return dialog.Panel().InformationGroup().title().toStdString(); }
    std::string Information() const { return dialog.Panel().InformationText().text().toStdString(); }
    // Whether every pixel of the bitmap, all three heights, is the cleared grey.
    bool Cleared() const
    {
        // The whole bitmap is scanned, not just the visible third, so that leftovers further down,
        // which scrolling could bring into view, are found too.
        const QImage& bitmap = dialog.PreviewBitmap();
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                if ((bitmap.pixel(x, y) & RGB_MASK) != (CLEARED & RGB_MASK))
                    return false;
        return true;
    }

    // Members are built in this order and destroyed in reverse, so the string table is current for
    // the dialog's whole life.
    const platform::ResourceScope resources {PeekwellStrings()};
    const std::filesystem::path folder = preview_fixtures::WriteFiles("PeekwellDialog");
    CPeekwellDialog dialog;
};

} // namespace

TEST_F(PeekwellDialogTest, EachKindOfFileShowsItsInformationAndDrawing)
{
    EXPECT_EQ(dialog.PreviewBitmap().size(), QSize(CPreviewPanel::AREA_WIDTH, 3 * CPreviewPanel::AREA_HEIGHT));

    dialog.fileSelected(folder / "rose.svd");
    EXPECT_EQ(Caption(), "Stitch Information");
    EXPECT_EQ(Information(), "Total Stitches\n4 stitches\n\nTotal Colors\n2 colors\n\nSize of Design\n10.0 x 20.0 mm\n\n");
    EXPECT_FALSE(Cleared());

    dialog.fileSelected(folder / "sheet.eld");
    EXPECT_EQ(Caption(), "Layout Information");
    EXPECT_EQ(Information(), "\nLayout Mode\n\nSheet Size 2100 x 2970\n\n2 designs\n\n");
    // The 2 x 1 sheet fills the visible area, red then blue.
    const QImage& bitmap = dialog.PreviewBitmap();
    // Samples are taken 10 pixels in from opposite corners, away from the edges of the drawing and
    // from the border between the two colours.
    EXPECT_EQ(bitmap.pixel(10, 10) & RGB_MASK, qRgb(255, 0, 0) & RGB_MASK);
    EXPECT_EQ(bitmap.pixel(CPreviewPanel::AREA_WIDTH - 10, CPreviewPanel::AREA_HEIGHT - 10) & RGB_MASK,
        qRgb(0, 0, 255) & RGB_MASK);

    dialog.fileSelected(folder / "zigzag.stx");
    EXPECT_EQ(Caption(), "Information");
    EXPECT_EQ(Information(), "Total Stitches\n6 stitches\n\nStitch Width(Auto)\n9.0 mm\n\nStitch Length(Auto)\n2.5 mm\n\n");
    const QScrollBar& bar = dialog.Panel().ScrollBar();
    EXPECT_FALSE(bar.isHidden());
    // Three heights of bitmap less the one in view leave two to scroll.
    EXPECT_EQ(bar.maximum(), 2 * CPreviewPanel::AREA_HEIGHT);

    // A clf clears the panel and shows nothing; so does a file of no known kind.
    for (const char* name : {"plan.clf", "notes.txt", "missing.svd"}) {
        SCOPED_TRACE(name);
        // The stitch pattern goes first so that there is text, a drawing and a scroll bar to
        // clear; on an empty panel the checks below would pass without any clearing.
        dialog.fileSelected(folder / "zigzag.stx");
        dialog.fileSelected(folder / name);
        EXPECT_EQ(Caption(), "Information");
        EXPECT_EQ(Information(), "");
        EXPECT_TRUE(Cleared());
        EXPECT_TRUE(bar.isHidden());
    }
}

TEST_F(PeekwellDialogTest, ClearingPutsTheScrollBarBackToTheTop)
{
    dialog.fileSelected(folder / "zigzag.stx");
    QScrollBar& bar = dialog.Panel().ScrollBar();
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar.value(), 1);
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A single step moves one row and a page step ten, so 0 + 1 + 10 = 11.
    EXPECT_EQ(bar.value(), 11);
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(bar.value(), 2 * CPreviewPanel::AREA_HEIGHT);
    // The area shows the rows from the bar's position on.
    const QImage shown = dialog.Panel().Area().grab().toImage();
    // Both images are converted to one format, so only the pixels can make them differ.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
        dialog.PreviewBitmap().copy(0, bar.value(), CPreviewPanel::AREA_WIDTH, CPreviewPanel::AREA_HEIGHT)
            .convertToFormat(QImage::Format_RGB32));

    dialog.fileSelected(folder / "rose.svd");
    // Without the reset, the next drawing would start at the old position with its top rows out of
    // view.
    EXPECT_EQ(bar.value(), 0);
    EXPECT_TRUE(bar.isHidden());
}

TEST_F(PeekwellDialogTest, FolderChangesAndThePreviewCheckBoxClearOrShow)
{
    // This first report makes the folder known, so that the second one below counts as no change.
    dialog.folderChanged(folder);
    dialog.fileSelected(folder / "rose.svd");
    dialog.folderChanged(folder); // the same folder: the preview stays
    EXPECT_EQ(Caption(), "Stitch Information");
    dialog.folderChanged(folder.parent_path());
    EXPECT_EQ(Caption(), "Information");
    EXPECT_TRUE(Cleared());

    dialog.fileSelected(folder / "rose.svd");
    QCheckBox& check = dialog.Panel().PreviewCheck();
    check.click(); // off
    EXPECT_TRUE(Cleared());
    EXPECT_EQ(Information(), "");
    dialog.fileSelected(folder / "sheet.eld"); // nothing while off
    EXPECT_EQ(Information(), "");
    // The selection made while the box was off is remembered: sheet.eld appears now, not rose.svd,
    // which was shown last.
    check.click(); // on: the selected file
    EXPECT_EQ(Caption(), "Layout Information");
}

TEST_F(PeekwellDialogTest, AMultipleDesignShowsNothingInTheEditorsMode)
{
    // In mode 3 a design of mark 3 gets DesignText::None, and PlanDesignPreview then leaves out
    // the drawing as well.
    dialog.fileSelected(folder / "mark3.svp");
    EXPECT_EQ(Information(), "");
    EXPECT_TRUE(Cleared());
}

namespace {

// The same fixture in mode 1, with metric FALSE so that sizes come out in inches.
class PeekwellMultipleModeTest : public PeekwellDialogTest {
protected:
    PeekwellMultipleModeTest()
        : PeekwellDialogTest(PREVIEW_MODE_MULTIPLE, FALSE)
    {
    }
};

} // namespace

TEST_F(PeekwellMultipleModeTest, AMultipleDesignShowsItsPropertiesAndLayoutsShowNothing)
{
    dialog.fileSelected(folder / "mark3.svp");
    EXPECT_EQ(Caption(), "Multiple Design Property");
    // An editing width of 7.87 inch is 200 mm / 25.4. The actual size agrees with the copies times
    // the single size: 2 x 3.94 = 7.88 and 3 x 3.94 = 11.82.
    EXPECT_EQ(Information(), "Editing Size\n7.87 x 11.81 inch\n\nActual Size\n7.88 x 11.82 inch : 2 x 3\n\n"
                             "Single Editing Size\n3.94 x 3.94 inch\n\n");
    EXPECT_FALSE(Cleared());
    dialog.fileSelected(folder / "rose.svd"); // not a multiple design
    // Mode 1 has a text only for designs of mark 3.
    EXPECT_EQ(Information(), "");
    dialog.fileSelected(folder / "sheet.eld");
    // PreviewsLayouts holds for mode 3 alone.
    EXPECT_EQ(Information(), "");
}

TEST_F(PeekwellDialogTest, GoldenPanelsOfADesignAndALayout)
{
    const struct {
        const char* file;
        const char* golden;
    } cases[] = {{"rose.svd", "panel_design.png"}, {"sheet.eld", "panel_layout.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dialog.fileSelected(folder / c.file);
        const QImage shown = dialog.Panel().Area().grab().toImage();
        // An empty string means that the images match; otherwise the returned text appears in the
        // failure message.
        EXPECT_EQ(golden_image::CompareWithGolden(shown, preview_golden::Path(c.golden)), "");
    }
}

TEST_F(PeekwellDialogTest, RunsInTheFileDialogAndRefusesPathsThatDoNotFit)
{
    platform::ScriptedDialogs dialogs;
    platform::ScriptedMessageBoxes boxes;
    // Beyond the buffer: 300 units.
    const std::filesystem::path deep = folder / std::string(150, 'd');
    std::filesystem::create_directories(deep);
    // The 5 stands for the separator and ".svd", which brings the path to exactly 300. The length
    // is split between folder and file because a single name is commonly limited to 255 bytes.
    const std::filesystem::path tooLong = deep / (std::string(300 - deep.string().size() - 5, 'n') + ".svd");
    ASSERT_EQ(tooLong.u16string().size(), 300u);
    // A readable design is put there, so the refusal can come only from the length of its path.
    testing_support::writeBytes(tooLong, testing_support::readBytes(folder / "rose.svd"));
    std::string shownCaption;
    // Queued steps run inside DoModal, one for each time the dialog is shown. This one accepts the
    // path that is too long.
    dialogs.queue(QDialog::Accepted, [&](QDialog& d) {
        auto& files = dynamic_cast<QFileDialog&>(d);
        // The panel sits in the dialog and hears its selections.
        EXPECT_EQ(files.findChild<QWidget*>("PreviewPanel"), &dialog.widget());
        // The signal is sent by hand, as if the user had moved to the file. The caption is read at
        // once, before the selection below can change it.
        emit files.currentChanged(QString::fromStdString((folder / "rose.svd").string()));
        shownCaption = Caption();
        files.selectFile(QString::fromStdString(tooLong.string()));
    });
    // The second showing, after the refusal, picks a path that fits and so ends DoModal.
    dialogs.queue(QDialog::Accepted, [&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(QString::fromStdString((folder / "rose.svd").string()));
    });
    dialog.m_previewAtStart = TRUE;
    EXPECT_EQ(dialog.DoModal(), PEEKWELL_RESULT_OK);
    EXPECT_EQ(shownCaption, "Stitch Information");
    EXPECT_EQ(dialog.GetPathName(), folder / "rose.svd");
    EXPECT_EQ(dialogs.shown().size(), 2u); // the dialog stayed open after the refusal
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The refusal is recognised by its string id, so the check does not depend on the wording or
    // the language.
    EXPECT_EQ(boxes.shown()[0].stringId, UINT(PEEKWELL_TEXT_PATH_TOO_LONG));
    // The panel was handed back.
    EXPECT_EQ(dialog.widget().parent(), nullptr);

    // The same object runs again, which needs the panel to have been released by the first run.
    dialogs.queue(QDialog::Rejected);
    EXPECT_EQ(dialog.DoModal(), PEEKWELL_RESULT_CANCEL);
}
