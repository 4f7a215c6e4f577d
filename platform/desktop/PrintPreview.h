#pragma once
// The print preview: Qt's preview of the pages in place of the view, with its own bar (next and
// previous page, one or two pages, zoom); its print and close commands are the frame's. Each
// rendering runs begin, the pages and end on the preview's printer with the preview flag;
// closing runs the view's end-of-preview hook.

#include "desktop/PrintJob.h"

#include <functional>
#include <memory>

class QPrintPreviewWidget;
class QWidget;

namespace platform {

class PrintPreview {
public:
    // Runs the preparation; the preview is open unless that cancelled.
    PrintPreview(PrintHooks& hooks, ApplicationPrinter& printer, QWidget* parent = nullptr);
    // Closes it when still open.
    ~PrintPreview();
    PrintPreview(const PrintPreview&) = delete;
    PrintPreview& operator=(const PrintPreview&) = delete;

    bool isOpen() const { return m_open; }
    // The preview and its bar, for the frame's central area.
    QWidget& widget() { return *m_widget; }
    QPrintPreviewWidget& preview() { return *m_preview; }
    // Renders the pages again (after the settings changed).
    void update();
    int pageCount() const;

    // Close (ID_PREVIEW_CLOSE): the end-of-preview hook, then onClosed.
    void close();
    // Print (ID_PREVIEW_PRINT): closes the preview, then prints as Print does.
    bool print();

    // Told when the preview has closed, so that the frame shows the view again. It may be told
    // from the preview's own bar: the preview is deleted later, not from here.
    std::function<void()> onClosed;

private:
    void render(QPrinter& printer);

    PrintHooks& m_hooks;
    ApplicationPrinter& m_printer;
    PrintInfo m_prepared;
    bool m_open = false;
    std::unique_ptr<QWidget> m_widget;
    QPrintPreviewWidget* m_preview = nullptr; // owned by the widget
};

} // namespace platform
