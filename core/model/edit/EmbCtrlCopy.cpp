// Copies of the selection: duplication and the four-corner arrangement; centring.

#include "model/edit/EmbCtrl.h"

#include "model/nodes/NodeCopy.h"
#include "model/stitch/Angle.h"
#include "model/stitch/EmbGroup.h"
#include "system/Rounding.h"

#include <cstdint>
#include <new>

namespace {

// The steps of the four-corner arrangement; each puts a copy in another quarter of the hoop.
enum CornerStep { MIRROR_X_LEFT = 0, TURN_OPPOSITE = 1, MIRROR_Y_BELOW = 2, TURN_OPPOSITE_AGAIN = 3, MIRROR_X_AGAIN = 4 };
// Steps are taken three in a row from the start step, up to 2, 3, 4; that is why the last two
// enumerators repeat the first two placements.
constexpr int CORNER_COPIES = 3;

// Takes the centre of the source. For (300, 200) the copies stand at (-300, 200), (-300, -200) and
// (300, -200). The opposite quarter is mirrored on both axes, which equals a half turn.
void PlaceCornerCopy(CEmbGroup& copy, int step, double cx, double cy)
{
    switch (step) {
    case MIRROR_X_LEFT:
    case MIRROR_X_AGAIN:
        copy.SetPosExact(-cx, cy);
        copy.FlipH();
        break;
    case TURN_OPPOSITE:
    case TURN_OPPOSITE_AGAIN:
        copy.SetPosExact(-cx, -cy);
        copy.Rotate(HALF_TURN);
        break;
    default:
        copy.SetPosExact(cx, -cy);
        copy.FlipV();
        break;
    }
}

} // namespace

bool CEmbCtrl::DuplicateSelection()
{
    // Copies are collected apart, because appending to m_nodes inside the loop would invalidate
    // its iterators.
    NodeList copies;
    bool complete = true;
    for (auto& node : m_nodes) {
        if (!node->IsSelected())
            continue;
        Deselect(*node);
        std::unique_ptr<CEmbNode> copy = CopyNode(*node);
        if (!copy) {
            complete = false;
            continue;
        }
        try {
            copies.push_back(std::move(copy));
        } catch (const std::bad_alloc&) {
            complete = false;
        }
    }
    if (copies.empty() || !complete)
        return false;
    try {
        // With the room reserved, the appends below cannot reallocate, so the list does not end up
        // with only some of the copies.
        m_nodes.reserve(m_nodes.size() + copies.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (auto& copy : copies) {
        copy->SetSelected(true);
        m_nodes.push_back(std::move(copy));
    }
    return true;
}

bool CEmbCtrl::CenterSelection(int x, int y)
{
    if (!HasSelection())
        return false;
    const RECT r = GetNodesRect(true);
    // Summed in 64 bits, as two large coordinates could overflow an int. A selection from 100 to
    // 300 centred on x 0 gives a dx of -200.
    const std::int64_t dx = x - (std::int64_t(r.right) + r.left) / 2;
    const std::int64_t dy = y - (std::int64_t(r.bottom) + r.top) / 2;
    if (dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX)
        return false;
    // With a limit the move is clipped, so the selection may stop short of the point.
    return MoveSelection(int(dx), int(dy));
}

bool CEmbCtrl::ArrangeCorner()
{
    const int selected = GetSelectedCount();
    if (selected == 0)
        return false;
    // A temporary group of copies, so that the selected nodes themselves stay in the list
    // untouched.
    CEmbGroup source;
    try {
        for (const auto& node : m_nodes) {
            if (node->IsSelected())
                source.AddChild(CopyNode(*node));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Fewer children than selected nodes means that a copy is missing, and nothing has been
    // appended yet.
    if (int(source.Children().size()) != selected)
        return false;
    // The centre read next depends on the extents of the children just added.
    source.UpdateExtents();
    const POINT c = source.GetCenter();
    // From the start step the copies go clockwise round the hoop centre from the source's
    // quarter.
    const int start = (c.x > 0 && c.y > 0) || (c.x < 0 && c.y < 0) ? MIRROR_Y_BELOW : MIRROR_X_LEFT;
    bool appended = false;
    // A centre at (300, 200) starts below and gives (300, -200), (-300, -200), (-300, 200). A
    // centre at (-300, 200), or one on an axis, starts with the x mirror.
    for (int step = start; step < start + CORNER_COPIES; ++step) {
        CEmbGroup copy;
        try {
            if (!copy.Copy(source))
                break;
            m_nodes.reserve(m_nodes.size() + copy.Children().size());
        } catch (const std::bad_alloc&) {
            break;
        }
        PlaceCornerCopy(copy, step, c.x, c.y);
        copy.UpdateExtents();
        // The copy is pushed back as a whole, at most one way per axis. With a right limit of 500
        // and a right edge at 530, dx is -30; a copy too wide for the hoop is aligned at the left.
        if (HasLimit()) {
            const RECT r = copy.GetRect();
            const std::int64_t left = -std::int64_t(m_limitLeft);
            const std::int64_t bottom = -std::int64_t(m_limitBottom);
            std::int64_t dx = 0;
            std::int64_t dy = 0;
            if (r.left < left)
                dx = left - r.left;
            else if (r.right > m_limitRight)
                dx = std::int64_t(m_limitRight) - r.right;
            if (r.top > m_limitTop)
                dy = std::int64_t(m_limitTop) - r.top;
            else if (r.bottom < bottom)
                dy = bottom - r.bottom;
            if (dx != 0 || dy != 0)
                copy.Offset(ClampToInt(dx), ClampToInt(dy));
        }
        // The group was only a carrier: its children join the list as separate nodes, unselected,
        // so that the selection stays on the source.
        for (auto& child : copy.RemoveAll()) {
            child->SetSelected(false);
            m_nodes.push_back(std::move(child));
            appended = true;
        }
    }
    return appended;
}
