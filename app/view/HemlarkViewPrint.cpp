// The edit view's printing: the print sequence's steps over the flattened designs, its three
// commands and the print preview.

#include "view/HemlarkView.h"

#include "desktop/ApplicationPrinter.h"
#include "desktop/PrintCommands.h"
#include "desktop/PrintPreview.h"
#include "desktop/PrinterSurface.h"
#include "desktop/print/EmbPrint.h"
#include "document/HemlarkDoc.h"
#include "document/HemlarkFrame.h"
#include "model/edit/EmbCtrl.h"
#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbData.h"

#include <QMetaObject>
#include <QWidget>

#include <vector>

namespace {

// Logical units of the metric mapping mode, which OnPrint sets before it draws the caption.
constexpr int CAPTION_X = 70;
constexpr int CAPTION_Y = -70;

} // namespace

void CHemlarkView::AddPrintCommands()
{
    // The document's update (onUpdate) hides the command table's by that name.
    using platform::CommandTarget;
    // Asked anew at each update of a command, so printing is enabled as soon as the document holds
    // a design and disabled when the last one goes.
    const auto hasNode = [this](platform::CommandState& state) { state.enabled = Nodes().GetCount() > 0; };
    onCommand(platform::ID_FILE_PRINT, [this] { platform::printWithDialog(*this, platform::applicationPrinter()); });
    onCommand(platform::ID_FILE_PRINT_DIRECT, [this] { platform::quickPrint(*this, platform::applicationPrinter()); });
    onCommand(platform::ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    CommandTarget::onUpdate(platform::ID_FILE_PRINT, hasNode);
    CommandTarget::onUpdate(platform::ID_FILE_PRINT_DIRECT, hasNode);
    CommandTarget::onUpdate(platform::ID_FILE_PRINT_PREVIEW, hasNode);
}

bool CHemlarkView::preparePrinting(platform::PrintInfo& info)
{
    const platform::Size page = platform::applicationPrinter().pageSize();
    // A first count, from the rectangle around the designs and the printer's page size;
    // OnBeginPrinting replaces it with the real tiling's.
    info.maxPage = g_EmbPrint.GetPageCount(page.cx, page.cy, Nodes().GetNodesRect(false));
    return true;
}

bool CHemlarkView::beginPrinting(platform::PrinterSurface& dc, platform::PrintInfo& info)
{
    return OnBeginPrinting(dc, info);
}

bool CHemlarkView::OnBeginPrinting(const platform::Surface& dc, platform::PrintInfo& info)
{
    CEmbCtrl& nodes = Nodes();
    // This may move designs, so it comes before they are gathered and flattened.
    nodes.KeepInsideLimit();
    // Borrowed pointers: the nodes stay owned by the control, and the list lasts for this call.
    std::vector<const CEmbNode*> placed;
    for (const auto& node : nodes.GetNodes())
        placed.push_back(node.get());
    CEmbData design;
    // Without a canvas the pages would print blank: the job stops here.
    if (!CEmbConvert().Convert(design, placed) || !g_EmbPrint.BeginPrinting(&design, dc, info.preview))
        return false;
    // Rows and columns are read after BeginPrinting has succeeded. A tiling of 3 columns and 2
    // rows makes 6 pages.
    info.maxPage = g_EmbPrint.GetPageColumns() * g_EmbPrint.GetPageRows();
    return true;
}

void CHemlarkView::printPage(platform::PrinterSurface& dc, const platform::PrintInfo& info) { OnPrint(dc, info); }

void CHemlarkView::OnPrint(platform::Surface& dc, const platform::PrintInfo& info)
{
    // The mode is set before toLogical, whose result depends on it.
    dc.setMappingMode(platform::MappingMode::Metric);
    const RECT page = dc.toLogical(info.drawRect);
    g_EmbPrint.DrawPage(dc, info.currentPage, page);
    // The header text is shared through g_EmbPrint. The title stands in for it during DrawCaption
    // and is cleared again before DrawHeader, so DrawHeader and the next page find the text empty,
    // as it was.
    const bool titled = g_EmbPrint.m_headerText.empty();
    if (titled)
        g_EmbPrint.m_headerText = GetDocument().title();
    g_EmbPrint.DrawCaption(dc, CAPTION_X, CAPTION_Y);
    if (titled)
        g_EmbPrint.m_headerText.clear();
    g_EmbPrint.DrawHeader(dc, info.currentPage, page);
}

void CHemlarkView::endPrinting(platform::PrinterSurface&, const platform::PrintInfo&) { g_EmbPrint.EndPrinting(); }

void CHemlarkView::OnFilePrintPreview()
{
    if (m_preview)
        return;
    if (CHemlarkFrame* frame = Frame())
        frame->HideMonogramPane();
    // Held in a local until it is known to be open: a preview that fails to open is deleted on
    // return, and m_preview stays null so the command can be tried again.
    auto preview = std::make_unique<platform::PrintPreview>(*this, platform::applicationPrinter());
    if (!preview->isOpen())
        return;
    m_preview = std::move(preview);
    if (CHemlarkFrame* frame = Frame())
        frame->ShowPrintPreview(m_preview.get());
}

void CHemlarkView::endPrintPreview()
{
    // Told from inside the preview's close: it is deleted once that call has returned.
    m_closedPreviews.push_back(std::move(m_preview));
    // Qt drops the queued call if the widget is destroyed first. m_preview is already null by now,
    // so a new preview can be opened before the old one is deleted.
    QMetaObject::invokeMethod(&widget(), [this] { m_closedPreviews.clear(); }, Qt::QueuedConnection);
    if (CHemlarkFrame* frame = Frame())
        frame->ShowPrintPreview(nullptr);
}

void CHemlarkView::ClosePrintPreview()
{
    // Closing leads to endPrintPreview, which empties m_preview; don't use the pointer after this
    // call.
    if (m_preview)
        m_preview->close();
}

bool CHemlarkView::PrintFromPreview()
{
    // False without a preview, and otherwise what the preview's print returns.
    return m_preview && m_preview->print();
}
