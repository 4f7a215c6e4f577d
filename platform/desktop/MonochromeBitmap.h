#pragma once
// A black-and-white copy of an image surface's pixels, as a monochrome bitmap holds them: one
// bit per pixel, the most significant bit first, 0 for black, rows a fixed number of bytes
// apart (a multiple of four).

#include "system/types.h"

#include <vector>

namespace platform {

class ImageSurface;

struct MonochromeBitmap {
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<BYTE> bits;
};

// Pixels darker than mid-grey become black. An empty surface gives an empty bitmap.
MonochromeBitmap monochromeCopy(const ImageSurface& surface);

} // namespace platform
