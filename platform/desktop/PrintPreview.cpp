/*
 * Shows a view's pages in a Qt preview widget under a toolbar. The widget asks for its pages
 * through paintRequested, and render answers by running the print sequence on the QPrinter it is
 * given. m_open holds the state: it is set when the view agrees to prepare, and once close()
 * clears it, render and update do nothing.
 */
#include "desktop/PrintPreview.h"

#include "desktop/ApplicationPrinter.h"

#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdint>

namespace platform {

PrintPreview::PrintPreview(PrintHooks& hooks, ApplicationPrinter& printer, QWidget* parent)
    : m_hooks(hooks)
    , m_printer(printer)
    , m_widget(std::make_unique<QWidget>(parent))
{
    m_widget->setObjectName(QStringLiteral("PrintPreview"));
    auto* layout = new QVBoxLayout(m_widget.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(m_widget.get());
    m_preview = new QPrintPreviewWidget(&printer.printer(), m_widget.get());
    layout->addWidget(bar);
    layout->addWidget(m_preview);

    QPrintPreviewWidget* preview = m_preview;
    bar->addAction(QStringLiteral("Next Page"), preview, [preview] { preview->setCurrentPage(preview->currentPage() + 1); });
    bar->addAction(QStringLiteral("Previous Page"), preview, [preview] { preview->setCurrentPage(preview->currentPage() - 1); });
    bar->addAction(QStringLiteral("One Page"), preview, &QPrintPreviewWidget::setSinglePageViewMode);
    bar->addAction(QStringLiteral("Two Pages"), preview, &QPrintPreviewWidget::setFacingPagesViewMode);
    bar->addAction(QStringLiteral("Zoom In"), preview, [preview] { preview->zoomIn(); });
    bar->addAction(QStringLiteral("Zoom Out"), preview, [preview] { preview->zoomOut(); });

    QObject::connect(m_preview, &QPrintPreviewWidget::paintRequested, m_preview, [this](QPrinter* p) { render(*p); });
    m_prepared.preview = true;
    // When the view refuses, m_open stays false, so close() will call neither endPrintPreview nor
    // onClosed.
    m_open = hooks.preparePrinting(m_prepared);
}

// Closes a preview that is still open, so the view's endPrintPreview and onClosed also run on
// plain deletion.
PrintPreview::~PrintPreview() { close(); }

void PrintPreview::render(QPrinter& printer)
{
    if (!m_open)
        return;
    // A copy, because beginPrinting may change the last page; each rendering starts again from the
    // prepared values.
    PrintInfo info = m_prepared;
    printPages(m_hooks, printer, info, info.minPage, INT32_MAX);
}

void PrintPreview::update()
{
    if (m_open)
        m_preview->updatePreview();
}

int PrintPreview::pageCount() const { return m_preview->pageCount(); }

void PrintPreview::close()
{
    if (!m_open)
        return;
    // Cleared before the calls below, so that a close() made from within them, or from the
    // destructor, returns at once.
    m_open = false;
    m_widget->hide();
    m_hooks.endPrintPreview();
    if (onClosed)
        onClosed();
}

bool PrintPreview::print()
{
    // Closing may hand the preview back to the frame to be deleted.
    PrintHooks& hooks = m_hooks;
    ApplicationPrinter& printer = m_printer;
    close();
    return printWithDialog(hooks, printer);
}

} // namespace platform
