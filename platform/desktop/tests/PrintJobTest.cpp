// The print sequence on a PDF printer offscreen, pages counted in the file.

#include "desktop/ApplicationPrinter.h"
#include "desktop/DialogRunner.h"
#include "desktop/PrintJob.h"
#include "desktop/PrintPreview.h"
#include "desktop/PrinterSurface.h"
#include "testing/PdfPages.h"
#include "testing/TestFolders.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace platform;

namespace {

// A view that prints a numbered line on each of its pages.
class FakeView final : public PrintHooks {
public:
    // Both page counts and both answers are set by a test before it prints. With the defaults, a
    // run prepares and prints 3 pages.
    int pages = 3;
    bool prepares = true;
    bool begins = true;
    int pagesAfterBegin = 0; // 0 keeps the prepared count

    // Logs before it answers, so a refused preparation still leaves "prepare" in the log. The page
    // count travels back to the caller in info.maxPage.
    bool preparePrinting(PrintInfo& info) override
    {
        log.push_back("prepare");
        info.maxPage = pages;
        return prepares;
    }
    // Runs after the preparation and may still change the page count: with pages = 3 and
    // pagesAfterBegin = 4, info.maxPage goes from 3 to 4. The log entry tells a preview from a
    // real print by info.preview.
    bool beginPrinting(PrinterSurface& dc, PrintInfo& info) override
    {
        log.push_back(info.preview ? "begin preview" : "begin");
        EXPECT_GT(dc.width(), 0);
        if (pagesAfterBegin > 0)
            info.maxPage = pagesAfterBegin;
        return begins;
    }
    void printPage(PrinterSurface& dc, const PrintInfo& info) override
    {
        log.push_back("page " + std::to_string(info.currentPage));
        // Each page must be offered the whole surface as its drawing area.
        EXPECT_EQ(info.drawRect, (RECT {0, 0, dc.width(), dc.height()}));
        dc.setMappingMode(MappingMode::Metric);
        dc.moveTo({100, -100});
        // The line grows with the page number, so the pages differ: it ends at x = 200 on page 1
        // and at x = 400 on page 3.
        dc.lineTo({100 + 100 * info.currentPage, -100});
    }
    void endPrinting(PrinterSurface&, const PrintInfo&) override { log.push_back("end"); }
    void endPrintPreview() override { log.push_back("end preview"); }

    // The hooks append here in the order they are called. A test that runs twice on one view
    // clears it in between when it compares the second run alone.
    std::vector<std::string> log;
};

QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// The application printer as a test uses it: into a PDF file of its own folder.
std::filesystem::path PrintIntoFolder(ApplicationPrinter& printer, const char* folder)
{
    // Each test passes a folder name of its own, so a page count or a check for a missing file
    // can't pick up another test's output.
    const auto file = testing_support::freshFolder(folder) / "out.pdf";
    printer.setOutputFile(Q(file));
    return file;
}

} // namespace

TEST(ApplicationPrinter, IsAnA4PortraitPdfPrinterWithoutASystemPrinter)
{
    ApplicationPrinter printer;
    // The checks below hold for the PDF fallback; a real printer brings its own paper, resolution
    // and margins.
    if (!printer.isPdf())
        GTEST_SKIP() << "this machine has a printer";
    EXPECT_TRUE(printer.name().isEmpty());
    EXPECT_EQ(printer.printer().pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(printer.printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer.printer().resolution(), 1200);
    // The printable area in 0.1 mm: A4 less the printer's margins.
    const Size size = printer.pageSize();
    // An inch is 254 tenths of a millimetre and 1200 dots here, so 9600 dots would give 9600 * 254
    // / 1200 = 2032, inside the 1800 to 2100 expected below.
    EXPECT_EQ(size.cx, mulDivRound(printer.printer().width(), 254, 1200));
    EXPECT_EQ(size.cy, mulDivRound(printer.printer().height(), 254, 1200));
    EXPECT_LE(size.cx, 2100);
    EXPECT_GT(size.cx, 1800);
    EXPECT_GT(size.cy, size.cx);
}

TEST(PrintJob, QuickPrintWritesEveryPageIntoThePdf)
{
    ApplicationPrinter printer;
    const auto file = PrintIntoFolder(printer, "quick");
    FakeView view;
    view.pagesAfterBegin = 4; // begin settles the count
    // The last page has to be read after beginPrinting: a count kept from the preparation would
    // stop at page 3.
    EXPECT_TRUE(quickPrint(view, printer));
    EXPECT_EQ(view.log, (std::vector<std::string> {"prepare", "begin", "page 1", "page 2", "page 3", "page 4", "end"}));
    EXPECT_EQ(testing_support::pdfPageCount(file), 4);
}

TEST(PrintJob, ACancelledPreparationOrBeginPrintsNothing)
{
    ApplicationPrinter printer;
    const auto file = PrintIntoFolder(printer, "cancelled");
    FakeView view;
    view.prepares = false;
    EXPECT_FALSE(quickPrint(view, printer));
    EXPECT_EQ(view.log, (std::vector<std::string> {"prepare"}));
    // Resets the flags and empties the log, so the second run is compared on its own.
    view = {};
    view.begins = false; // a canvas that could not be rendered: no blank pages
    EXPECT_FALSE(quickPrint(view, printer));
    // A refused begin is still paired with endPrinting, so a view can release there what it set
    // up. A refused preparation gets neither call.
    EXPECT_EQ(view.log, (std::vector<std::string> {"prepare", "begin", "end"}));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(PrintJob, QuickPrintAsksForThePdfFileItLacks)
{
    ApplicationPrinter printer;
    // Without an output path quickPrint has to ask for one before it can print.
    printer.setOutputFile({});
    ASSERT_TRUE(printer.isPdf());
    const auto file = testing_support::freshFolder("asked") / "asked.pdf";
    ScriptedDialogs dialogs;
    // Answers must be queued before the call that opens the dialog, because the dialog runs inside
    // that call.
    dialogs.queue(QDialog::Rejected);
    FakeView view;
    EXPECT_FALSE(quickPrint(view, printer));
    dialogs.queue(QDialog::Accepted, [&](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(Q(file)); });
    EXPECT_TRUE(quickPrint(view, printer));
    // Asked twice, since the rejected first dialog left the printer without a file.
    EXPECT_EQ(dialogs.shown(), (std::vector<QString> {"PrintToFile", "PrintToFile"}));
    EXPECT_EQ(testing_support::pdfPageCount(file), 3);
}

TEST(PrintJob, PrintOffersPagesOneToTheLastAndPrintsTheChosenRange)
{
    ApplicationPrinter printer;
    const auto file = PrintIntoFolder(printer, "dialog");
    ScriptedDialogs dialogs;
    FakeView view;
    view.pages = 5;
    dialogs.queue(QDialog::Rejected);
    EXPECT_FALSE(printWithDialog(view, printer));
    // The dialog comes between preparation and begin: it needs the page count for its limits, and
    // rejecting it must leave begin and end uncalled.
    EXPECT_EQ(view.log, (std::vector<std::string> {"prepare"}));

    view.log.clear();
    // The script runs on the open dialog. The cast relies on the next dialog shown being the print
    // dialog.
    dialogs.queue(QDialog::Accepted, [](QDialog& d) {
        auto& print = static_cast<QPrintDialog&>(d);
        EXPECT_EQ(print.minPage(), 1);
        EXPECT_EQ(print.maxPage(), 5);
        print.setPrintRange(QAbstractPrintDialog::PageRange);
        // Both ends are included, so 2 to 3 prints two pages, and they keep their own numbers in
        // the log.
        print.setFromTo(2, 3);
    });
    EXPECT_TRUE(printWithDialog(view, printer));
    EXPECT_EQ(view.log, (std::vector<std::string> {"prepare", "begin", "page 2", "page 3", "end"}));
    EXPECT_EQ(testing_support::pdfPageCount(file), 2);
    // Every dialog that opened had an answer waiting.
    EXPECT_EQ(dialogs.unscripted(), 0u);
}

TEST(PrintPreview, RendersTheSamePagesAndRunsTheEndHookOnClose)
{
    ApplicationPrinter printer;
    const auto file = PrintIntoFolder(printer, "preview");
    FakeView view;
    // The preparation runs during construction, so isOpen() can be asked at once.
    PrintPreview preview(view, printer);
    ASSERT_TRUE(preview.isOpen());
    int closed = 0;
    preview.onClosed = [&] { ++closed; };
    preview.widget().resize(600, 800);
    preview.widget().show();
    preview.update();
    // Delivers the pending show and paint events, so the widget has drawn before the log is read.
    QApplication::processEvents();
    EXPECT_EQ(preview.pageCount(), 3);
    // One rendering logs six entries: prepare, begin preview, three pages and end. Page 3 is
    // therefore at index 4. More entries are allowed, as the widget may render again.
    ASSERT_GE(view.log.size(), 6u);
    EXPECT_EQ(view.log[0], "prepare");
    EXPECT_EQ(view.log[1], "begin preview");
    EXPECT_EQ(view.log[4], "page 3");
    EXPECT_EQ(view.log.back(), "end");
    EXPECT_FALSE(std::filesystem::exists(file)); // a preview prints nothing

    // The preview's own bar pages through it.
    const auto press = [&](const char* text) {
        // Actions are found by their text. A text that matches no action triggers nothing, and the
        // page checks below then fail.
        for (QAction* action : preview.widget().findChild<QToolBar*>()->actions()) {
            if (action->text() == QLatin1String(text))
                action->trigger();
        }
    };
    press("Next Page");
    press("Next Page");
    EXPECT_EQ(preview.preview().currentPage(), 3);
    press("Previous Page");
    EXPECT_EQ(preview.preview().currentPage(), 2);
    press("Two Pages");
    EXPECT_EQ(preview.preview().viewMode(), QPrintPreviewWidget::FacingPagesView);

    preview.close();
    // A second close must do nothing: onClosed counts one call and "end preview" stays the last
    // entry.
    preview.close();
    EXPECT_EQ(view.log.back(), "end preview");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(preview.isOpen());
}

TEST(PrintPreview, PrintClosesThePreviewThenPrintsThroughTheDialog)
{
    ApplicationPrinter printer;
    const auto file = PrintIntoFolder(printer, "preview-print");
    FakeView view;
    PrintPreview preview(view, printer);
    ScriptedDialogs dialogs;
    dialogs.queue(QDialog::Accepted);
    // Drops what the construction logged, so front() is the first hook that print() itself causes.
    view.log.clear();
    EXPECT_TRUE(preview.print());
    EXPECT_FALSE(preview.isOpen());
    EXPECT_EQ(view.log.front(), "end preview");
    EXPECT_EQ(dialogs.shown(), std::vector<QString> {"Print"});
    EXPECT_EQ(testing_support::pdfPageCount(file), 3);
}

TEST(PrintPreview, ACancelledPreparationOpensNoPreview)
{
    ApplicationPrinter printer;
    FakeView view;
    view.prepares = false;
    PrintPreview preview(view, printer);
    EXPECT_FALSE(preview.isOpen());
    // Closing a preview that never opened must not call endPrintPreview, as no preview began.
    preview.close();
    EXPECT_EQ(view.log, (std::vector<std::string> {"prepare"}));
}
