// Deep copies of any node, and of a group, whose children may be of any kind.

#include "model/nodes/NodeCopy.h"

#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"

#include <new>
#include <utility>

std::unique_ptr<CEmbNode> CopyNode(const CEmbNode& node)
{
    try {
        if (const CEmbGroup* group = node.AsGroup()) {
            auto copy = std::make_unique<CEmbGroup>();
            return copy->Copy(*group) ? std::move(copy) : nullptr;
        }
        const CEmbData* data = node.AsData();
        if (!data)
            return nullptr;
        if (const CEmbCompData* lettering = data->AsCompData()) {
            auto copy = std::make_unique<CEmbCompData>();
            return copy->Copy(*lettering) ? std::move(copy) : nullptr;
        }
        auto copy = std::make_unique<CEmbData>();
        return copy->Copy(*data) ? std::move(copy) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool CEmbGroup::Copy(const CEmbGroup& src)
{
    if (&src == this)
        return true;
    ResetPlacement();
    RemoveAll();
    CopyPlacement(src);
    // A child that cannot be copied is skipped; the counts below then differ.
    for (const auto& child : src.m_children) {
        if (auto copy = CopyNode(*child))
            AddChild(std::move(copy));
    }
    if (m_children.size() != src.m_children.size())
        return false;
    UpdateExtents();
    return true;
}
