#pragma once
// Steps that the letter tools share when they make lettering: the preview's stitches, and the
// copy that goes into the design.

#include <memory>
#include <vector>

class CEmbCompChar;
class CEmbCompData;
class CEmbNode;

// Whether every character is blank (a space): the engine lays out no such text.
bool HasOnlyBlanks(const CEmbCompData& lettering);

// The stitches of a preview: expanded and split into one colour block per character. A text
// of blanks only keeps its characters with empty stitches. False when the expansion fails (the
// stitches stay as they were).
bool ExpandPreview(CEmbCompData& lettering);

// A copy of the lettering for the design with its leading and trailing spaces removed; null
// when the copy fails or no character is left.
std::unique_ptr<CEmbCompData> CopyForDesign(const CEmbCompData& lettering);

// The copy's stitches: expanded, without separators, re-centred. False when the expansion fails.
bool ExpandForDesign(CEmbCompData& lettering);

// No extra gap after the last character, nor between two characters when either joins its
// neighbours (a space always does).
void SetDesignGaps(std::vector<CEmbCompChar>& chars, bool (*joinsNeighbours)(const CEmbCompChar&));

// A node whose placed extents reach past half the width or height is moved back by their
// middle along that axis.
void BringWithin(CEmbNode& node, int width, int height);
