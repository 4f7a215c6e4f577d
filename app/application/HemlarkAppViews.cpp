/*
 * Switches the frame between the edit view, index 0, and the design-select view, index 1.
 * AddSelectView stores both views and the frame; before it, SwitchView refuses every index.
 * ShowDesignSelect and ShowEditView wrap the switch and keep the ribbon's mode in step.
 */
#include "application/HemlarkApp.h"

#include "browser/EmbSelectView.h"

#include "desktop/Document.h"
#include "desktop/Window.h"
#include "document/HemlarkDoc.h"

void CHemlarkApp::AddSelectView(CViewSwitchFrame& frame, CHemlarkDoc& document, tagSwitchView editView,
    tagSwitchView selectView)
{
    m_switchFrame = &frame;
    m_switchDocument = &document;
    m_views[0] = editView;
    m_views[1] = selectView;
    selectView.view->setWindowId(SECOND_PANE_ID);
    selectView.window->show(false);
    selectView.view->onInitialUpdate();
    m_shownView = 0;
}

platform::DocumentView* CHemlarkApp::SwitchView(int index)
{
    // Null means that nothing was switched, which includes asking for the view already shown.
    if (index < 0 || index > 1 || !m_switchFrame || !m_views[index].view || index == m_shownView)
        return nullptr;
    const tagSwitchView& old = m_views[m_shownView];
    const tagSwitchView& shown = m_views[index];
    // The ids trade places so that the shown view carries the first one: with 59648 on the edit
    // view and 59649 on the select view, SwitchView(1) reverses them.
    const UINT oldId = old.view->windowId();
    old.view->setWindowId(shown.view->windowId());
    shown.view->setWindowId(oldId);
    old.window->show(false);
    shown.window->show(true);
    m_switchFrame->SetActiveSwitchView(shown.view);
    m_switchFrame->RecalcLayout();
    shown.window->invalidate();
    m_shownView = index;
    return shown.view;
}

void CHemlarkApp::ShowDesignSelect()
{
    // Checked only on the way in from the edit view, and before the select view appears. A null
    // view makes the cast null and skips it.
    if (m_shownView != 1)
        if (auto* select = dynamic_cast<CEmbSelectView*>(m_views[1].view))
            select->CheckBuiltInDesigns();
    SwitchView(1);
    if (!m_switchFrame || m_switchFrame->IsPrintPreview() || m_switchFrame->IsRibbonSelectMode())
        return;
    m_switchFrame->SetSelectScreen(true);
}

void CHemlarkApp::ShowEditView()
{
    SwitchView(0);
    if (!m_switchFrame)
        return;
    if (m_switchFrame->IsRibbonSelectMode() || m_switchFrame->IsPrintPreview())
        m_switchFrame->SetSelectScreen(false);
    m_switchFrame->UpdateEditBoxes();
    if (m_switchDocument) {
        // The hint is set before the update that uses it, and also when the edit view was already
        // shown.
        m_switchDocument->SetUpdateHint(UPDATE_HINT_REBUILD);
        m_switchDocument->updateAllViews(nullptr, 0);
    }
}
