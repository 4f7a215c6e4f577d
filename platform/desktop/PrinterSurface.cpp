/*
 * Lends a QPrinter to the painter surface as its device. Page size and resolution are read once,
 * at construction, so the printer has to be set up before.
 */
#include "desktop/PrinterSurface.h"

#include <QPrinter>

namespace platform {

namespace {

Resolution ResolutionOf(const QPrinter& printer)
{
    const int dpi = printer.resolution();
    return {dpi, dpi};
}

} // namespace

PrinterSurface::PrinterSurface(QPrinter& printer)
    : PainterSurface(printer.width(), printer.height(), ResolutionOf(printer))
    , m_printer(printer)
{
}

// Ended here because the base destructor can no longer reach this class's paintDevice.
PrinterSurface::~PrinterSurface() { end(); }

bool PrinterSurface::newPage()
{
    return painter() && m_printer.newPage();
}

bool PrinterSurface::end()
{
    if (m_ended)
        return false;
    // A surface never drawn on starts no job at its end.
    const bool printed = isPainting();
    endPainting();
    // From here on paintDevice is null, so later drawing cannot open a second job.
    m_ended = true;
    return printed;
}

QPaintDevice* PrinterSurface::paintDevice() const { return m_ended ? nullptr : &m_printer; }

} // namespace platform
