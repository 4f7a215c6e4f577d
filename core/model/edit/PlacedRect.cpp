/*
 * Measures a single node from its present angle, mirrors and scale, and a group by recursion
 * through its children, however deeply nested.
 */
#include "model/edit/PlacedRect.h"

#include "model/stitch/EmbGroup.h"
#include "model/stitch/RectUnion.h"

RECT CalcPlacedRect(const CEmbNode& node)
{
    const CEmbGroup* group = node.AsGroup();
    if (!group)
        return node.CalcRect(node.GetAngle(), node.IsFlipV(), node.IsFlipH(), node.GetScale());
    RECT all;
    bool any = false;
    for (const auto& child : group->Children())
        UniteNonEmpty(all, any, CalcPlacedRect(*child));
    return all;
}
