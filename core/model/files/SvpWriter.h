#pragma once
// Writing svp files: the main part, the picture parameters of a design of mark 3, the
// container's picture, and the edit data of the document's nodes when it can be written.

#include "system/ByteWriter.h"

#include <span>

class CEmbData;
class CEmbFile;
class CEmbNode;

// The whole file of a validated flattened design, written into an empty out; false (nothing
// written) for one that is not usable. When the edit data of the nodes cannot be written (no nodes among them) the file
// keeps version 0 and edit-data offset 0 and is complete without it.
bool WriteSvp(platform::ByteWriter& out, CEmbFile& file, const CEmbData& design,
    std::span<const CEmbNode* const> nodes);
