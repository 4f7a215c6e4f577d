#pragma once
// Reading svp files: the header, tables, thread-info block, signature with the version and
// edit-data offset, and the words; then, each optional, the picture parameters, the picture
// and the edit data. Throws CEmbFile::FileErrorInfo for a malformed main part.

#include "system/ByteReader.h"

class CEmbData;
class CEmbFile;

void ReadSvp(platform::ByteReader& in, CEmbFile& file, CEmbData& target);
