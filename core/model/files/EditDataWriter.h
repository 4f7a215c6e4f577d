#pragma once
// Writing the edit-data block of a document's top-level nodes.

#include "system/ByteWriter.h"

#include <span>

class CEmbFile;
class CEmbNode;

// One record per node, in list order: a group and a stitch design as a stitch image (svd
// style, compact in svp files), a lettering object as a lettering record. The container's
// entries become the records written (count 0). False, with nothing written, for no nodes, a
// node of no known kind, a design that is not usable or a failed allocation.
bool WriteEditDataBlock(platform::ByteWriter& out, CEmbFile& file, std::span<const CEmbNode* const> nodes);
