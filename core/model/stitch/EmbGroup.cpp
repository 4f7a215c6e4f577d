/*
 * Applies each transform of a group to its children and then to the group's own placement.
 * Children hold absolute positions, not offsets from the group, so every move, turn, flip or
 * scaling has to reach them directly, and nested groups pass it on. Turning, flipping and scaling
 * work about the group's centre, which UpdateExtents resets to the middle of the children's union.
 * Child offsets are read before anything moves, because the child's own call and the group's
 * update come afterwards.
 */
#include "model/stitch/EmbGroup.h"

#include "model/stitch/Angle.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/RectUnion.h"
#include "system/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The centre of a rectangle (truncating divisions: an odd height goes toward the top) and the
// extents of the rectangle about it.
POINT CentreOf(const RECT& r)
{
    // Widened to 64 bits so that the differences cannot overflow. With top 10 and bottom 5, -5 / 2
    // gives -2 and the centre lies at 8.
    const std::int64_t left = r.left, top = r.top, right = r.right, bottom = r.bottom;
    return {ClampToInt(left + (right - left) / 2), ClampToInt(top + (bottom - top) / 2)};
}

// Gives distances outward from the centre, y pointing up, which PlaceExtents turns back into a
// rectangle. Left 0, top 10, right 5, bottom 5 about (2, 8) become 2, 2, 3, 3.
RECT ExtentsAbout(const RECT& r, POINT c)
{
    const std::int64_t cx = c.x, cy = c.y;
    return {ClampToInt(cx - r.left), ClampToInt(r.top - cy), ClampToInt(r.right - cx), ClampToInt(cy - r.bottom)};
}


} // namespace

CEmbGroup::CEmbGroup()
    : CEmbNode(EMB_NODE_GROUP)
{
}

CEmbGroup::~CEmbGroup() = default;

CEmbGroup* CEmbGroup::AsGroup() { return this; }

void CEmbGroup::Offset(int dx, int dy)
{
    for (auto& child : m_children)
        child->Offset(dx, dy);
    CEmbNode::Offset(dx, dy);
}

void CEmbGroup::OffsetExact(double dx, double dy)
{
    for (auto& child : m_children)
        child->OffsetExact(dx, dy);
    CEmbNode::OffsetExact(dx, dy);
}

// The child turns about its own centre first, then moves along the arc. For d = 90 a child 10 to
// the right of the centre ends 10 below it, so it is shifted by (-10, -10).
void CEmbGroup::TurnChildren(int d)
{
    const double radians = DegreesToRadians(d);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    for (auto& child : m_children) {
        const double ox = child->GetX() - m_x;
        const double oy = child->GetY() - m_y;
        child->Rotate(d);
        // Clockwise in the y-up plane.
        const double nx = ox * c + oy * s;
        const double ny = -ox * s + oy * c;
        child->OffsetExact(nx - ox, ny - oy);
    }
}

void CEmbGroup::Rotate(int delta)
{
    const int d = delta % 360;
    TurnChildren(d);
    if (d == 0)
        return;
    m_angle = NormalizeAngle(std::int64_t(m_angle) + d);
    m_extentsDirty = true;
}

// Children turn by the difference, so their angles relative to the group survive. From 30,
// SetAngle(-90) turns them by -120 and stores 270.
void CEmbGroup::SetAngle(int angle)
{
    const int a = angle % 360;
    TurnChildren(a - m_angle);
    const int normalized = NormalizeAngle(a);
    if (normalized == m_angle)
        return;
    m_angle = normalized;
    m_extentsDirty = true;
}

// Mirrors each child in place, then moves it to the other side of the centre line: with the centre
// at 10, a child at 30 moves by -40 to -10.
void CEmbGroup::FlipV()
{
    for (auto& child : m_children) {
        const double dy = 2 * (m_y - child->GetY());
        child->FlipV();
        child->OffsetExact(0, dy);
    }
    CEmbNode::FlipV();
}

void CEmbGroup::FlipH()
{
    for (auto& child : m_children) {
        const double dx = 2 * (m_x - child->GetX());
        child->FlipH();
        child->OffsetExact(dx, 0);
    }
    CEmbNode::FlipH();
}

// The delta is in percentage points and added at every level, so each child's distance grows by
// its own ratio: for +50, a child at 50 moves twice as far out, one at 100 only 1.5 times. The
// ratio must be taken before the child's scale changes.
void CEmbGroup::ScaleBy(int delta)
{
    // A scale below 1 would divide by zero below; such a change is refused for the whole tree.
    if (delta == 0 || !ScaleStaysValid(*this, delta))
        return;
    for (auto& child : m_children) {
        const double factor = double(std::int64_t(child->GetScale()) + delta) / child->GetScale();
        child->SetPosExact(m_x + (child->GetX() - m_x) * factor, m_y + (child->GetY() - m_y) * factor);
        child->ScaleBy(delta);
    }
    m_scale += delta;
    m_extentsDirty = true;
}

void CEmbGroup::SetScale(int percent)
{
    if (percent < 1)
        return;
    ScaleBy(percent - m_scale);
}

int CEmbGroup::GetStitchCount() const
{
    std::int64_t sum = 0;
    for (const auto& child : m_children)
        sum += child->GetStitchCount();
    return ClampToInt(sum);
}

int CEmbGroup::GetLayerCount() const
{
    std::int64_t sum = 0;
    for (const auto& child : m_children)
        sum += child->GetLayerCount();
    return ClampToInt(sum);
}

// Children shift by whole units from the rounded centre and keep their fractions, while the group
// lands exactly on the target. From 10.4 to 20 the children move 10.
void CEmbGroup::SetPos(int x, int y)
{
    const int dx = ClampToInt(std::int64_t(x) - RoundToInt(m_x));
    const int dy = ClampToInt(std::int64_t(y) - RoundToInt(m_y));
    for (auto& child : m_children)
        child->Offset(dx, dy);
    CEmbNode::SetPos(x, y);
}

void CEmbGroup::SetPosExact(double x, double y)
{
    for (auto& child : m_children)
        child->OffsetExact(x - m_x, y - m_y);
    CEmbNode::SetPosExact(x, y);
}

RECT CEmbGroup::CalcRect(int angle, BOOL flipV, BOOL flipH, int scale) const
{
    RECT all;
    bool any = false;
    for (const auto& child : m_children)
        UniteNonEmpty(all, any, child->CalcRect(angle, flipV, flipH, scale));
    return all;
}

// Measured about the centre of the rectangle just computed, not about the group's current
// position.
RECT CEmbGroup::CalcExtents(int angle, BOOL flipV, BOOL flipH, int scale) const
{
    const RECT rect = CalcRect(angle, flipV, flipH, scale);
    return ExtentsAbout(rect, CentreOf(rect));
}

// Returns on a clear flag without asking the children. Otherwise they are updated first, since
// GetRect relies on their cached extents.
void CEmbGroup::UpdateExtents()
{
    if (!m_extentsDirty)
        return;
    m_extentsDirty = false;
    RECT all;
    bool any = false;
    for (auto& child : m_children) {
        child->UpdateExtents();
        UniteNonEmpty(all, any, child->GetRect());
    }
    const POINT centre = CentreOf(all);
    m_extents = ExtentsAbout(all, centre);
    m_x = centre.x;
    m_y = centre.y;
}

// The child keeps its absolute position; the group's centre follows at the next UpdateExtents.
void CEmbGroup::AddChild(std::unique_ptr<CEmbNode> child)
{
    if (!child)
        return;
    child->m_parent = this;
    m_children.push_back(std::move(child));
    m_extentsDirty = true;
}

std::unique_ptr<CEmbNode> CEmbGroup::RemoveChild(CEmbNode* child)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == m_children.end())
        return nullptr;
    // Ownership is taken out before the erase, which would otherwise delete the node.
    std::unique_ptr<CEmbNode> removed = std::move(*it);
    m_children.erase(it);
    removed->m_parent = nullptr;
    m_extentsDirty = true;
    return removed;
}

std::vector<std::unique_ptr<CEmbNode>> CEmbGroup::RemoveAll()
{
    for (auto& child : m_children)
        child->m_parent = nullptr;
    std::vector<std::unique_ptr<CEmbNode>> children = std::move(m_children);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_children.clear();
    m_extentsDirty = true;
    return children;
}

// A nested group without children counts as not light and makes the whole result false.
bool CEmbGroup::AreAllColorsLight() const
{
    if (m_children.empty())
        return false;
    for (const auto& child : m_children) {
        if (const CEmbGroup* group = child->AsGroup()) {
            if (!group->AreAllColorsLight())
                return false;
        } else if (const CEmbData* data = child->AsData()) {
            if (!data->AreAllColorsLight())
                return false;
        } else {
            return false;
        }
    }
    return true;
}
