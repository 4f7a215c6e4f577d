#pragma once
// The print sequence of a view: prepare (the last page), begin on the printer, each page, end.
// Three ways in: Print (the print dialog first), Quick Print (the application printer as it
// is) and the print preview (PrintPreview.h), which runs begin, pages and end for each rendering.

#include "system/types.h"

class QPrinter;

namespace platform {

class ApplicationPrinter;
class PrinterSurface;

struct PrintInfo {
    int minPage = 1;
    int maxPage = 1; // the last page
    bool preview = false;
    int currentPage = 0; // from 1, while a page prints
    RECT drawRect; // the printable page, device pixels
};

// What a view does at each step of the sequence.
class PrintHooks {
public:
    virtual ~PrintHooks() = default;
    // Before any dialog: sets the last page; false cancels.
    virtual bool preparePrinting(PrintInfo& info) = 0;
    // On the chosen printer; may change the last page. False cancels the job before any page.
    virtual bool beginPrinting(PrinterSurface& dc, PrintInfo& info) = 0;
    virtual void printPage(PrinterSurface& dc, const PrintInfo& info) = 0;
    // After the last page, or after a cancelled begin.
    virtual void endPrinting(PrinterSurface& dc, const PrintInfo& info) = 0;
    // When the preview closes.
    virtual void endPrintPreview() {}
};

// Print: the print dialog (through the dialog runner) for pages 1 to the last, then the job.
// False when cancelled or nothing printed.
bool printWithDialog(PrintHooks& hooks, ApplicationPrinter& printer);
// Quick Print: no print dialog; a PDF printer without a file asks for one with the file dialog.
bool quickPrint(PrintHooks& hooks, ApplicationPrinter& printer);
// One rendering on the printer: begin, the pages from..to within the last page, end. False when
// begin cancelled or nothing was printed.
bool printPages(PrintHooks& hooks, QPrinter& printer, PrintInfo& info, int fromPage, int toPage);

} // namespace platform
