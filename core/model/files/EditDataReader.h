#pragma once
// Reading an edit-data block into a container's edit entries. Callable on its own: layout
// files hold a block after their sheet picture.

#include "system/ByteReader.h"

class CEmbFile;

// Reads the block at the reader's position. On success the container holds one entry per
// record and the reader rests after the last raw block; on failure the container holds no
// entries (count 0). Every count and size is checked against the bytes that remain before
// anything is allocated for it.
bool ReadEditDataBlock(platform::ByteReader& in, CEmbFile& file);
