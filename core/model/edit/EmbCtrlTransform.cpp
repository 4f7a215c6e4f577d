// Moves, turns, mirrors and scalings of the selection, kept inside the hoop limit.

#include "model/edit/EmbCtrl.h"

#include "model/edit/PlacedRect.h"
#include "model/edit/SavedPlacement.h"
#include "model/lettering/EmbCompData.h"
#include "model/stitch/Angle.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/RectUnion.h"
#include "system/Rounding.h"

#include <cstdint>
#include <new>
#include <vector>

// All selected nodes get one common offset, so their relative positions stay. With a limit, that
// offset is clipped for the selection's rectangle as a whole.
bool CEmbCtrl::MoveSelection(int dx, int dy)
{
    if (!HasLimit()) {
        for (auto& node : m_nodes) {
            if (node->IsSelected())
                node->Offset(dx, dy);
        }
        return true;
    }
    const RECT r = GetNodesRect(true);
    const std::int64_t left = -std::int64_t(m_limitLeft);
    const std::int64_t bottom = -std::int64_t(m_limitBottom);
    std::int64_t x = dx;
    std::int64_t y = dy;
    // A selection wider (taller) than the hoop keeps its left (top) edge on the limit on every
    // move: clipped at the right (bottom) edge instead, it would jump back and forth.
    const bool wider = std::int64_t(r.right) - r.left > std::int64_t(m_limitLeft) + m_limitRight;
    const bool taller = std::int64_t(r.top) - r.bottom > std::int64_t(m_limitTop) + m_limitBottom;
    // With the limit at -500 and the selection's left edge at -480, a dx of -50 would reach -530,
    // so x becomes -20. A selection already beyond the edge is brought back to it, even by a move
    // that would not have got it that far.
    if (wider || r.left + x <= left)
        x = left - r.left;
    else if (r.right + x >= m_limitRight)
        x = std::int64_t(m_limitRight) - r.right;
    if (taller || r.top + y >= m_limitTop)
        y = std::int64_t(m_limitTop) - r.top;
    else if (r.bottom + y <= bottom)
        y = bottom - r.bottom;
    // Pushing against an edge that is already reached clips the move to nothing, which is reported
    // as no change.
    if (x == 0 && y == 0)
        return false;
    for (auto& node : m_nodes) {
        if (node->IsSelected())
            node->Offset(ClampToInt(x), ClampToInt(y));
    }
    return true;
}

// Works on each node by itself, selected or not, so nodes can shift relative to one another.
void CEmbCtrl::KeepInsideLimit()
{
    if (!HasLimit())
        return;
    const std::int64_t left = -std::int64_t(m_limitLeft);
    const std::int64_t bottom = -std::int64_t(m_limitBottom);
    for (auto& node : m_nodes) {
        const RECT r = node->GetRect();
        std::int64_t x = 0;
        std::int64_t y = 0;
        // An edge exactly on the limit also takes this branch, with a shift of 0. A node wider
        // than the hoop therefore rests at the left edge, and repeated calls do not move it to the
        // right one and back; the top edge has the same priority.
        if (r.left <= left)
            x = left - r.left;
        else if (r.right >= m_limitRight)
            x = std::int64_t(m_limitRight) - r.right;
        if (r.top >= m_limitTop)
            y = std::int64_t(m_limitTop) - r.top;
        else if (r.bottom <= bottom)
            y = bottom - r.bottom;
        if (x != 0 || y != 0)
            node->Offset(ClampToInt(x), ClampToInt(y));
    }
}

// Runs in three phases under a limit: save every node, edit and measure every node, then keep or
// restore them all together. The flag asks for full copies of lettering, for edits that change
// more than its placement.
template <class Edit>
bool CEmbCtrl::EditSelection(Edit edit, bool wholeLettering)
{
    std::vector<CEmbNode*> selected;
    for (auto& node : m_nodes) {
        if (node->IsSelected())
            selected.push_back(node.get());
    }
    if (!HasLimit()) {
        for (CEmbNode* node : selected) {
            edit(*node);
            node->UpdateExtents();
        }
        return true;
    }
    // All nodes are saved before the first is edited, so a failed save can refuse without having
    // to undo anything.
    std::vector<CSavedPlacement> saved(selected.size());
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (!saved[i].Save(*selected[i], wholeLettering))
            return false;
    }
    // Measured before the extents are recomputed, so that a refusal finds them untouched.
    RECT all;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        edit(*selected[i]);
        const RECT r = CalcPlacedRect(*selected[i]);
        all = i == 0 ? r : Unite(all, r);
    }
    // The union is tested, so one node beyond the limit takes back the edit of all. A selection
    // that was already outside passes only if the edit brings it in.
    if (!IsInside(all)) {
        for (std::size_t i = 0; i < selected.size(); ++i)
            saved[i].Restore(*selected[i]);
        return false;
    }
    // Only now may the extents change: this moves a group's centre, which Restore could not rely
    // on afterwards.
    for (CEmbNode* node : selected)
        node->UpdateExtents();
    return true;
}

// Each selected node turns by the same delta, so the angles between them are kept. With the
// reference at 350 and a wanted angle of 10, the turn is -340.
bool CEmbCtrl::RotateSelection(int angle)
{
    const CEmbNode* reference = ReferenceNode();
    if (!reference)
        return false;
    // Only a delta of 0 is no rotation; a whole turn is one (the nodes end as they were). The
    // nodes take what is left within one turn.
    const std::int64_t delta = std::int64_t(angle) - reference->GetAngle();
    if (delta == 0)
        return false;
    const int turn = int(delta % 360);
    return EditSelection([turn](CEmbNode& node) { node.Rotate(turn); }, false);
}

// The step is a difference in percentage points, not a factor. With the reference at 100 and a
// wanted 120 the step is 20, so another node at 50 goes to 70 and not to 60.
bool CEmbCtrl::ScaleSelection(int percent)
{
    const CEmbNode* reference = ReferenceNode();
    if (!reference)
        return false;
    const std::int64_t delta = std::int64_t(percent) - reference->GetScale();
    if (delta == 0)
        return false;
    if (delta < -std::int64_t(INT32_MAX) || delta > INT32_MAX)
        return false;
    const int step = int(delta);
    // Checked for the whole selection in advance, so that no node is scaled when another one has
    // to refuse.
    for (const auto& node : m_nodes) {
        if (node->IsSelected() && !ScaleStaysValid(*node, step))
            return false;
    }
    // Lettering is saved whole here, so a refusal copies its old stitches back instead of scaling
    // it a second time.
    return EditSelection([step](CEmbNode& node) { node.ScaleBy(step); }, true);
}

// The other nodes have up-to-date extents, so their stored rectangles will do; only the node under
// trial must be measured from its new placement.
RECT CEmbCtrl::SelectionRectWith(const CEmbNode& changed) const
{
    RECT all;
    bool any = false;
    for (const auto& node : m_nodes) {
        if (!node->IsSelected())
            continue;
        const RECT r = node.get() == &changed ? CalcPlacedRect(changed) : node->GetRect();
        all = any ? Unite(all, r) : r;
        any = true;
    }
    return all;
}

// Each node is tried in turn. One that would leave the limit is put back alone, while flips
// already accepted stay and count in the test of the next node.
template <class Flip>
bool CEmbCtrl::FlipSelection(Flip flip)
{
    for (auto& node : m_nodes) {
        if (!node->IsSelected())
            continue;
        CSavedPlacement saved;
        const bool limited = HasLimit();
        // Without a saved state the flip could not be undone, so the node is passed over.
        if (limited && !saved.Save(*node, false))
            continue;
        flip(*node);
        if (limited && !IsInside(SelectionRectWith(*node))) {
            saved.Restore(*node);
            continue;
        }
        node->UpdateExtents();
        // Flipping a node that already carries the other mirror sets both flags. They are replaced
        // by a turn, so an accepted flip leaves at most one flag set.
        if (node->IsFlipV() && node->IsFlipH()) {
            // Both mirrors are a half turn.
            node->SetFlip(FALSE, FALSE);
            node->Rotate(HALF_TURN);
            node->UpdateExtents();
        }
    }
    return true;
}

bool CEmbCtrl::FlipVSelection()
{
    return FlipSelection([](CEmbNode& node) { node.FlipV(); });
}

bool CEmbCtrl::FlipHSelection()
{
    return FlipSelection([](CEmbNode& node) { node.FlipH(); });
}

// Judges each node separately, so one may be refused while another keeps its step; the result is
// true as soon as one of them changed.
template <class Step>
bool CEmbCtrl::StepLettering(Step step)
{
    bool changed = false;
    for (auto& node : m_nodes) {
        if (!node->IsSelected())
            continue;
        CSavedPlacement saved;
        const bool limited = HasLimit();
        if (limited && !saved.Save(*node, true))
            continue;
        // A step that cannot be laid out puts the node back and still answers true: only a
        // new arc or spacing is a change.
        int arc = 0, spacing = 0;
        node->GetArcSpacing(&arc, &spacing);
        if (!step(*node))
            continue;
        int newArc = 0, newSpacing = 0;
        node->GetArcSpacing(&newArc, &newSpacing);
        if (newArc == arc && newSpacing == spacing)
            continue;
        node->UpdateExtents();
        // Unlike in EditSelection, the extents are recomputed first and the node's own rectangle
        // is tested. Restoring copies the lettering back whole, so this order does no harm to it.
        if (limited && !IsInside(node->GetRect())) {
            saved.Restore(*node);
            continue;
        }
        changed = true;
    }
    return changed;
}

bool CEmbCtrl::ArcSelection(int delta)
{
    return StepLettering([delta](CEmbNode& node) { return node.ArcBy(delta); });
}

bool CEmbCtrl::SpaceSelection(int delta)
{
    return StepLettering([delta](CEmbNode& node) { return node.SpacingBy(delta); });
}
