/*
 * Owns the ordered node list and does the picking, selecting, deleting and reordering on it.
 * Clicks are resolved from the tail, where the topmost nodes are, while the sewing-order pick
 * searches from the head by exact rectangle. The selection lives in the nodes' own flags and is
 * counted afresh on each query. m_current is a plain pointer to a node owned by the list, so code
 * that deselects or deletes that node must clear the pointer as well.
 */
#include "model/edit/EmbCtrl.h"

#include "model/edit/EmbCtrl_p.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"
#include "model/stitch/RectUnion.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

using emb_ctrl::Holds;

namespace {

// Nodes thinner than this on either axis are hit within HIT_TOLERANCE, so that a straight run
// of stitches can be clicked.
constexpr std::int64_t THIN_NODE = 3;
constexpr std::int64_t HIT_TOLERANCE = 50;

// A group answers for its whole content; a node that is neither group nor data counts as not
// light.
bool IsLight(const CEmbNode& node)
{
    if (const CEmbGroup* group = node.AsGroup())
        return group->AreAllColorsLight();
    const CEmbData* data = node.AsData();
    return data && data->AreAllColorsLight();
}

// The tolerance widens both axes even if only one is thin. A vertical run from x 100 to 101 is 1
// wide, so it is hit from x 50 to 151 and also 50 units above and below its ends.
bool IsUnder(const CEmbNode& node, int x, int y)
{
    const RECT r = node.GetRect();
    const std::int64_t width = std::llabs(std::int64_t(r.right) - r.left);
    const std::int64_t height = std::llabs(std::int64_t(r.top) - r.bottom);
    const std::int64_t tol = (width < THIN_NODE || height < THIN_NODE) ? HIT_TOLERANCE : 0;
    return r.left - tol <= x && x <= r.right + tol && r.bottom - tol <= y && y <= r.top + tol;
}

} // namespace

CEmbCtrl::CEmbCtrl() = default;

CEmbCtrl::~CEmbCtrl() { DeleteAll(); }

void CEmbCtrl::AppendNode(std::unique_ptr<CEmbNode> node)
{
    // The other methods dereference the entries without a check, so a null must not get into the
    // list.
    if (node)
        m_nodes.push_back(std::move(node));
}

void CEmbCtrl::SetLimit(int left, int top, int right, int bottom)
{
    m_limitLeft = left;
    m_limitTop = top;
    m_limitRight = right;
    m_limitBottom = bottom;
}

// One non-zero distance switches the limit on, and the distances left at 0 then act as real edges
// through the hoop centre.
bool CEmbCtrl::HasLimit() const { return m_limitLeft || m_limitTop || m_limitRight || m_limitBottom; }

// The limits are distances, so left and bottom are negated to become coordinates: with m_limitLeft
// 500, a left edge at -500 passes and -501 fails. With all four at 0 an ordinary rectangle fails,
// so callers ask HasLimit first.
bool CEmbCtrl::IsInside(const RECT& r) const
{
    return r.left >= -std::int64_t(m_limitLeft) && r.right <= m_limitRight && r.top <= m_limitTop
        && r.bottom >= -std::int64_t(m_limitBottom);
}

void CEmbCtrl::DeleteSelected()
{
    std::erase_if(m_nodes, [this](const std::unique_ptr<CEmbNode>& node) {
        if (!node->IsSelected())
            return false;
        // Compared while the node still exists; once it is erased, m_current would dangle.
        if (node.get() == m_current)
            m_current = nullptr;
        return true;
    });
}

void CEmbCtrl::DeleteAll()
{
    m_current = nullptr;
    m_nodes.clear();
}

// A selected node wins even when unselected ones lie above it. With A selected below B and C, all
// under the point, the walk from the tail remembers C, passes B and returns A.
CEmbNode* CEmbCtrl::HitTest(int x, int y) const
{
    CEmbNode* unselected = nullptr;
    for (auto it = m_nodes.rbegin(); it != m_nodes.rend(); ++it) {
        CEmbNode& node = **it;
        if (!IsUnder(node, x, y))
            continue;
        if (node.IsSelected())
            return &node;
        if (!unselected)
            unselected = &node;
    }
    return unselected;
}

bool CEmbCtrl::HasLightNode() const
{
    return std::any_of(m_nodes.begin(), m_nodes.end(), [](const auto& node) { return IsLight(*node); });
}

// A click on an already selected node keeps the others selected and only changes which one is
// current; a click on an unselected node replaces the selection.
bool CEmbCtrl::SelectAt(int x, int y)
{
    CEmbNode* hit = HitTest(x, y);
    if (!hit) {
        ClearSelection();
        return false;
    }
    if (!hit->IsSelected()) {
        for (auto& node : m_nodes)
            node->SetSelected(false);
    }
    hit->SetSelected(true);
    m_current = hit;
    return true;
}

// True means that a node has just become selected. False covers both a miss, which clears the
// selection, and a hit that deselected its node.
bool CEmbCtrl::ToggleSelectAt(int x, int y)
{
    CEmbNode* hit = HitTest(x, y);
    if (!hit) {
        ClearSelection();
        return false;
    }
    if (hit->IsSelected()) {
        Deselect(*hit);
        return false;
    }
    hit->SetSelected(true);
    m_current = hit;
    return true;
}

// Uses the plain rectangles, without the tolerance for thin nodes. Nodes selected here do not
// become current, so ReferenceNode may have to fall back on the first selected one.
void CEmbCtrl::ToggleSelectInRect(int left, int top, int right, int bottom)
{
    // The rectangle of a drag may have been drawn in any direction.
    const RECT area {std::min(left, right), std::max(top, bottom), std::max(left, right), std::min(top, bottom)};
    for (auto& node : m_nodes) {
        const RECT r = node->GetRect();
        const bool meets = r.left <= area.right && area.left <= r.right && r.bottom <= area.top && area.bottom <= r.top;
        if (!meets)
            continue;
        if (node->IsSelected())
            Deselect(*node);
        else
            node->SetSelected(true);
    }
}

void CEmbCtrl::Deselect(CEmbNode& node)
{
    node.SetSelected(false);
    if (m_current == &node)
        m_current = nullptr;
}

void CEmbCtrl::ClearSelection()
{
    for (auto& node : m_nodes)
        node->SetSelected(false);
    m_current = nullptr;
}

bool CEmbCtrl::HasSelection() const
{
    return std::any_of(m_nodes.begin(), m_nodes.end(), [](const auto& node) { return node->IsSelected(); });
}

int CEmbCtrl::GetSelectedCount() const
{
    return int(std::count_if(m_nodes.begin(), m_nodes.end(), [](const auto& node) { return node->IsSelected(); }));
}

bool CEmbCtrl::HasSelectedText() const
{
    return std::any_of(m_nodes.begin(), m_nodes.end(), [](const auto& node) {
        const CEmbData* data = node->AsData();
        return node->IsSelected() && data && data->IsCompData();
    });
}

bool CEmbCtrl::CanArcSelection() const
{
    return std::any_of(
        m_nodes.begin(), m_nodes.end(), [](const auto& node) { return node->IsSelected() && node->CanArc(); });
}

RECT CEmbCtrl::GetNodesRect(bool selectedOnly) const
{
    RECT all;
    bool any = false;
    for (const auto& node : m_nodes) {
        if (selectedOnly && !node->IsSelected())
            continue;
        // The first rectangle is taken as it is. United with the initial zeros, a node from 100 to
        // 200 would wrongly give 0 to 200.
        all = any ? Unite(all, node->GetRect()) : node->GetRect();
        any = true;
    }
    return all;
}

CEmbNode* CEmbCtrl::ReferenceNode() const
{
    if (m_current)
        return m_current;
    const auto it = std::find_if(m_nodes.begin(), m_nodes.end(), [](const auto& node) { return node->IsSelected(); });
    return it == m_nodes.end() ? nullptr : it->get();
}

CEmbCtrl::NodeList::iterator CEmbCtrl::FindContaining(int x, int y)
{
    return std::find_if(m_nodes.begin(), m_nodes.end(), [x, y](const auto& node) { return Holds(node->GetRect(), x, y); });
}

// A miss leaves the selection untouched.
bool CEmbCtrl::HitTestCurrent(int x, int y)
{
    if (!m_current || !Holds(m_current->GetRect(), x, y))
        return false;
    for (auto& node : m_nodes) {
        if (node.get() != m_current)
            node->SetSelected(false);
    }
    return true;
}

// Because the search starts at the head, repeated calls at one point go round the overlapping
// nodes: A, B, C becomes B, C, A and then C, A, B.
bool CEmbCtrl::MoveToLastAt(int x, int y)
{
    const auto it = FindContaining(x, y);
    if (it == m_nodes.end())
        return false;
    // This also drops the current node; the moved node ends up selected but not current.
    ClearSelection();
    // The node is taken out of its slot first, since erasing a slot that still owned it would
    // destroy it.
    std::unique_ptr<CEmbNode> node = std::move(*it);
    m_nodes.erase(it);
    node->SetSelected(true);
    m_nodes.push_back(std::move(node));
    return true;
}

// The index counts positions in the list before the move, selected nodes included. With A, B, C,
// D, of which B and D are selected, index 2 names C, and the result is A, B, D, C.
bool CEmbCtrl::MoveSelectionTo(int index)
{
    const int selected = GetSelectedCount();
    if (m_nodes.empty() || selected == GetCount())
        return false;
    const CEmbNode* target = nullptr;
    // If the index falls on a selected node, the next unselected one becomes the target. An index
    // out of range, or no unselected node from there on, leaves the target null.
    if (index >= 0 && index < GetCount()) {
        const auto it = std::find_if(
            m_nodes.begin() + index, m_nodes.end(), [](const auto& node) { return !node->IsSelected(); });
        if (it != m_nodes.end())
            target = it->get();
    }
    NodeList moved;
    NodeList kept;
    moved.reserve(std::size_t(selected));
    kept.reserve(m_nodes.size() - std::size_t(selected));
    // Splits the list while keeping the order within each half. The target stays valid because it
    // points to the node itself and not to its slot.
    for (auto& node : m_nodes)
        (node->IsSelected() ? moved : kept).push_back(std::move(node));
    // A null target matches nothing in kept, so the selection goes to the tail.
    const auto at = std::find_if(kept.begin(), kept.end(), [target](const auto& node) { return node.get() == target; });
    kept.insert(at, std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
    m_nodes = std::move(kept);
    return true;
}
