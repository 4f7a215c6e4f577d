#pragma once
// Writing svd files; the header, tables and words are written the same way by svd+.

#include "model/files/DateStamp.h"
#include "model/files/SvdHeader.h"
#include "system/ByteWriter.h"

class CEmbData;

// The header svd writes for a design: stitch offset 116 + 8K, flags 20, the date stamp, the
// counts, the hoop code, the extents of the design's rectangle about the hoop centre (each at
// least 0) and the margins from them.
tagSvdHeader MakeSvdHeader(const CEmbData& design, std::int32_t hoopCode, const LocalTimeSource& now);
// The palette indices, then the block types.
void WriteSvdTables(platform::ByteWriter& out, const CEmbData& design);
// The words, then 2 zero bytes when their count is odd (they start on a multiple of 4).
void WriteSvdWords(platform::ByteWriter& out, const CEmbData& design);

// A whole svd file of a validated design; false (nothing written) for one that is not.
bool WriteSvd(platform::ByteWriter& out, const CEmbData& design, std::int32_t hoopCode, const LocalTimeSource& now);
