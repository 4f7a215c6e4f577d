#pragma once
// The colour change dialog's work on designs: the node it recolours flattened into a working
// copy, and the working copy's colours copied back onto the node.

class CEmbData;
class CEmbNode;

// A data or lettering node flattened alone into working and recentred; false (working empty)
// for a group, a null node or a node that cannot be flattened.
bool FlattenNodeColors(CEmbNode* node, CEmbData& working);

// Gives target the colours of source, block by block (source is target flattened). Of each
// source block the target takes palette index, block type, custom flag and record; a thread of
// the maker's own lines (makers 8, 9) also takes the palette row of its number. A lettering
// target's own thread becomes the block's: custom for a custom block, else its palette row.
// False, changing nothing, for a null design or when the block counts differ.
bool ApplyColorsTo(CEmbData* target, const CEmbData* source);
