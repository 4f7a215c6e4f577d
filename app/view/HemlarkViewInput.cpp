// The edit view's input: mouse drags, cursors, keys, the wheel and the rotation gesture.

#include "view/HemlarkView.h"

#include "desktop/KeyCodes.h"
#include "document/HemlarkDoc.h"
#include "document/HemlarkFrame.h"
#include "model/edit/EmbCtrl.h"
#include "model/stitch/EmbNode.h"
#include "system/Rounding.h"

#include <cmath>
#include <cstdint>

namespace {

// Enough digits for angles rounded or cut to whole degrees.
constexpr double PI = 3.141592653589;
constexpr int HIT_NONE = -1;

// Shared by every edit view, as one pointer and one set of fingers are.
int s_lastResizeValue = 100;
// The cursor that was set before the forbidden one; ShowForbidden puts it back once the resize
// value is within its limits again.
platform::Cursor s_savedCursor;
bool s_gestureNode = false; // the gesture began on the current node
double s_gestureBaseAngle = 0; // radians
bool s_gestureApplied = false;

// A rectangle of no width or no height counts as empty too, so a band drawn as a plain line
// selects nothing.
bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The axis' scale, or nothing when its press offset is 0.
bool AxisScale(std::int64_t now, std::int64_t press, int start, std::int64_t& scale)
{
    if (press == 0)
        return false;
    // Offsets are measured from the pivot, in 64 bits so the product doesn't overflow. With a
    // start of 100, a press 50 pixels out and the pointer now at 60, the scale is 60 * 100 / 50 =
    // 120. A pointer that has crossed the pivot gives a negative scale, which ends up below
    // SNAP_LOW.
    scale = now * start / press;
    return true;
}

} // namespace

int CHemlarkView::GetLastResizeValue() { return s_lastResizeValue; }
// From 100, the first step past either limit is held at that limit rather than refused.
void CHemlarkView::ResetLastResizeValue() { s_lastResizeValue = 100; }

void CHemlarkView::Status()
{
    if (Frame())
        Frame()->UpdateStatusInfo();
}

// Called once for a finished edit, not for each step of it, so one undo takes back the whole drag,
// key hold or gesture.
void CHemlarkView::Record(int kind)
{
    GetDocument().GetRecords().Add(kind);
    GetDocument().setModified(true);
}

void CHemlarkView::SelectionChanged()
{
    if (Frame())
        Frame()->UpdateEditBoxes();
    // The hint goes in before SyncDesignList, which reads it to choose between refreshing the
    // texts and rebuilding the list.
    GetDocument().SetUpdateHint(UPDATE_HINT_TEXTS);
    SyncDesignList();
}

// The centre is scaled by the zoom in per cent, turned into pixels and shifted by the design
// origin: a centre x of 300 at zoom 50 becomes 150 before the pixel conversion. With no current
// node the point (0, 0) goes the same way. The result holds for the present zoom and origin, so a
// drag that stores it as its pivot relies on both staying put.
POINT CHemlarkView::CurrentNodeCenter() const
{
    const CEmbNode* current = Nodes().GetCurrent();
    const POINT center = current ? current->GetCenter() : POINT {};
    platform::SurfaceMapping metric(GetScreen());
    metric.mode = platform::MappingMode::Metric;
    const POINT pixel = metric.toDevice(POINT {ClampToInt(std::int64_t(center.x) * m_zoom / 100),
        ClampToInt(std::int64_t(center.y) * m_zoom / 100)});
    const POINT origin = GetDesignOrigin();
    return {ClampToInt(std::int64_t(pixel.x) + origin.x), ClampToInt(std::int64_t(pixel.y) + origin.y)};
}

// A press picks the drag state, moves run that state's step, and the release records and clears
// it. A double click counts as a press, so a quick second click can start a drag too. In sewing
// order mode left presses reorder the designs, while right presses and both releases do nothing.
void CHemlarkView::onMouse(const platform::MouseEvent& event)
{
    using Kind = platform::MouseEvent::Kind;
    using Button = platform::MouseButton;
    if (event.kind == Kind::Move) {
        OnMove(event.point);
        return;
    }
    const bool down = event.kind == Kind::Down || event.kind == Kind::DoubleClick;
    const bool sewingOrder = Frame() && Frame()->IsSewingOrderMode();
    if (event.button == Button::Left && down) {
        OnLeftDown(event);
    } else if (event.button == Button::Right && down) {
        if (!sewingOrder && m_dragState == DRAG_NONE)
            OnRightDown(event);
    } else if (event.button == Button::Left && !sewingOrder) {
        if (m_dragState == DRAG_ROTATE)
            return; // a rotation ends on the right button
        // FinishDrag goes first: it reads the drag state and m_applied, which EndDrag clears.
        FinishDrag();
        EndDrag();
    } else if (event.button == Button::Right && !sewingOrder) {
        if (m_dragState == DRAG_ROTATE)
            FinishDrag();
        // A right click during a left-button drag must leave that drag running, so other states
        // are skipped here.
        if (m_dragState == DRAG_ROTATE || m_dragState == DRAG_NONE)
            EndDrag();
    }
}

void CHemlarkView::OnLeftDown(const platform::MouseEvent& event)
{
    CEmbCtrl& nodes = Nodes();
    const POINT design = ClientToDesign(event.point.x, event.point.y);
    if (Frame() && Frame()->IsSewingOrderMode()) {
        // The click moves the design under the pointer to the end of the order. No drag starts and
        // no capture is taken; the list is rebuilt, since its rows change places and not just
        // their texts.
        if (!nodes.MoveToLastAt(design.x, design.y))
            return;
        invalidate();
        GetDocument().GetRecords().AddOrReplace(RECORD_ORDER);
        GetDocument().setModified(true);
        GetDocument().SetUpdateHint(UPDATE_HINT_REBUILD);
        SyncDesignList();
        return;
    }
    if (m_dragState != DRAG_NONE)
        return;
    // The tracker is tested in client pixels, the designs in design units, hence the two sets of
    // coordinates.
    if (nodes.HitTestTracker(false, event.point.x, event.point.y) == HIT_NONE) {
        if (event.control)
            nodes.ToggleSelectAt(design.x, design.y);
        else
            nodes.SelectAt(design.x, design.y);
        // Decided after the click has changed the selection. A Ctrl click that deselects one
        // design while others stay selected therefore still starts a move; a rubber band needs an
        // empty selection.
        m_dragState = nodes.HasSelection() ? DRAG_MOVE : DRAG_BAND;
    } else {
        m_pivot = CurrentNodeCenter();
        // The drag goes on from the design's present scale, so the steps work out whole scales and
        // not changes to be added up.
        m_startValue = nodes.GetCurrent() ? nodes.GetCurrent()->GetScale() : 100;
        m_dragState = DRAG_RESIZE;
    }
    m_applied = false;
    invalidate();
    SelectionChanged();
    m_pressPoint = event.point;
    setCapture();
}

void CHemlarkView::OnRightDown(const platform::MouseEvent& event)
{
    CEmbCtrl& nodes = Nodes();
    const POINT design = ClientToDesign(event.point.x, event.point.y);
    // The hit test must come before the lines below, which use the current node without a null
    // check. A right press elsewhere changes nothing.
    if (!nodes.HitTestCurrent(design.x, design.y))
        return;
    m_pivot = CurrentNodeCenter();
    m_startValue = nodes.GetCurrent()->GetAngle();
    m_dragState = DRAG_ROTATE;
    m_applied = false;
    setCursor(platform::Cursor::ofPicture(platform::CURSOR_ROTATE));
    invalidate();
    SelectionChanged();
    m_pressPoint = event.point;
    setCapture();
}

void CHemlarkView::OnMove(POINT point)
{
    switch (m_dragState) {
    case DRAG_MOVE: MoveStep(point); break;
    case DRAG_ROTATE: RotateStep(point); break;
    case DRAG_RESIZE: ResizeStep(point); break;
    case DRAG_BAND: BandStep(point); break;
    default: return;
    }
    // A moved drag blocks the arrow keys in onKey. MoveStep sets the flag itself, because it has
    // already set m_pressPoint to this point and the comparison would find no difference.
    if (point.x != m_pressPoint.x || point.y != m_pressPoint.y)
        m_moved = true;
}

void CHemlarkView::MoveStep(POINT point)
{
    // Both points are converted before subtracting, so the distance comes out in design units at
    // any zoom. After a refusal m_pressPoint stays: pressed at 100, refused at 110, then accepted
    // at 105, the selection moves by the 5 pixels from 100.
    const POINT from = ClientToDesign(m_pressPoint.x, m_pressPoint.y);
    const POINT to = ClientToDesign(point.x, point.y);
    if (!Nodes().MoveSelection(ClampToInt(std::int64_t(to.x) - from.x), ClampToInt(std::int64_t(to.y) - from.y)))
        return; // measured from the last accepted position next time
    m_pressPoint = point;
    m_moved = true;
    m_applied = true;
    invalidate();
    Status();
}

void CHemlarkView::RotateStep(POINT point)
{
    const double a0 = std::atan2(double(m_pressPoint.y) - m_pivot.y, double(m_pressPoint.x) - m_pivot.x);
    const double a1 = std::atan2(double(point.y) - m_pivot.y, double(point.x) - m_pivot.x);
    // The angle is a whole one, not an increment: the turn since the press plus the angle at the
    // press. From 350, a turn of 30 gives 380 and so 20; from 10, a turn of -30 gives -20 and so
    // 340. The remainder of a negative number is negative in C++, hence the added 360.
    int angle = (RoundToInt((a1 - a0) * 180 / PI) + m_startValue) % 360;
    if (angle < 0)
        angle += 360;
    // A refused step doesn't clear m_applied: one accepted step is enough for the drag to be
    // recorded.
    if (TransformStep(Nodes().RotateSelection(angle)))
        m_applied = true;
}

void CHemlarkView::ResizeStep(POINT point)
{
    std::int64_t sx = 0;
    std::int64_t sy = 0;
    const bool hasX = AxisScale(std::int64_t(point.x) - m_pivot.x, std::int64_t(m_pressPoint.x) - m_pivot.x, m_startValue, sx);
    const bool hasY = AxisScale(std::int64_t(point.y) - m_pivot.y, std::int64_t(m_pressPoint.y) - m_pivot.y, m_startValue, sy);
    if (!hasX && !hasY)
        return; // pressed on the pivot: no axis gives a scale
    // The larger axis wins, so the design keeps one scale for both. An axis pressed level with the
    // pivot has no scale and is left out.
    int s = ClampToInt(hasX && hasY ? std::max(sx, sy) : hasX ? sx : sy);
    // A value that jumps over a limit is held at it once. With a last value of 100, a step to 70
    // gives 80 and is applied; the next step to 70 finds the last value at 80, stays 70 and is
    // refused. Quick mouse movement thus still reaches the limit itself.
    if (s < SNAP_LOW && s_lastResizeValue > SNAP_LOW)
        s = SNAP_LOW;
    else if (s > SNAP_HIGH && s_lastResizeValue < SNAP_HIGH)
        s = SNAP_HIGH;
    // Stored before the range check, so refused values count as well: after 70, a step to 75 is
    // refused, not held at 80.
    s_lastResizeValue = s;
    if (s < SNAP_LOW || s > SNAP_HIGH) {
        ShowForbidden(true);
        return;
    }
    ShowForbidden(false);
    if (TransformStep(Nodes().ScaleSelection(s)))
        m_applied = true;
}

bool CHemlarkView::TransformStep(bool applied)
{
    if (!applied) {
        if (Frame())
            Frame()->UpdateEditBoxes();
        return false;
    }
    invalidate();
    SelectionChanged();
    Status();
    return true;
}

void CHemlarkView::BandStep(POINT point)
{
    // The corners are sorted, so the band may be drawn in any direction: from (200, 150) to (120,
    // 180) it becomes 120, 150, 200, 180.
    m_dragRect = {std::min(m_pressPoint.x, point.x), std::min(m_pressPoint.y, point.y),
        std::max(m_pressPoint.x, point.x), std::max(m_pressPoint.y, point.y)};
    invalidate();
}

void CHemlarkView::ShowForbidden(bool forbidden)
{
    const platform::Cursor no = platform::Cursor::ofShape(platform::CursorShape::Forbidden);
    // The cursor is saved on the change to forbidden alone; saving it on a repeated refusal would
    // store the forbidden cursor as the one to restore.
    if (forbidden && cursor() != no) {
        s_savedCursor = cursor();
        setCursor(no);
    } else if (!forbidden && cursor() == no) {
        setCursor(s_savedCursor);
    }
}

void CHemlarkView::FinishDrag()
{
    switch (m_dragState) {
    case DRAG_MOVE:
    case DRAG_ROTATE:
        if (m_applied) {
            // A rotation is recorded as the same kind of step as a move.
            Record(RECORD_MOVE);
            Status();
        }
        if (m_dragState == DRAG_ROTATE)
            setCursor(platform::Cursor {});
        break;
    case DRAG_RESIZE:
        if (m_applied) {
            Record(RECORD_RESIZE);
            Status();
        }
        setCursor(platform::Cursor {});
        break;
    case DRAG_BAND:
        if (!IsEmpty(m_dragRect)) {
            const RECT r = ClientToDesignRect(m_dragRect);
            Nodes().ToggleSelectInRect(r.left, r.top, r.right, r.bottom);
            invalidate();
            // EndDrag leaves the rectangle alone, so the finished band is cleared here.
            m_dragRect = {};
            SelectionChanged();
        }
        break;
    default: break;
    }
}

void CHemlarkView::EndDrag()
{
    m_moved = false;
    m_applied = false;
    // The state is cleared before the capture is released, so an onCaptureLost that follows finds
    // DRAG_NONE and records no second step.
    m_dragState = DRAG_NONE;
    if (platform::Window::captureWindow() == handle())
        platform::Window::releaseCapture();
}

void CHemlarkView::onCaptureLost()
{
    // A move, rotation or resize ends as its release would; a rubber band is dropped.
    if (m_dragState == DRAG_BAND) {
        m_dragRect = {};
        invalidate();
    } else {
        FinishDrag();
    }
    // The same resets as in EndDrag, without the release: the capture is already gone.
    m_moved = false;
    m_applied = false;
    m_dragState = DRAG_NONE;
}

bool CHemlarkView::onSetCursor(POINT point)
{
    switch (Nodes().HitTestTracker(true, point.x, point.y)) {
    case 0:
    case 2: setCursor(platform::Cursor::ofShape(platform::CursorShape::SizeNWSE)); break;
    case 1:
    case 3: setCursor(platform::Cursor::ofShape(platform::CursorShape::SizeNESW)); break;
    default: setCursor(platform::Cursor {}); break;
    }
    return true;
}

bool CHemlarkView::onKey(const platform::KeyEvent& event)
{
    // Keys are left to others during a drag that has moved, so its edit and a key move don't mix.
    if ((Frame() && Frame()->IsSewingOrderMode()) || m_moved || !Nodes().HasSelection())
        return false;
    int dx = 0;
    int dy = 0;
    switch (event.key) {
    case platform::KEY_UP: dy = 1; break;
    case platform::KEY_DOWN: dy = -1; break;
    case platform::KEY_LEFT: dx = -1; break;
    case platform::KEY_RIGHT: dx = 1; break;
    case platform::KEY_DELETE:
        // The release of the key is taken as well, but runs no second delete.
        if (event.kind == platform::KeyEvent::Kind::Down && Frame())
            Frame()->RunDeleteCommand();
        return true;
    default: return false;
    }
    if (event.kind == platform::KeyEvent::Kind::Up) {
        // One step for a held key, and none when every move was refused.
        if (m_keyMoved)
            Record(RECORD_KEY_MOVE);
        m_keyMoved = false;
        return true;
    }
    if (Nodes().MoveSelection(dx, dy)) {
        m_keyMoved = true;
        invalidate();
        Status();
    }
    return true;
}

bool CHemlarkView::onMouseWheel(bool control, int delta, POINT point)
{
    // Zooming in mid-drag would leave m_pivot, kept in client pixels, off the design's centre.
    if (m_dragState != DRAG_NONE && control)
        return true;
    if (Frame())
        Frame()->SetFitMode(false);
    if (control) {
        SetZoom(m_zoom + (delta < 0 ? -WHEEL_ZOOM_STEP : WHEEL_ZOOM_STEP));
        return true;
    }
    return CEmbView::onMouseWheel(control, delta, point);
}

void CHemlarkView::onRotateGesture(const platform::RotateGesture& gesture)
{
    if (!isVisible() || (Frame() && Frame()->IsSewingOrderMode()))
        return;
    CEmbCtrl& nodes = Nodes();
    switch (gesture.kind) {
    case platform::RotateGesture::Kind::Begin: {
        const POINT design = ClientToDesign(gesture.center.x, gesture.center.y);
        s_gestureNode = nodes.HitTestCurrent(design.x, design.y);
        // The base angle stays as it was at the start, so each update's angle is taken as the
        // whole turn since then.
        s_gestureBaseAngle = s_gestureNode ? nodes.GetCurrent()->GetAngle() * PI / 180 : 0;
        s_gestureApplied = false;
        break;
    }
    case platform::RotateGesture::Kind::Update:
        if (!s_gestureNode || gesture.angle == 0)
            return;
        // The gesture's angle is subtracted, and the result is cut to whole degrees, not rounded:
        // a base of 90 degrees and a gesture of 0.5 radians (28.6 degrees) give 61.
        if (TransformStep(nodes.RotateSelection(
                ClampToInt(std::int64_t(std::trunc((s_gestureBaseAngle - gesture.angle) * 180 / PI))))))
            s_gestureApplied = true;
        break;
    case platform::RotateGesture::Kind::End:
        if (s_gestureNode && s_gestureApplied) {
            Record(RECORD_MOVE);
            Status();
        }
        s_gestureNode = false;
        s_gestureBaseAngle = 0;
        s_gestureApplied = false;
        break;
    }
}
