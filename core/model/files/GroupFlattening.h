#pragma once
// A group saved as one stitch design.

class CEmbData;
class CEmbGroup;

// Flattens a deep copy of the group, brought back to centre (0, 0), angle 0, no mirror and
// scale 100, into design, which then takes the group's centre, mirror flags, angle and scale.
// The group itself is not touched. False when the copy or the flattening fails.
bool FlattenGroup(const CEmbGroup& group, CEmbData& design);
