/*
 * Wraps one QPrinter that prints either on the system's default printer or into a PDF file, and
 * keeps a single shared instance of the wrapper. The constructor makes the first choice and
 * setOutputFile can switch to PDF later. The queries read the format, name and size back from the
 * QPrinter, so no second copy of that state has to be kept in step.
 */
#include "desktop/ApplicationPrinter.h"

#include "system/SurfaceMapping.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace platform {

ApplicationPrinter::ApplicationPrinter()
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (system.isNull()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
        m_printer->setPageOrientation(QPageLayout::Portrait);
        return;
    }
    m_printer->setPrinterName(system.printerName());
    if (!system.defaultPageSize().isValid())
        m_printer->setPageSize(QPageSize(QPageSize::A4));
}

ApplicationPrinter::~ApplicationPrinter() = default;

QString ApplicationPrinter::name() const { return isPdf() ? QString() : m_printer->printerName(); }

bool ApplicationPrinter::isPdf() const { return m_printer->outputFormat() == QPrinter::PdfFormat; }

QString ApplicationPrinter::outputFile() const { return m_printer->outputFileName(); }

void ApplicationPrinter::setOutputFile(const QString& path)
{
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(path);
}

Size ApplicationPrinter::pageSize() const
{
    // The lower bound of 1 keeps the divisions below from dividing by zero. At 600 dpi a width of
    // 4800 dots is 8 inches, which comes out as 2032 units of 0.1 mm.
    const int dpi = std::clamp(m_printer->resolution(), 1, MAX_DPI);
    return {mulDivRound(m_printer->width(), METRIC_UNITS_PER_INCH, dpi),
        mulDivRound(m_printer->height(), METRIC_UNITS_PER_INCH, dpi)};
}

namespace {

std::unique_ptr<ApplicationPrinter> g_printer;

} // namespace

ApplicationPrinter& applicationPrinter()
{
    if (!g_printer) {
        // Qt runs the post routine while the application object is destroyed. If another
        // application object follows, the empty pointer leads here again, and the new printer gets
        // its own routine.
        g_printer = std::make_unique<ApplicationPrinter>();
        // The printer goes with the application object that it was made under.
        qAddPostRoutine([] { g_printer.reset(); });
    }
    return *g_printer;
}

} // namespace platform
