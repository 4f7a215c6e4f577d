#pragma once
// A drawing surface on a printer (or a PDF file, when the printer is set up so): the printable
// page in the printer's own resolution. The print job starts with the first drawing and ends
// with end() or the surface.

#include "desktop/PainterSurface.h"

class QPrinter;

namespace platform {

class PrinterSurface final : public PainterSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;

    // Ends the page and starts the next; false when the printer refuses.
    bool newPage();
    // Ends the job; false when nothing could be printed.
    bool end();

protected:
    QPaintDevice* paintDevice() const override;

private:
    QPrinter& m_printer;
    bool m_ended = false;
};

} // namespace platform
