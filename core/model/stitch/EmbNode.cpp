/*
 * Keeps a node's placement: an exact centre, an angle in 0..359, two flips, a scale in per cent
 * and cached extents. Extents are distances from the centre, so moves leave them valid, while
 * turns, flips and scale changes mark them dirty. GetRect uses the cache as it is, so
 * UpdateExtents has to run first after such a change.
 */
#include "model/stitch/EmbNode.h"

#include "model/stitch/Angle.h"
#include "model/stitch/EmbGroup.h"
#include "system/Rounding.h"

#include <cstdint>
#include <limits>

CEmbData* CEmbNode::AsData() { return nullptr; }
CEmbGroup* CEmbNode::AsGroup() { return nullptr; }

void CEmbNode::Offset(int dx, int dy)
{
    m_x += dx;
    m_y += dy;
}

void CEmbNode::OffsetExact(double dx, double dy)
{
    m_x += dx;
    m_y += dy;
}

// Summed in 64 bits, so a huge delta cannot overflow: 350 + 20 gives 10, and 10 - 30 gives 340.
void CEmbNode::Rotate(int delta)
{
    if (delta == 0)
        return;
    m_angle = NormalizeAngle(std::int64_t(m_angle) + delta);
    m_extentsDirty = true;
}

// Mirroring reverses the sense of a turn, so 30 becomes 330 and 0 stays 0. A second flip restores
// both flag and angle.
void CEmbNode::FlipV()
{
    m_flipV = !m_flipV;
    m_angle = NormalizeAngle(360 - std::int64_t(m_angle));
    m_extentsDirty = true;
}

void CEmbNode::FlipH()
{
    m_flipH = !m_flipH;
    m_angle = NormalizeAngle(360 - std::int64_t(m_angle));
    m_extentsDirty = true;
}

void CEmbNode::ScaleBy(int delta)
{
    if (delta == 0 || !ScaleStaysValid(*this, delta))
        return;
    m_scale += delta;
    m_extentsDirty = true;
}

bool CEmbNode::ArcBy(int) { return false; }
bool CEmbNode::SpacingBy(int) { return false; }
bool CEmbNode::IsArcLayout() const { return false; }
bool CEmbNode::CanArc() const { return false; }

bool CEmbNode::GetArcSpacing(int* arc, int* spacing) const
{
    if (arc)
        *arc = 0;
    if (spacing)
        *spacing = 0;
    return false;
}

int CEmbNode::GetStitchCount() const { return 0; }
int CEmbNode::GetLayerCount() const { return 0; }

void CEmbNode::SetPos(int x, int y)
{
    m_x = x;
    m_y = y;
}

void CEmbNode::SetPosExact(double x, double y)
{
    m_x = x;
    m_y = y;
}

void CEmbNode::SetAngle(int angle)
{
    const int a = NormalizeAngle(angle);
    if (a == m_angle)
        return;
    m_angle = a;
    m_extentsDirty = true;
}

// Compares truth values, as a BOOL may hold any nonzero number. Going through the virtual flips
// lets a group mirror its children, and each flip made also mirrors the angle.
void CEmbNode::SetFlip(BOOL flipV, BOOL flipH)
{
    if (!flipV != !m_flipV)
        FlipV();
    if (!flipH != !m_flipH)
        FlipH();
}

void CEmbNode::SetScale(int percent)
{
    if (percent == m_scale || percent < 1)
        return;
    m_scale = percent;
    m_extentsDirty = true;
}

void CEmbNode::SetArcSpacing(int, int) {}

RECT CEmbNode::CalcRect(int, BOOL, BOOL, int) const { return {}; }
RECT CEmbNode::CalcExtents(int, BOOL, BOOL, int) const { return {}; }
void CEmbNode::UpdateExtents() {}

POINT CEmbNode::GetCenter() const { return {RoundToInt(m_x), RoundToInt(m_y)}; }

RECT CEmbNode::GetRect() const { return PlaceExtents(m_extents); }

// With y pointing up, top is added and bottom subtracted: centre (100, 50) with extents 10, 20,
// 30, 40 gives left 90, top 70, right 130, bottom 10.
RECT CEmbNode::PlaceExtents(const RECT& extents) const
{
    const std::int64_t x = RoundToInt(m_x);
    const std::int64_t y = RoundToInt(m_y);
    return {ClampToInt(x - extents.left), ClampToInt(y + extents.top), ClampToInt(x + extents.right),
        ClampToInt(y - extents.bottom)};
}

void CEmbNode::ResetPlacement()
{
    m_x = 0;
    m_y = 0;
    m_angle = 0;
    m_flipV = FALSE;
    m_flipH = FALSE;
    m_scale = 100;
    m_extents = {};
    m_extentsDirty = true;
}

// Assigns the fields directly, because going through the flips would mirror the angle. Extents are
// not copied, only marked dirty.
void CEmbNode::CopyPlacement(const CEmbNode& src)
{
    m_x = src.m_x;
    m_y = src.m_y;
    m_angle = src.m_angle;
    m_flipV = src.m_flipV;
    m_flipH = src.m_flipH;
    m_scale = src.m_scale;
    m_extentsDirty = true;
}

// Checks the whole subtree before anything changes, so a scaling is applied everywhere or nowhere:
// -30 is refused for a group at 100 that holds a child at 20.
bool ScaleStaysValid(const CEmbNode& node, int delta)
{
    const std::int64_t scale = std::int64_t(node.GetScale()) + delta;
    if (scale < 1 || scale > std::numeric_limits<int>::max())
        return false;
    if (const CEmbGroup* group = node.AsGroup()) {
        for (const auto& child : group->Children()) {
            if (!ScaleStaysValid(*child, delta))
                return false;
        }
    }
    return true;
}
