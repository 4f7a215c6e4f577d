#include "model/edit/PlacedRect.h"

#include "model/stitch/EmbGroup.h"

#include <algorithm>

RECT CalcPlacedRect(const CEmbNode& node)
{
    const CEmbGroup* group = node.AsGroup();
    if (!group)
        return node.CalcRect(node.GetAngle(), node.IsFlipV(), node.IsFlipH(), node.GetScale());
    RECT all;
    bool any = false;
    for (const auto& child : group->Children()) {
        const RECT r = CalcPlacedRect(*child);
        if (r == RECT {})
            continue;
        if (!any) {
            all = r;
            any = true;
            continue;
        }
        all.left = std::min(all.left, r.left);
        all.top = std::max(all.top, r.top);
        all.right = std::max(all.right, r.right);
        all.bottom = std::min(all.bottom, r.bottom);
    }
    return all;
}
