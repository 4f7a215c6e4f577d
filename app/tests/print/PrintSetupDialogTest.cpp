// The print set-up command scripted: what OK stores in the printout's settings, what Cancel
// keeps, and the preview rebuilt after a change.

#include "desktop/ApplicationPrinter.h"
#include "desktop/DialogRunner.h"
#include "desktop/PrintCommands.h"
#include "desktop/print/EmbPrint.h"
#include "print/PrintSetupDialog.h"
#include "testing/TestFolders.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

using D = CPrintSetupDialog;

// One printout, printer and dialog script per test. Queue must come before Run, since Run shows
// the dialog that the script answers.
struct tagSetUp {
    platform::ApplicationPrinter printer;
    CEmbPrint print;
    platform::ScriptedDialogs dialogs;
    std::vector<int> posted;

    tagSetUp()
    {
        // Printing is directed to a PDF in a fresh folder, so no real printer is involved.
        printer.setOutputFile(QString::fromStdString((testing_support::freshFolder("setup") / "out.pdf").string()));
    }

    // The user types a header, picks a template and leaves with the button.
    void Queue(int result, const QString& header, int templateButton)
    {
        // Captures by value because the script runs later, inside Run, when Queue's arguments are
        // gone.
        dialogs.queue(result, [=](QDialog& d) {
            auto& dialog = static_cast<D&>(d);
            dialog.control<QLineEdit>(D::IDC_HEADER)->setText(header);
            dialog.control<QRadioButton>(templateButton)->setChecked(true);
            // The button has to agree with the queued result; any result other than Accepted
            // presses Cancel.
            dialog.control<QPushButton>(result == QDialog::Accepted ? D::ID_OK : D::ID_CANCEL)->click();
        });
    }
    bool Run(bool previewOpen = false)
    {
        // Commands meant for the preview are collected in posted instead of being carried out.
        return RunPrintSetup(print, printer, previewOpen, [this](int command) { posted.push_back(command); });
    }
};

} // namespace

TEST(PrintSetup, CancelKeepsModeOptionsAndText)
{
    tagSetUp s;
    s.print.m_templateMode = CEmbPrint::TEMPLATE_COLOR;
    s.print.m_printGrid = false;
    s.print.m_headerText = u"Tote bag";
    s.Queue(QDialog::Rejected, "Cushion", D::IDC_OUTLINE_TEMPLATE);
    // Run with a preview open, so the empty list of commands below shows that Cancel leaves the
    // preview alone too.
    EXPECT_FALSE(s.Run(true));
    EXPECT_EQ(s.print.m_templateMode, CEmbPrint::TEMPLATE_COLOR);
    EXPECT_FALSE(s.print.m_printGrid);
    EXPECT_EQ(s.print.m_headerText, u"Tote bag");
    EXPECT_TRUE(s.posted.empty());
}

TEST(PrintSetup, OkStoresTheChoiceAndASecondRunShowsIt)
{
    tagSetUp s;
    // The script touches none of these three options, so finding them on afterwards shows that OK
    // itself stores them as true.
    s.print.m_printCenterMark = s.print.m_printCenterLines = s.print.m_printGrid = false;
    s.Queue(QDialog::Accepted, "Tote bag", D::IDC_COLOR_TEMPLATE);
    EXPECT_TRUE(s.Run());
    EXPECT_EQ(s.print.m_templateMode, CEmbPrint::TEMPLATE_COLOR);
    EXPECT_EQ(s.print.m_headerText, u"Tote bag");
    EXPECT_TRUE(s.print.m_printCenterMark && s.print.m_printCenterLines && s.print.m_printGrid);
    EXPECT_TRUE(s.posted.empty()); // no preview open

    // Only looks and changes nothing: the second dialog has to be filled from what the first OK
    // stored in print.
    s.dialogs.queue(QDialog::Rejected, [](QDialog& d) {
        auto& dialog = static_cast<D&>(d);
        EXPECT_EQ(dialog.control<QLineEdit>(D::IDC_HEADER)->text(), "Tote bag");
        EXPECT_TRUE(dialog.control<QRadioButton>(D::IDC_COLOR_TEMPLATE)->isChecked());
        EXPECT_FALSE(dialog.control<QRadioButton>(D::IDC_OUTLINE_TEMPLATE)->isChecked());
    });
    EXPECT_FALSE(s.Run());
    EXPECT_EQ(s.dialogs.shown().size(), 2u);
}

TEST(PrintSetup, AnEmptiedHeaderIsStoredEmpty)
{
    tagSetUp s;
    // Starts with text, so an empty result means that the empty field was stored and not passed
    // over.
    s.print.m_headerText = u"Tote bag";
    s.Queue(QDialog::Accepted, "", D::IDC_OUTLINE_TEMPLATE);
    EXPECT_TRUE(s.Run());
    EXPECT_TRUE(s.print.m_headerText.empty());
    EXPECT_EQ(s.print.m_templateMode, CEmbPrint::TEMPLATE_OUTLINE);
}

TEST(PrintSetup, OkWhilePreviewingClosesAndReopensThePreview)
{
    tagSetUp s;
    s.Queue(QDialog::Accepted, "", D::IDC_COLOR_TEMPLATE);
    EXPECT_TRUE(s.Run(true));
    // The close has to come first, so that the preview is opened anew with the changed settings.
    EXPECT_EQ(s.posted, (std::vector<int> {platform::ID_PREVIEW_CLOSE, platform::ID_FILE_PRINT_PREVIEW}));
}
