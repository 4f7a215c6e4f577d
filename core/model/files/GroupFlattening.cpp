#include "model/files/GroupFlattening.h"

#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"

#include <new>

bool FlattenGroup(const CEmbGroup& group, CEmbData& design)
{
    // Setting the document's own group to identity and back would let its children drift by
    // the rounding of two turns and regenerate its lettering; a copy leaves it as it is.
    CEmbGroup copy;
    try {
        if (!copy.Copy(group))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The copy is centred on its children's union; undo its transform in the reverse order of
    // a node's (mirror, scale, turn, move).
    const double x = copy.GetX();
    const double y = copy.GetY();
    copy.SetPosExact(0, 0);
    copy.SetAngle(0);
    copy.SetScale(100);
    copy.SetFlip(FALSE, FALSE);
    const CEmbNode* const nodes[] = {&copy};
    CEmbConvert convert;
    if (!convert.Convert(design, nodes))
        return false;
    design.SetFlip(group.IsFlipV(), group.IsFlipH());
    design.SetAngle(group.GetAngle());
    design.SetScale(group.GetScale());
    design.SetPosExact(x, y);
    design.UpdateExtents();
    return true;
}
