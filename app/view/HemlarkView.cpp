/*
 * Shows the document's patterns in their hoop, on top of a buffered background, and keeps the
 * design list in step. onUpdate is the centre: it takes over what the document marks as changed,
 * redraws the buffer if it is stale, fits the zoom if the frame asks for it, and then syncs the
 * list. Selections and drops arrive as window messages and change the document's nodes. The view
 * and the list know each other by window handle, linked in onActivate.
 */
#include "view/HemlarkView.h"

#include "AppMessages.h"
#include "desktop/PrintPreview.h"
#include "desktop/WindowSurface.h"
#include "document/HemlarkDoc.h"
#include "document/HemlarkFrame.h"
#include "lists/DesignListCtrl.h"
#include "model/edit/EmbCtrl.h"
#include "model/hoop/HoopGeometry.h"
#include "system/Rounding.h"

#include <algorithm>

namespace {

// These two hoop codes are the ones whose fitted zoom FitZoom caps at ZOOM_MAX.
constexpr int HOOP_100X40 = 42;
constexpr int HOOP_100X90 = 14;
constexpr COLORREF WHITE = RGB(255, 255, 255);

} // namespace

CHemlarkView::CHemlarkView(CHemlarkDoc& document, platform::Window* parent, platform::Resolution screen)
    : CEmbView(parent, screen)
    , platform::DocumentView(document)
{
    m_gridPitchX = 50;
    m_gridPitchY = 50;
    m_backgroundColor = RGB(0, 0, 0);
    m_areaColor = WHITE;
    m_outlinePen = {platform::PenStyle::Solid, 8, RGB(136, 155, 155)};
    m_gridPen = {platform::PenStyle::Solid, 1, RGB(220, 220, 220)};
    m_centerLinePen = {platform::PenStyle::Solid, 1, RGB(11, 47, 132)};
    m_centerInWindow = true;
    m_gridInsideArea = true;
    m_showPicture = false;
    // Stands in until onInitialUpdate sets the extents from the document's own hoop.
    const tagHoopGeometry& hoop = HOOP_GEOMETRY[HOOP_CODE_DEFAULT];
    m_areaLeft = hoop.left;
    m_areaTop = hoop.top;
    m_areaRight = hoop.right;
    m_areaBottom = hoop.bottom;
    setHandler(WM_SELECT_PATTERNS, [this](const platform::Message& m) { return OnSelectPatterns(m); });
    setHandler(WM_DROP_PATTERN, [this](const platform::Message& m) { return OnDropPattern(m); });
    enableGestures();
    AddPrintCommands();
}

CHemlarkView::~CHemlarkView()
{
    // The preview calls back into the view as it closes: while the view is still whole.
    ClosePrintPreview();
}

// The cast holds because the constructor accepts only a CHemlarkDoc.
CHemlarkDoc& CHemlarkView::GetDocument() const { return static_cast<CHemlarkDoc&>(document()); }

CEmbCtrl& CHemlarkView::Nodes() const { return GetDocument().GetNodeList(); }

CHemlarkFrame* CHemlarkView::Frame() const { return GetDocument().GetFrame(); }

void CHemlarkView::onInitialUpdate()
{
    platform::DocumentView::onInitialUpdate();
    // Not a repeat of the line above: the two names differ in case and are separate methods.
    OnInitialUpdate();
    const RECT& hoop = GetDocument().GetHoopRect();
    SetAreaExtents(hoop.left, hoop.top, hoop.right, hoop.bottom);
    CRecordList& records = GetDocument().GetRecords();
    // Entries made before the view was set up are dropped, leaving RECORD_INITIAL as the only one.
    records.RemoveAll();
    records.Add(RECORD_INITIAL);
}

// Links list and view both ways. Deactivation leaves the link in place, so the view can still sync
// its list.
void CHemlarkView::onActivate(bool active)
{
    if (!active || !Frame())
        return;
    if (CDesignListCtrl* list = Frame()->GetDesignListCtrl()) {
        list->SetLinkedView(handle());
        SetLinkedList(list->handle());
    }
}

void CHemlarkView::onUpdate(platform::DocumentView*, LPARAM)
{
    CHemlarkDoc& doc = GetDocument();
    if (doc.IsPictureChanged()) {
        const tagPictureData& picture = doc.GetPicture();
        if (!picture.IsEmpty()) {
            if (SetBackgroundImage(picture.bytes->data(), picture.bytes->size())) {
                m_picturePositionX = picture.valueA;
                m_picturePositionY = picture.valueB;
                m_bufferStale = true;
            } else {
                // The picture could not be loaded, so the document gives it up too and does not
                // hold one the view cannot show.
                doc.SetPicture({});
            }
        } else {
            ClearBackgroundPicture();
        }
        // Cleared last, so the SetPicture above cannot leave the flag set.
        doc.SetPictureChanged(false);
    }
    if (doc.IsHoopChanged()) {
        const RECT& hoop = doc.GetHoopRect();
        SetAreaExtents(hoop.left, hoop.top, hoop.right, hoop.bottom);
        doc.SetHoopChanged(false);
    }
    // Has to run before the stale test, because a changed area color marks the buffer stale.
    UpdateBackgroundColor();
    if (m_bufferStale) {
        RedrawBuffer();
        m_bufferStale = false;
    }
    if (Frame() && Frame()->IsFitMode())
        FitToWindow(doc.GetHoopCode());
    invalidate();
    SyncDesignList();
}

// Only marks the buffer stale; redrawing it is left to the caller, as onUpdate does.
void CHemlarkView::ClearBackgroundPicture()
{
    ClearBackgroundImage();
    m_picturePositionX = 0;
    m_picturePositionY = 0;
    m_bufferStale = true;
}

// A shown picture gets a white area. Without one, a color chosen by the user wins and is left
// alone; otherwise a light node switches the area to LIGHT_AREA_COLOR so that it does not vanish
// against white.
void CHemlarkView::UpdateBackgroundColor()
{
    COLORREF color = WHITE;
    if (!m_showPicture) {
        if (GetDocument().HasUserBackgroundColor())
            return;
        if (Nodes().HasLightNode())
            color = LIGHT_AREA_COLOR;
    }
    if (m_areaColor != color) {
        m_areaColor = color;
        m_bufferStale = true;
    }
}

// Patterns and selection go straight to the front surface and not into the buffer, so a change of
// selection needs only invalidate, not RedrawBuffer.
void CHemlarkView::DrawOverBuffer(platform::Surface& front)
{
    CEmbCtrl& nodes = Nodes();
    const POINT origin = GetDesignOrigin();
    if (nodes.GetCount() > 0)
        nodes.Draw(front, m_zoom, origin.x, origin.y);
    if (nodes.HasSelection())
        nodes.DrawSelection(front, m_zoom, origin.x, origin.y);
}

void CHemlarkView::onPaint(platform::WindowSurface& dc)
{
    // Where the window is larger than the scroll area the buffers cover it all.
    const platform::Size client = clientSize();
    const platform::Size total = scrollModel().total();
    if (client.cx <= total.cx && client.cy <= total.cy)
        OnEraseBkgnd(dc);
    OnDraw(dc);
    // An empty or inverted rectangle means there is nothing to draw. The null brush keeps the
    // patterns inside the frame visible.
    if (m_dragRect.right > m_dragRect.left && m_dragRect.bottom > m_dragRect.top) {
        dc.setPen({platform::PenStyle::Dot, 1, RGB(0, 0, 0)});
        dc.setBrush({platform::BrushStyle::Null});
        dc.drawRectangle(m_dragRect);
    }
}

void CHemlarkView::onClientSize(int width, int height)
{
    CEmbView::onClientSize(width, height);
    if (Frame() && Frame()->IsFitMode())
        FitToWindow(GetDocument().GetHoopCode());
}

// Looked up from the handle on each call. The result is null when the window is not a design list,
// so callers have to test it.
CDesignListCtrl* CHemlarkView::GetDesignListCtrl() const
{
    return dynamic_cast<CDesignListCtrl*>(platform::Window::fromHandle(GetLinkedList()));
}

void CHemlarkView::SyncDesignList()
{
    CDesignListCtrl* list = GetDesignListCtrl();
    // The hint is kept when no list is linked, so a later sync can still act on it.
    if (!list)
        return;
    CHemlarkDoc& doc = GetDocument();
    if (doc.GetUpdateHint() == UPDATE_HINT_TEXTS) {
        list->RefreshTexts();
    } else if (doc.GetUpdateHint() == UPDATE_HINT_REBUILD) {
        list->Rebuild(Nodes().GetNodes());
        list->AdjustColumnWidth();
    }
    doc.SetUpdateHint(UPDATE_HINT_NONE);
}

void CHemlarkView::FitToWindow(int hoopCode)
{
    // The new scroll sizes resize the client, which fits again: once is enough.
    if (!isVisible() || m_fitting)
        return;
    // Stops the nested call that arrives through onClientSize while the zoom is being set.
    m_fitting = true;
    FitZoom(hoopCode);
    m_fitting = false;
}

void CHemlarkView::FitZoom(int hoopCode)
{
    // Shrinks the scroll area first, so that the client size is measured without scroll bars
    // taking room.
    setScrollSizes({1, 1});
    const platform::Size client = clientSize();
    platform::SurfaceMapping metric(GetScreen());
    metric.mode = platform::MappingMode::Metric;
    // The extents are distances to either side of the origin, so their sum is the width: 500 and
    // 500 give 1000. Adding in 64 bits avoids an overflow before the clamp.
    const std::int64_t hoopWidth = metric.toDeviceLengthX(ClampToInt(std::int64_t(m_areaLeft) + m_areaRight));
    const std::int64_t hoopHeight = metric.toDeviceLengthY(ClampToInt(std::int64_t(m_areaTop) + m_areaBottom));
    // Guards the divisions below; the zoom keeps its old value.
    if (hoopWidth <= 0 || hoopHeight <= 0)
        return;
    // Zoom in percent. A client 840 wide with margins of 20 on each side and a hoop of 400 gives
    // 800 * 100 / 400 = 200. If the height gives 80, the smaller value wins and the whole hoop
    // fits.
    const std::int64_t zx = (std::int64_t(client.cx) - m_marginLeft - m_marginRight) * 100 / hoopWidth;
    const std::int64_t zy = (std::int64_t(client.cy) - m_marginTop - m_marginBottom) * 100 / hoopHeight;
    // The lower bound also catches a negative result, when the margins are larger than the client.
    std::int64_t zoom = std::max<std::int64_t>(std::min(zx, zy), ZOOM_MIN);
    if (hoopCode == HOOP_100X40 || hoopCode == HOOP_100X90)
        zoom = std::min<std::int64_t>(zoom, ZOOM_MAX);
    m_zoom = ClampToInt(zoom);
    // Drawing is held back until zoom, scroll sizes and buffer agree again.
    setRedraw(false);
    UpdateScrollSizes();
    RedrawBuffer();
    setRedraw(true);
    invalidate();
}

void CHemlarkView::onShowWindow(bool shown)
{
    CHemlarkFrame* frame = Frame();
    if (!frame)
        return;
    // The list follows the view only if the user's setting wants it and the frame is not
    // minimized.
    if (frame->GetDesignListSetting() && !frame->IsMinimized())
        frame->ShowDesignList(shown);
    frame->HideMonogramPane();
    if (shown) {
        frame->UpdateStatusInfo();
        frame->UpdateEditBoxes();
    } else {
        frame->ClearEditBoxes();
        frame->EndSewingOrderMode();
    }
}

LRESULT CHemlarkView::OnSelectPatterns(const platform::Message& message)
{
    CEmbCtrl& nodes = Nodes();
    nodes.ClearSelection();
    if (const auto* positions = message.payload.get<std::vector<int>>()) {
        // lParam is the count the sender claims, limited to what the payload holds: 3 positions
        // with a count of 5 give 3. A negative count becomes 0 before the cast, which would
        // otherwise turn it into a huge number.
        const std::size_t count = std::min(positions->size(), std::size_t(std::max<LPARAM>(message.lParam, 0)));
        const auto list = nodes.GetNodes();
        for (std::size_t i = 0; i < count; ++i) {
            const int p = (*positions)[i];
            // Positions outside the node list are skipped. Without a payload the message just
            // clears the selection.
            if (p >= 0 && p < int(list.size()))
                list[std::size_t(p)]->SetSelected(true);
        }
    }
    invalidate();
    if (Frame())
        Frame()->UpdateEditBoxes();
    return 0;
}

LRESULT CHemlarkView::OnDropPattern(const platform::Message& message)
{
    // A position equal to the count is allowed and means after the last pattern: with 3 patterns,
    // 0 to 3 pass and 4 is refused.
    if (message.wParam > WPARAM(Nodes().GetCount()))
        return 0;
    if (!Nodes().MoveSelectionTo(int(message.wParam)))
        return 0;
    // SyncDesignList acts on the hint, so it must be set first; the list is rebuilt at once,
    // without waiting for onUpdate.
    GetDocument().SetUpdateHint(UPDATE_HINT_REBUILD);
    SyncDesignList();
    invalidate();
    GetDocument().setModified(true);
    return 0;
}
