#pragma once
// The limits a document keeps when designs are added to it: at most 50 designs, 200,000
// stitches and 200 colour blocks.

#include "system/types.h"

#include <cstdint>

class CHemlarkDoc;

// The message of the first limit that adding that many designs, stitches and colour blocks
// would break, or 0 when they fit.
UINT AddLimitMessage(const CHemlarkDoc& document, std::int64_t nodes, std::int64_t stitches, std::int64_t layers);
// The same for `copies` copies of the selected designs.
UINT CopyLimitMessage(const CHemlarkDoc& document, int copies);
