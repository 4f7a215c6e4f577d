#pragma once
// Writing svd+ files: the main part, then the edit data of the document's nodes.

#include "system/ByteWriter.h"

#include <span>

class CEmbData;
class CEmbFile;
class CEmbNode;

// The whole file of a validated flattened design and its top-level nodes. False when the
// design is not usable or the edit data cannot be written; out then holds what the main part
// wrote, which the caller drops.
bool WriteSvdPlus(platform::ByteWriter& out, CEmbFile& file, const CEmbData& design,
    std::span<const CEmbNode* const> nodes);
