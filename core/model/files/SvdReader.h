#pragma once
// Reading svd files; the header, tables and words are read the same way by svd+.
// Each function throws CEmbFile::FileErrorInfo for malformed input.

#include "model/files/EmbFile.h"
#include "model/files/SvdHeader.h"
#include "system/ByteReader.h"

#include <cstdint>

class CEmbData;

// The stitch offset of svd leaves room for the header and the two tables.
constexpr std::uint64_t SVD_FIXED_PART = SVD_HEADER_SIZE;

// The header at the start of the bytes, checked; fixedPart is what precedes the stitch words
// besides the two tables of 4K bytes each.
tagSvdHeader ReadSvdHeaderChecked(platform::ByteReader& in, std::uint64_t fixedPart);
// K colour blocks with their palette indices and block types, from the position.
void ReadSvdTables(platform::ByteReader& in, const tagSvdHeader& header, CEmbData& target);
// The W words at the stitch offset, then validation; the reader rests after the words.
void ReadSvdWords(platform::ByteReader& in, const tagSvdHeader& header, CEmbData& target);

// A whole svd file: the design, the container's hoop code, custom threads and, in files of
// hoop code 5, the embedded designs as edit entries.
void ReadSvd(platform::ByteReader& in, CEmbFile& file, CEmbData& target);
