// The edit view's print preview in the frame: shown in the view's place with the ribbon's
// preview category, and the print set-up command.

#include "frame/MainFrame.h"

#include "AppMessages.h"
#include "desktop/DocumentTemplate.h"
#include "desktop/print/EmbPrint.h"
#include "desktop/ApplicationPrinter.h"
#include "desktop/PrintPreview.h"
#include "print/PrintSetupDialog.h"
#include "view/HemlarkView.h"

#include <QWidget>

// Swaps the edit view and the print preview inside the frame: a preview is laid over the frame's
// whole area while the edit view is hidden and no view is active, and a null preview reverses
// this. Ribbon and frame are laid out anew after either, and onSize keeps the preview filling the
// frame.
void CMainFrame::ShowPrintPreview(platform::PrintPreview* preview)
{
    // A replaced preview is only detached from the frame, not deleted.
    if (m_preview && m_preview != preview)
        m_preview->widget().setParent(nullptr);
    m_preview = preview;
    if (preview) {
        QWidget& shown = preview->widget();
        shown.setParent(&widget());
        shown.setGeometry(widget().rect());
        shown.show();
        m_template.setActiveView(nullptr);
        m_editView->show(false);
    } else {
        m_editView->show(true);
        m_template.setActiveView(m_editView.get());
    }
    m_ribbon.setPrintPreview(preview != nullptr);
    m_ribbon.recalcLayout();
    recalcLayout();
}

void CMainFrame::onSize(int width, int height)
{
    FrameWindow::onSize(width, height);
    if (m_preview)
        m_preview->widget().setGeometry(widget().rect());
}

void CMainFrame::OnPrintSetup()
{
    RunPrintSetup(g_EmbPrint, platform::applicationPrinter(), m_editView->GetPrintPreview() != nullptr,
        [this](int command) { PostFrameCommand(UINT(command)); });
}
