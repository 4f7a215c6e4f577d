#pragma once
// Reading svd+ files: the svd header and tables, the thread-info block, the signature with the
// version and edit-data offset, the words and then the edit data. Throws
// CEmbFile::FileErrorInfo for a malformed main part; the edit data is optional.

#include "system/ByteReader.h"

#include <cstdint>

class CEmbData;
class CEmbFile;

// What precedes the words besides the two tables: header, empty thread-info block, the word
// after it, signature, version and offset.
constexpr std::uint64_t SVD_PLUS_FIXED_PART = 140;

void ReadSvdPlus(platform::ByteReader& in, CEmbFile& file, CEmbData& target);
