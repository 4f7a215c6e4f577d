#pragma once
// The printer the application prints on, shared by printing, the page-count estimate and the
// print set-up: the system's default printer, else a PDF file; A4 portrait when nothing else is
// known. Its name, paper, source and orientation are the printer's own settings.

#include "desktop/ScrollModel.h"

#include <QString>

#include <memory>

class QPrinter;

namespace platform {

class ApplicationPrinter {
public:
    ApplicationPrinter();
    ~ApplicationPrinter();
    ApplicationPrinter(const ApplicationPrinter&) = delete;
    ApplicationPrinter& operator=(const ApplicationPrinter&) = delete;

    QPrinter& printer() { return *m_printer; }
    const QPrinter& printer() const { return *m_printer; }

    // The system printer's name; empty for the PDF printer.
    QString name() const;
    bool isPdf() const;
    // The file the PDF printer writes; empty until one is named.
    QString outputFile() const;
    // Prints into this PDF file from now on.
    void setOutputFile(const QString& path);
    // The printable area in 0.1 mm.
    Size pageSize() const;

private:
    std::unique_ptr<QPrinter> m_printer;
};

// The one of the application, made on first use (after the application object).
ApplicationPrinter& applicationPrinter();

} // namespace platform
