#include "model/files/GroupFlattening.h"

#include "model/nodes/NodeCopy.h"
#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"

#include <memory>
#include <new>

namespace {

// A deep copy of a group without what adds nothing to its flattening: stitch data and lettering
// whose status is below 1 (an empty lettering cannot even be copied), and the groups that are
// left empty without them.
class CFlatteningCopy : public CEmbGroup {
public:
    // False when any other child cannot be copied.
    bool CopyUsable(const CEmbGroup& src)
    {
        CopyPlacement(src);
        for (const auto& child : src.Children()) {
            if (const CEmbGroup* group = child->AsGroup()) {
                auto copy = std::make_unique<CFlatteningCopy>();
                if (!copy->CopyUsable(*group))
                    return false;
                if (!copy->Children().empty())
                    AddChild(std::move(copy));
                continue;
            }
            if (const CEmbData* data = child->AsData(); data && !data->IsUsable())
                continue;
            auto copy = CopyNode(*child);
            if (!copy)
                return false;
            AddChild(std::move(copy));
        }
        UpdateExtents();
        return true;
    }
};

} // namespace

bool FlattenGroup(const CEmbGroup& group, CEmbData& design)
{
    // Setting the document's own group to identity and back would let its children drift by
    // the rounding of two turns and regenerate its lettering; a copy leaves it as it is.
    CFlatteningCopy copy;
    try {
        if (!copy.CopyUsable(group))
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
