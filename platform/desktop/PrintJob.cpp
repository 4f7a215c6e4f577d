/*
 * Runs a view's print hooks against a printer. Both entry points let the view prepare first, get a
 * file name for a PDF printer that lacks one, and end in printPages, which owns the drawing
 * surface for the whole job. One PrintInfo passes through all the steps, so the last page set in
 * preparePrinting or changed in beginPrinting bounds what is printed.
 */
#include "desktop/PrintJob.h"

#include "desktop/ApplicationPrinter.h"
#include "desktop/DialogRunner.h"
#include "desktop/PrinterSurface.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {

// The PDF file for a printer that has none yet; false when the user cancels.
bool NamePdfFile(ApplicationPrinter& printer)
{
    if (!printer.isPdf() || !printer.outputFile().isEmpty())
        return true;
    QFileDialog dialog;
    dialog.setObjectName(QStringLiteral("PrintToFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    printer.setOutputFile(dialog.selectedFiles().front());
    return !printer.outputFile().isEmpty();
}

} // namespace

bool printPages(PrintHooks& hooks, QPrinter& printer, PrintInfo& info, int fromPage, int toPage)
{
    PrinterSurface dc(printer);
    if (!hooks.beginPrinting(dc, info)) {
        hooks.endPrinting(dc, info);
        return false;
    }
    // Read only after beginPrinting, which may have changed maxPage. With maxPage 5, a request for
    // 3 to 9 prints 3, 4 and 5, and one up to INT32_MAX stops at 5.
    const int last = std::min(toPage, info.maxPage);
    bool printed = false;
    for (int page = std::max(fromPage, info.minPage); page <= last; ++page) {
        // A page is started only between two pages; doing it before the first or after the last
        // would add a blank sheet.
        if (printed && !dc.newPage())
            break;
        info.currentPage = page;
        info.drawRect = {0, 0, dc.width(), dc.height()};
        hooks.printPage(dc, info);
        printed = true;
    }
    hooks.endPrinting(dc, info);
    // end() stands first so that the surface is closed even when no page was printed.
    return dc.end() && printed;
}

bool printWithDialog(PrintHooks& hooks, ApplicationPrinter& printer)
{
    PrintInfo info;
    if (!hooks.preparePrinting(info))
        return false;
    QPrintDialog dialog(&printer.printer());
    dialog.setObjectName(QStringLiteral("Print"));
    // Keeps the range valid for the dialog when the view reports a last page below the first: 1
    // and 0 become 1 to 1.
    dialog.setMinMax(info.minPage, std::max(info.minPage, info.maxPage));
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (runDialog(dialog) != QDialog::Accepted || !NamePdfFile(printer))
        return false;
    // All pages run to the last page that begin settles on.
    int from = info.minPage;
    int to = INT32_MAX;
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        from = dialog.fromPage();
        to = dialog.toPage();
    }
    return printPages(hooks, printer.printer(), info, from, to);
}

bool quickPrint(PrintHooks& hooks, ApplicationPrinter& printer)
{
    PrintInfo info;
    if (!hooks.preparePrinting(info) || !NamePdfFile(printer))
        return false;
    return printPages(hooks, printer.printer(), info, info.minPage, INT32_MAX);
}

} // namespace platform
