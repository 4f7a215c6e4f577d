// The main frame's select screen: "Design" enters it, its paging and display commands act on the
// design-select view's browser, "Exit" goes back to the edit screen.

#include "frame/MainFrame.h"

#include "AppCommands.h"

void CMainFrame::RegisterBrowserCommands()
{
    onCommand(ID_INSERT_DESIGN, [this] { OnInsertDesign(); });
    onCommand(ID_SELECT_CLOSE, [this] { ShowEditView(); });
    const struct {
        UINT id;
        void (CEmbSelectView::*action)();
    } commands[] = {
        {ID_SELECT_PAGE_HOOP, &CEmbSelectView::OnHoops},
        {ID_SELECT_PAGE_NEXT, &CEmbSelectView::OnNextHoop},
        {ID_SELECT_PAGE_PREV, &CEmbSelectView::OnPreviousHoop},
        {ID_SELECT_LARGEIMAGE, &CEmbSelectView::OnLarge},
        {ID_SELECT_KINDICON, &CEmbSelectView::OnAttribute},
        {ID_SELECT_FOLDER_UP, &CEmbSelectView::OnUp},
    };
    for (const auto& command : commands) {
        onCommand(command.id, [this, action = command.action] {
            // A command sent while another screen is shown (an accelerator, a queued click)
            // leaves the browser alone.
            if (m_selectView && m_selectScreen && !IsPrintPreview())
                (m_selectView.get()->*action)();
        });
    }
}

void CMainFrame::OnInsertDesign()
{
    if (IsPrintPreview() || !IsEditViewShown())
        return;
    CUsbManager* manager = nullptr;
    if (CheckLinkIdle(manager))
        m_app.ShowDesignSelect();
}

void CMainFrame::SnapshotBrowser(FrameState& state) const
{
    if (!m_selectView)
        return;
    const CEmbFileListCtrl& list = m_selectView->GetList();
    state.groupView = list.GetGroupView();
    state.fitToDesign = list.GetFitToDesign();
    state.showInformation = list.GetShowInformation();
}
