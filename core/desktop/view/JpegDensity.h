#pragma once
// The printed size of a JPEG picture from its header: its pixel size (from the baseline frame
// header) over its density (from the JFIF header).

#include "system/types.h"

#include <span>

// The size in design units (0.1 mm). False, with both sizes 0, unless the data is a JFIF JPEG
// with a baseline frame and a non-zero density in dots per inch or per centimetre.
bool ReadJpegDensity(std::span<const BYTE> bytes, int& sizeX, int& sizeY);
