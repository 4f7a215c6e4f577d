#pragma once
// Where a thumbnail's parts go and how large its design is drawn: the half size of the square
// around the design, the off-screen square it is drawn into, the caption lines and the badge.

#include "system/Surface.h"
#include "system/types.h"

#include <cstdint>

struct tagHoopGeometry;

// The design square of a thumbnail: its side, left edge and distance from the bottom.
constexpr int THUMBNAIL_SQUARE = 108;
constexpr int THUMBNAIL_SQUARE_LEFT = 10;
constexpr int THUMBNAIL_SQUARE_BOTTOM = 118;
constexpr int THUMBNAIL_CAPTION_LEFT = 123;
constexpr int THUMBNAIL_BADGE_WIDTH = 56;
constexpr int THUMBNAIL_BADGE_HEIGHT = 26;
constexpr COLORREF THUMBNAIL_LEFT_EDGE = 0x999999;
constexpr COLORREF THUMBNAIL_TOP_EDGE = 0x7F7F7F;
// Designs are drawn into the off-screen square at this zoom (percent).
constexpr int THUMBNAIL_ZOOM = 45;
// The off-screen square's side at most: larger designs are drawn at a lower resolution.
constexpr int THUMBNAIL_MAX_SIDE = 1024;

// Half width and half height, in 0.1 mm.
struct tagHalfSize {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct tagThumbnailSquare {
    int side = 0;
    platform::Resolution resolution;
};

// Half width and height (0.1 mm) of the square about the design's centre: the design's own with
// a floor of 14 mm when fitted to it, else the machine hoop's half size when it has one, else
// the design's own with a floor of 20 mm. design is placed about its centre, y up.
tagHalfSize ThumbnailHalfSize(const RECT& design, bool fitToDesign, const tagHoopGeometry* machineHoop);

// The off-screen square of the larger half size at screen resolution, lowered so that the side
// stays within THUMBNAIL_MAX_SIDE.
tagThumbnailSquare ThumbnailSquare(tagHalfSize halfSize);

// The three caption lines (size in whole millimetres, stitches, colours) at x = 123 from y
// down, one font height apart; the y below the last line.
int DrawThumbnailCaption(platform::Surface& dc, const platform::Font& font, int y, const RECT& design,
    int stitchCount, int layerCount);

// The badge picture of a file type (0 for none); svp designs of mark 3 take their own.
UINT ThumbnailBadge(int fileType, std::int32_t designMark);
