#pragma once
// Reading DST files: a 512-byte header that is not read, then 3-byte records.

#include "model/files/EmbFile.h"
#include "system/ByteReader.h"
#include "system/types.h"

class CEmbData;

constexpr std::uint32_t DST_HEADER_SIZE = 512;

// The design of a whole DST file; throws CEmbFile::FileErrorInfo. The hoop code is set only
// under a profile that asks for the frame code.
void ReadDst(platform::ByteReader& in, CEmbFile& file, CEmbData& target);

// The hoop code the preview gives a DST design from its extents (distances from the centre).
int DstFrameCode(const RECT& extents);
