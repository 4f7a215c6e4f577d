// The main frame's command table wired to its handlers, and the edit commands on the document's
// designs.

#include "frame/MainFrame.h"

#include "AppCommands.h"
#include "AppMessages.h"
#include "colors/ColorCommands.h"
#include "desktop/CommandIds.h"
#include "desktop/DocumentApplication.h"
#include "desktop/PrintCommands.h"
#include "desktop/StatusBarWidget.h"
#include "system/MessageWindow.h"
#include "document/HemlarkDoc.h"
#include "frame/AddLimits.h"
#include "frame/EditBoxValues.h"
#include "frame/FrameUpdateRules.h"
#include "lists/DesignListPane.h"
#include "model/undo/Record.h"
#include "monogram/EmbLetter.h"
#include "monogram/MonoLettersDialog.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"
#include "view/HemlarkView.h"

namespace {

constexpr int ZOOM_STEP = 10;
constexpr int ARC_STEP = 1;
constexpr int SPACING_STEP = 10;
constexpr int COPY_ONCE = 1;
constexpr int CORNER_COPIES = 3;

} // namespace

// Gathers in one value what the command rules need, so that FrameCommandState can decide without
// reaching into the frame. It is built anew for each command update, so nothing here is cached
// between updates. The browser fields are filled last and keep their defaults while there is no
// select view.
FrameState CMainFrame::CommandSnapshot() const
{
    const CEmbCtrl& nodes = m_document.GetNodeList();
    CRecordList& records = m_document.GetRecords();
    FrameState s;
    s.printPreview = IsPrintPreview();
    s.editViewShown = IsEditViewShown();
    s.editScreen = !s.printPreview && s.editViewShown;
    s.selectScreen = !s.printPreview && m_selectScreen;
    s.sewingOrderMode = m_sewingOrderMode;
    s.nodeCount = nodes.GetCount();
    s.selectedCount = nodes.GetSelectedCount();
    s.selectionTakesArc = nodes.CanArcSelection();
    s.selectionIsLettering = nodes.HasSelectedText();
    s.dataManager = m_dataManager;
    s.zoom = m_editView->GetZoom();
    // The index points at the current record, and record 0 is the starting state, which cannot be
    // undone. With three records, index 2 allows undo but not redo (2 + 1 is not below 3), index 1
    // allows both and index 0 redo alone.
    s.canUndo = records.GetIndex() > 0;
    s.canRedo = records.GetIndex() + 1 < records.GetCount();
    s.designListShown = isDockPaneVisible(*m_designListPane);
    s.hasPicture = !m_document.GetPicture().IsEmpty();
    s.backgroundImageShown = m_editView->IsPictureShown();
    s.fitInWindow = m_fitMode;
    s.fontGalleryItem = m_fontGalleryItem;
    s.monogramLayout = m_monogramPane->GetLetter().m_vertical;
    s.look = m_look;
    s.statusBarShown = m_statusBarWidget && !m_statusBarWidget->isHidden();
    SnapshotBrowser(s);
    return s;
}

void CMainFrame::RegisterFrameCommands()
{
    // The update handlers keep a reference to their table row, so the rows must live as long as
    // the handlers do.
    for (const FrameCommand& command : FrameCommands()) {
        onUpdate(command.id, [this, &command](platform::CommandState& state) {
            // This update also changes state: sewing order needs two designs, so the mode ends
            // once fewer are left. It is done before the snapshot, so the state computed below
            // already shows the mode off.
            if (command.id == ID_DATA_ARRANGE_ORDER && m_document.GetNodeList().GetCount() < 2)
                m_sewingOrderMode = false;
            // The view may still be set to show a picture after the document has lost it, for
            // instance when the last design was deleted. The setting is dropped here, before the
            // snapshot reads it.
            if (command.id == ID_VIEW_BACKCOLOR && m_editView->IsPictureShown() && m_document.GetPicture().IsEmpty())
                m_editView->ShowPicture(false);
            state = FrameCommandState(command, CommandSnapshot());
        });
    }
    onCommand(platform::ID_FILE_NEW, [this] { OnFileNew(); });
    // The close request asks OnClose, as the close box does.
    onCommand(platform::ID_APP_EXIT, [this] { requestClose(); });
    // These three queue a preview command instead of calling it, so it runs after the current
    // command has returned, through the WM_FRAME_COMMAND handler registered below.
    onCommand(UINT(platform::ID_FILE_PRINT), [this] { PostFrameCommand(platform::ID_PREVIEW_PRINT); });
    onCommand(UINT(platform::ID_FILE_PRINT_DIRECT), [this] { PostFrameCommand(platform::ID_PREVIEW_PRINT); });
    onCommand(UINT(platform::ID_FILE_PRINT_PREVIEW), [this] { PostFrameCommand(platform::ID_PREVIEW_CLOSE); });
    onCommand(UINT(platform::ID_PREVIEW_PRINT), [this] { m_editView->PrintFromPreview(); });
    onCommand(UINT(platform::ID_PREVIEW_CLOSE), [this] { m_editView->ClosePrintPreview(); });
    onCommand(UINT(platform::ID_FILE_PRINT_SETUP), [this] { OnPrintSetup(); });
    onCommand(ID_HOOP_SELECT, [this] { OnHoopSelect(); });
    onCommand(ID_INSERT_TWO_LETTERS, [this] { OnInsertMonogram(MONOGRAM_MODE_TWO); });
    onCommand(ID_INSERT_THREE_LETTERS, [this] { OnInsertMonogram(MONOGRAM_MODE_THREE); });
    RegisterMonogramCommands();
    onCommand(ID_WRITE_DESIGN, [this] { OnWriteDesign(); });
    onCommand(ID_FILE_MANAGER, [this] { OnFileManager(); });
    onCommand(ID_DATA_COPY, [this] { OnCopy(); });
    onCommand(ID_DATA_DELETE, [this] { OnDelete(); });
    onCommand(ID_DATA_DELETE_ALL, [this] { OnDeleteAll(); });
    onCommand(ID_DATA_UNDO, [this] { OnUndoRedo(true); });
    onCommand(ID_DATA_REDO, [this] { OnUndoRedo(false); });
    onCommand(ID_MODIFY_FLIPH, [this] { OnMirror(true); });
    onCommand(ID_MODIFY_FLIPV, [this] { OnMirror(false); });
    onCommand(ID_MODIFY_SIZE, [this] { OnResizeBox(); });
    onCommand(ID_MODIFY_ROTATE, [this] { OnRotateBox(); });
    onCommand(ID_MODIFY_ARC_PLUS, [this] { OnArcSpacing(true, ARC_STEP); });
    onCommand(ID_MODIFY_ARC_MINUS, [this] { OnArcSpacing(true, -ARC_STEP); });
    onCommand(ID_MODIFY_SPACE_PLUS, [this] { OnArcSpacing(false, SPACING_STEP); });
    onCommand(ID_MODIFY_SPACE_MINUS, [this] { OnArcSpacing(false, -SPACING_STEP); });
    onCommand(ID_DATA_ARRANGE_CENTER, [this] { OnCenter(); });
    onCommand(ID_DATA_ARRANGE_CORNER, [this] { OnCorner(); });
    onCommand(ID_DATA_ARRANGE_ORDER, [this] { OnSewingOrder(); });
    onCommand(ID_ZOOM_IN, [this] { OnZoom(ZOOM_STEP); });
    onCommand(ID_ZOOM_OUT, [this] { OnZoom(-ZOOM_STEP); });
    onCommand(ID_ZOOM_FIT, [this] { OnZoomFit(); });
    onCommand(ID_VIEW_DESIGNLIST, [this] { ShowDesignList(!isDockPaneVisible(*m_designListPane)); });
    onCommand(ID_VIEW_STATUS_BAR, [this] {
        if (m_statusBarWidget)
            m_statusBarWidget->setHidden(!m_statusBarWidget->isHidden());
    });
    onCommand(ID_DATA_COLOR_CHANGE, [this] { OnColorChange(); });
    onCommand(ID_DATA_COLOR_CUSTOM, [this] {
        if (!IsPrintPreview() && IsEditViewShown())
            RunCustomColorCommand(handle(), [this] { return m_app.CreateTavelnorFolder(); });
    });
    onCommand(ID_VIEW_BACKCOLOR, [this] { OnBackgroundColor(); });
    onCommand(ID_VIEW_BACKCOLOR_DEF, [this] { OnBackgroundDefault(); });
    onCommand(ID_VIEW_BACKIMAGE, [this] { OnBackgroundImage(); });
    RegisterBrowserCommands();
    setHandler(WM_INSERT_LETTERING, [this](const platform::Message& message) { return OnInsertLettering(message); });
    // The receiving end of PostFrameCommand: wParam carries the command id. With no document
    // application the message is dropped, and the answer is 0 either way.
    setHandler(WM_FRAME_COMMAND, [this](const platform::Message& message) {
        if (platform::DocumentApplication* application = m_app.GetDocumentApplication())
            application->runCommand(UINT(message.wParam));
        return 0;
    });
}

void CMainFrame::PostFrameCommand(UINT id)
{
    platform::postMessage(handle(), platform::Message(WM_FRAME_COMMAND, id));
}

// The common end of an edit that has already changed the document. The hint is stored before the
// views are told, so it is in place when they update. RECORD_NONE adds no undo step, and a false
// modified leaves the flag as it was; it does not clear it.
void CMainFrame::AfterEdit(int hint, int undoKind, bool modified)
{
    if (hint != UPDATE_HINT_NONE)
        m_document.SetUpdateHint(hint);
    m_document.updateAllViews(nullptr, hint);
    if (undoKind != RECORD_NONE)
        m_document.GetRecords().Add(undoKind);
    if (modified)
        m_document.setModified(true);
    UpdateEditBoxes();
    UpdateStatusInfo();
}

// If saveModified answers false, the current document stays untouched. Otherwise the history is
// emptied and given a first record, so that the first edit has a state to go back to, and the
// modified flag is cleared last.
void CMainFrame::OnFileNew()
{
    if (!m_document.saveModified())
        return;
    m_document.SetUpdateHint(UPDATE_HINT_REBUILD);
    m_document.onNewDocument();
    m_document.GetRecords().RemoveAll();
    m_document.GetRecords().Add(RECORD_INITIAL);
    m_document.setModified(false);
    UpdateEditBoxes();
}

// The gallery's item number is used as a row of the hoop table, so both must keep the same order.
// A changed hoop is always recorded for undo, but it marks the document modified only if there are
// designs in it.
void CMainFrame::OnHoopSelect()
{
    const platform::RibbonElement* gallery = m_ribbon.GetHoopGallery();
    const std::vector<machine_hoop_info>& rows = m_app.GetHoopTable();
    const int item = gallery ? gallery->selectedItem() : -1;
    if (item >= 0 && item < int(rows.size()) && m_document.SetHoop(int(rows[std::size_t(item)].hoopCode))) {
        if (m_document.GetNodeList().GetCount() > 0)
            m_document.setModified(true);
        m_document.updateAllViews(nullptr, 0);
        m_document.GetRecords().Add(RECORD_HOOP);
    }
    // Runs on each path, so a refused or missing choice puts the gallery back on the hoop the
    // document really has.
    m_ribbon.SelectHoop(m_document.GetHoopCode());
}

// Message id 0 means the copies fit. Otherwise the user is told why, and the caller must stop
// before changing anything.
bool CMainFrame::CheckCopyLimits(int copies) const
{
    const UINT message = CopyLimitMessage(m_document, copies);
    if (message == 0)
        return true;
    ShowStringMessage(handle(), message, IDS_CONFIRM, platform::MessageIcon::Information);
    return false;
}

void CMainFrame::OnCopy()
{
    CEmbCtrl& nodes = m_document.GetNodeList();
    if (!nodes.HasSelection() || !CheckCopyLimits(COPY_ONCE))
        return;
    if (nodes.DuplicateSelection())
        AfterEdit(UPDATE_HINT_REBUILD, RECORD_COPY, true);
}

// Deleting the last design takes the background picture with it, before AfterEdit so that the
// views update without it.
void CMainFrame::OnDelete()
{
    CEmbCtrl& nodes = m_document.GetNodeList();
    if (!nodes.HasSelection())
        return;
    nodes.DeleteSelected();
    if (nodes.GetCount() == 0)
        m_document.RemoveBackgroundPicture();
    AfterEdit(UPDATE_HINT_REBUILD, RECORD_DELETE, true);
}

void CMainFrame::OnDeleteAll()
{
    if (m_document.GetNodeList().GetCount() == 0)
        return;
    m_document.ResetContents();
    // Recorded as the same kind as OnDelete, but the modified flag is left as ResetContents leaves
    // it.
    AfterEdit(UPDATE_HINT_REBUILD, RECORD_DELETE, false);
}

// Passes RECORD_NONE because a step through the history must not itself become a new record. When
// there is nothing to step to, nothing is updated.
void CMainFrame::OnUndoRedo(bool undo)
{
    CRecordList& records = m_document.GetRecords();
    if (undo ? records.Undo() : records.Redo())
        AfterEdit(UPDATE_HINT_REBUILD, RECORD_NONE, false);
}

void CMainFrame::OnMirror(bool horizontal)
{
    CEmbCtrl& nodes = m_document.GetNodeList();
    if (!nodes.HasSelection())
        return;
    if (horizontal ? nodes.FlipHSelection() : nodes.FlipVSelection())
        AfterEdit(UPDATE_HINT_TEXTS, RECORD_MIRROR, true);
}

// Unreadable text or a refused scaling refreshes the boxes. A number out of range is corrected in
// the box even with nothing selected: 150 shows and applies 120.
void CMainFrame::OnResizeBox()
{
    platform::RibbonElement* box = m_ribbon.find(ID_MODIFY_SIZE);
    const std::optional<BoxValue> value = box ? ResizeBoxValue(box->editText()) : std::nullopt;
    if (!value) {
        UpdateEditBoxes();
        return;
    }
    if (!value->corrected.empty())
        SetEditBoxText(ID_MODIFY_SIZE, value->corrected);
    CEmbCtrl& nodes = m_document.GetNodeList();
    if (!nodes.HasSelection())
        return;
    if (!nodes.ScaleSelection(value->value)) {
        UpdateEditBoxes();
        return;
    }
    // Does not end in AfterEdit, which would call Add instead of AddOrReplace and refresh the
    // boxes after a successful entry.
    m_document.SetUpdateHint(UPDATE_HINT_TEXTS);
    m_document.updateAllViews(nullptr, UPDATE_HINT_TEXTS);
    m_document.setModified(true);
    m_document.GetRecords().AddOrReplace(RECORD_RESIZE);
    UpdateStatusInfo();
}

// Follows the same path as OnResizeBox, except that the angle wraps instead of being clamped:
// typing -90 shows 270 and passes 270 to RotateSelection. The change is recorded under
// RECORD_MOVE.
void CMainFrame::OnRotateBox()
{
    platform::RibbonElement* box = m_ribbon.find(ID_MODIFY_ROTATE);
    const std::optional<BoxValue> value = box ? RotateBoxValue(box->editText()) : std::nullopt;
    if (!value) {
        UpdateEditBoxes();
        return;
    }
    if (!value->corrected.empty())
        SetEditBoxText(ID_MODIFY_ROTATE, value->corrected);
    CEmbCtrl& nodes = m_document.GetNodeList();
    if (!nodes.HasSelection())
        return;
    if (!nodes.RotateSelection(value->value)) {
        UpdateEditBoxes();
        return;
    }
    m_document.SetUpdateHint(UPDATE_HINT_TEXTS);
    m_document.updateAllViews(nullptr, UPDATE_HINT_TEXTS);
    m_document.setModified(true);
    m_document.GetRecords().AddOrReplace(RECORD_MOVE);
    UpdateStatusInfo();
}

// The arc and spacing steps mark the document modified: without it closing would skip the save
// question and lose the edit.
void CMainFrame::OnArcSpacing(bool arc, int delta)
{
    CEmbCtrl& nodes = m_document.GetNodeList();
    // Arc and spacing have different conditions, the same two that CommandSnapshot reports as
    // selectionTakesArc and selectionIsLettering.
    if (arc ? !nodes.CanArcSelection() : !nodes.HasSelectedText())
        return;
    if (!(arc ? nodes.ArcSelection(delta) : nodes.SpaceSelection(delta)))
        return;
    // The buffer is redrawn before the repaint is requested, so that the new picture is what gets
    // painted. The other views are not notified.
    m_editView->RedrawBuffer();
    m_editView->invalidate();
    m_document.GetRecords().Add(RECORD_ARC_SPACING);
    m_document.setModified(true);
    UpdateStatusInfo();
}

void CMainFrame::OnCenter()
{
    if (!m_document.GetNodeList().CenterSelection(0, 0))
        return;
    m_document.updateAllViews(nullptr, 0);
    m_document.GetRecords().Add(RECORD_CENTER);
    m_document.setModified(true);
}

// The limits are checked for three further copies of the selection before anything is arranged, so
// a refusal leaves the designs as they were.
void CMainFrame::OnCorner()
{
    CEmbCtrl& nodes = m_document.GetNodeList();
    if (!nodes.HasSelection() || !CheckCopyLimits(CORNER_COPIES))
        return;
    if (nodes.ArrangeCorner())
        AfterEdit(UPDATE_HINT_REBUILD, RECORD_CORNER, true);
}

// The selection is cleared on entering the mode and on leaving it. The mode belongs to the frame,
// not the document, so there is no undo record and no modified mark.
void CMainFrame::OnSewingOrder()
{
    m_sewingOrderMode = !m_sewingOrderMode;
    m_document.GetNodeList().ClearSelection();
    m_document.SetUpdateHint(UPDATE_HINT_TEXTS);
    m_document.updateAllViews(nullptr, UPDATE_HINT_TEXTS);
}

// A manual step ends fit mode. The sum goes to SetZoom unchecked: from 100 the commands ask for
// 110 or 90.
void CMainFrame::OnZoom(int step)
{
    m_fitMode = false;
    m_editView->SetZoom(m_editView->GetZoom() + step);
}

// Switching the mode off leaves the zoom where the fit put it.
void CMainFrame::OnZoomFit()
{
    m_fitMode = !m_fitMode;
    if (m_fitMode)
        m_editView->FitToWindow(m_document.GetHoopCode());
}

void CMainFrame::OnBackgroundDefault()
{
    m_document.SetUserBackgroundColor(false);
    m_document.updateAllViews(nullptr, 0);
}

// Showing the picture gives up the user's background colour; hiding it again does not bring that
// colour back.
void CMainFrame::OnBackgroundImage()
{
    const bool show = !m_editView->IsPictureShown();
    m_editView->ShowPicture(show);
    if (show)
        m_document.SetUserBackgroundColor(false);
    m_document.updateAllViews(nullptr, 0);
}

// The command can arrive while the preview or another screen is up, and is then ignored. The two
// callbacks let the colour command redraw the edit view and ask for the folder without knowing the
// frame.
void CMainFrame::OnColorChange()
{
    if (IsPrintPreview() || !IsEditViewShown())
        return;
    RunColorChangeCommand(
        m_document, handle(),
        [this] {
            m_editView->RedrawBuffer();
            m_editView->invalidate();
        },
        [this] { return m_app.CreateTavelnorFolder(); });
}

void CMainFrame::OnBackgroundColor()
{
    // An empty result means no colour was chosen, and everything stays as it was. A chosen one is
    // set before the buffer is redrawn, since the redraw has to use it.
    const std::optional<COLORREF> color = ChooseBackgroundColor(m_editView->GetAreaColor());
    if (!color)
        return;
    m_editView->SetAreaColor(*color);
    m_editView->RedrawBuffer();
    m_editView->invalidate();
    m_document.SetUserBackgroundColor(true);
    m_document.updateAllViews(nullptr, 0);
}
