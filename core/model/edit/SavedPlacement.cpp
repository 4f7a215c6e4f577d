/*
 * Takes a snapshot of the placement of a node and its descendants, and puts it back after a trial
 * edit. Save flattens the tree into a list, parent before children, and Restore walks the tree in
 * the same order, so entries and nodes are matched by position alone. The tree must therefore keep
 * its shape between the two calls.
 */
#include "model/edit/SavedPlacement.h"

#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbGroup.h"

#include <new>

struct CSavedPlacement::tagPlacement {
    double x = 0;
    double y = 0;
    int angle = 0;
    BOOL flipV = FALSE;
    BOOL flipH = FALSE;
    int scale = 100;
    // Null unless whole lettering was asked for and the node is lettering; when set, it takes the
    // place of the fields above on restoring.
    std::unique_ptr<CEmbCompData> lettering; // the whole node, when kept whole
};

CSavedPlacement::CSavedPlacement() = default;
CSavedPlacement::~CSavedPlacement() = default;
CSavedPlacement::CSavedPlacement(CSavedPlacement&&) noexcept = default;
CSavedPlacement& CSavedPlacement::operator=(CSavedPlacement&&) noexcept = default;

bool CSavedPlacement::Save(const CEmbNode& node, bool wholeLettering)
{
    m_placements.clear();
    try {
        SaveTree(node, wholeLettering);
    } catch (const std::bad_alloc&) {
        // A partly filled list is dropped, which makes a later Restore do nothing.
        m_placements.clear();
        return false;
    }
    return true;
}

void CSavedPlacement::SaveTree(const CEmbNode& node, bool wholeLettering)
{
    // The reference is good only until the next entry is added, so all fields are filled before
    // the recursion into the children.
    tagPlacement& p = m_placements.emplace_back();
    p.x = node.GetX();
    p.y = node.GetY();
    p.angle = node.GetAngle();
    p.flipV = node.IsFlipV();
    p.flipH = node.IsFlipH();
    p.scale = node.GetScale();
    if (const CEmbData* data = node.AsData()) {
        if (const CEmbCompData* lettering = data->AsCompData(); lettering && wholeLettering) {
            p.lettering = std::make_unique<CEmbCompData>();
            // A failed copy of usable lettering is treated like lack of memory and makes Save
            // answer false.
            if (!p.lettering->Copy(*lettering) && lettering->IsUsable())
                throw std::bad_alloc();
        }
        return;
    }
    if (const CEmbGroup* group = node.AsGroup()) {
        for (const auto& child : group->Children())
            SaveTree(*child, wholeLettering);
    }
}

void CSavedPlacement::Restore(CEmbNode& node) const
{
    if (!m_placements.empty())
        RestoreTree(node, 0);
}

// Returns the index of the next unread entry. For a group with children A and B, the group takes
// 0, A takes 1 and returns 2, and B takes 2 and returns 3.
std::size_t CSavedPlacement::RestoreTree(CEmbNode& node, std::size_t index) const
{
    if (index >= m_placements.size())
        return index;
    const tagPlacement& p = m_placements[index++];
    if (p.lettering) {
        if (CEmbData* data = node.AsData(); data && data->AsCompData()) {
            // Placement and stitches as they were, without regenerating them.
            data->AsCompData()->Copy(*p.lettering);
            return index;
        }
    }
    // The node's own fields only (the base operations): its children are put back one by
    // one below, so a group must not carry them along.
    if (!node.IsFlipV() != !p.flipV)
        node.CEmbNode::FlipV();
    // The flip is a toggle, so it is called only on a difference. Negating both sides makes all
    // non-zero BOOL values compare as equal.
    if (!node.IsFlipH() != !p.flipH)
        node.CEmbNode::FlipH();
    node.CEmbNode::SetAngle(p.angle);
    node.CEmbNode::SetScale(p.scale);
    node.CEmbNode::SetPosExact(p.x, p.y);
    if (CEmbGroup* group = node.AsGroup()) {
        for (const auto& child : group->Children())
            index = RestoreTree(*child, index);
    }
    return index;
}
