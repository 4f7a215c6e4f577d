// The print set-up dialog scripted on a PDF application printer.

#include "desktop/ApplicationPrinter.h"
#include "desktop/DialogRunner.h"
#include "desktop/PrintSetupDialog.h"
#include "testing/TestFolders.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace platform;

namespace {

using D = PrintSetupDialog;

// Picks the paper by the page size id kept as item data, not by its text. An id the list lacks
// makes findData return -1, which leaves nothing selected.
void ChoosePaper(D& dialog, QPageSize::PageSizeId id)
{
    QComboBox* paper = dialog.control<QComboBox>(D::ID_PAPER);
    paper->setCurrentIndex(paper->findData(int(id)));
}

// A PDF printer at A4 portrait, whatever the machine has.
QString PdfA4(ApplicationPrinter& printer)
{
    const QString file = QString::fromStdString((testing_support::freshFolder("setup") / "setup.pdf").string());
    printer.setOutputFile(file);
    printer.printer().setPageSize(QPageSize(QPageSize::A4));
    printer.printer().setPageOrientation(QPageLayout::Portrait);
    // The path is returned so that a test can compare it with the one the dialog displays.
    return file;
}

} // namespace

TEST(PrintSetupDialog, ShowsThePrinterAndStoresTheChoiceOnlyOnOk)
{
    ApplicationPrinter printer;
    const QString file = PdfA4(printer);
    ScriptedDialogs dialogs;
    // Used by both runs below. It first expects A4 portrait, so the second run would fail here if
    // the cancelled first one had stored A5 or landscape.
    const auto choose = [&](QDialog& d) {
        auto& dialog = static_cast<D&>(d);
        EXPECT_EQ(dialog.control<QComboBox>(D::ID_PRINTER)->currentText(), "PDF file");
        EXPECT_EQ(dialog.control<QLabel>(D::ID_TYPE)->text(), "PDF file");
        EXPECT_EQ(dialog.control<QLabel>(D::ID_WHERE)->text(), file);
        EXPECT_EQ(dialog.control<QComboBox>(D::ID_PAPER)->currentData().toInt(), int(QPageSize::A4));
        EXPECT_TRUE(dialog.control<QRadioButton>(D::ID_PORTRAIT)->isChecked());
        ChoosePaper(dialog, QPageSize::A5);
        // Taken after the paper change and before the orientation change, so a difference between
        // the two pictures comes from the orientation alone.
        const QImage upright = dialog.control<QLabel>(1084)->pixmap().toImage();
        dialog.control<QRadioButton>(D::ID_LANDSCAPE)->setChecked(true);
        EXPECT_FALSE(upright.isNull());
        EXPECT_NE(dialog.control<QLabel>(1084)->pixmap().toImage(), upright); // the sheet turns
    };
    {
        // The script runs inside dialog.run() and leaves through the dialog's own Cancel button,
        // so the button's handler is tested as well.
        dialogs.queue(QDialog::Rejected, [&](QDialog& d) {
            choose(d);
            static_cast<D&>(d).control<QPushButton>(D::ID_CANCEL)->click();
        });
        D dialog(printer);
        EXPECT_EQ(dialog.run(), QDialog::Rejected);
        EXPECT_EQ(printer.printer().pageLayout().pageSize().id(), QPageSize::A4);
        EXPECT_EQ(printer.printer().pageLayout().orientation(), QPageLayout::Portrait);
    }
    {
        dialogs.queue(QDialog::Accepted, [&](QDialog& d) {
            choose(d);
            static_cast<D&>(d).control<QPushButton>(D::ID_OK)->click();
        });
        D dialog(printer);
        EXPECT_EQ(dialog.run(), QDialog::Accepted);
        EXPECT_EQ(printer.printer().pageLayout().pageSize().id(), QPageSize::A5);
        EXPECT_EQ(printer.printer().pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_TRUE(printer.isPdf());
        // A5 is 148 by 210 mm, so on its side the width is near 2100 and the height near 1480
        // tenths of a millimetre, less the margins.
        EXPECT_GT(printer.pageSize().cx, printer.pageSize().cy); // landscape
    }
    EXPECT_EQ(dialogs.shown(), (std::vector<QString> {"PrintSetup", "PrintSetup"}));
}

TEST(PrintSetupDialog, PropertiesShowWhatThePageSetUpChoseWithoutStoringIt)
{
    ApplicationPrinter printer;
    PdfA4(printer);
    ScriptedDialogs dialogs;
    // The outer dialog is rejected at the end, so whatever the nested page set-up chose must show
    // in its controls and still not reach the application printer.
    dialogs.queue(QDialog::Rejected, [&](QDialog& d) {
        auto& dialog = static_cast<D&>(d);
        // Queued from inside the running script, because the Properties click below opens a second
        // dialog while the first is still open.
        dialogs.queue(QDialog::Accepted, [](QDialog& setup) {
            // The choice is handed back through the printer the page set-up dialog works on.
            QPrinter* chosen = static_cast<QPageSetupDialog&>(setup).printer();
            chosen->setPageSize(QPageSize(QPageSize::Letter));
            chosen->setPageOrientation(QPageLayout::Landscape);
        });
        // The click returns once the nested dialog has ended, so the controls can be read straight
        // after it.
        dialog.control<QPushButton>(D::ID_PROPERTIES)->click();
        EXPECT_EQ(dialog.control<QComboBox>(D::ID_PAPER)->currentData().toInt(), int(QPageSize::Letter));
        EXPECT_TRUE(dialog.control<QRadioButton>(D::ID_LANDSCAPE)->isChecked());
    });
    D dialog(printer);
    dialog.run();
    EXPECT_EQ(dialogs.shown(), (std::vector<QString> {"PrintSetup", "PageSetup"}));
    EXPECT_EQ(printer.printer().pageLayout().pageSize().id(), QPageSize::A4);
}
