#pragma once
// Deep copies of design nodes. They live above the stitch and lettering layers because a copy
// must know every kind of node: a group's children may be lettering.

#include <memory>

class CEmbNode;

// A deep copy of any node (group, lettering or stitch data); null when it cannot be made.
std::unique_ptr<CEmbNode> CopyNode(const CEmbNode& node);
