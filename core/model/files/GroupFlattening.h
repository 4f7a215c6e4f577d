#pragma once
// A group saved as one stitch design.

class CEmbData;
class CEmbGroup;

// Flattens a deep copy of the group, brought back to centre (0, 0), angle 0, no mirror and
// scale 100, into design, which then takes the copy's centre and the group's mirror flags,
// angle and scale. The copy leaves out the children whose status is below 1, which add
// nothing to flattening. The group itself is not touched. False when another child cannot be
// copied or the flattening fails.
bool FlattenGroup(const CEmbGroup& group, CEmbData& design);
