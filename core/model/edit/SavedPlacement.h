#pragma once
// The placement of a node and of every node inside it, taken before an edit that may be
// refused and put back exactly. Applying the inverse edit instead is not exact: a group's
// centre moves when its extents are recomputed, so turning it back turns it about another
// point, and lettering would be regenerated a second time.

#include "system/types.h"

#include <memory>
#include <vector>

class CEmbCompData;
class CEmbNode;

class CSavedPlacement {
public:
    CSavedPlacement();
    ~CSavedPlacement();
    CSavedPlacement(CSavedPlacement&&) noexcept;
    CSavedPlacement& operator=(CSavedPlacement&&) noexcept;

    // Position, angle, mirror flags and scale of the node and its descendants. With
    // wholeLettering, lettering nodes are kept whole (their stitches too), for edits that
    // regenerate them. False when memory runs out.
    bool Save(const CEmbNode& node, bool wholeLettering);
    // Puts back what Save took; the node tree must have kept its shape. The cached extents,
    // which the trial edit did not recompute, keep their values.
    void Restore(CEmbNode& node) const;

private:
    struct tagPlacement;

    void SaveTree(const CEmbNode& node, bool wholeLettering);
    std::size_t RestoreTree(CEmbNode& node, std::size_t index) const;

    std::vector<tagPlacement> m_placements; // the node, then its descendants depth first
};
