#pragma once
// How the preview draws designs and stitch patterns.

#include "system/Surface.h"
#include "system/types.h"

class CEmbData;
class CStxFile;

// Every point of a design is handed to the surface at this per cent.
constexpr int PREVIEW_ZOOM = 45;

// Half the width and height of the area a design's preview shows, in 0.1 mm.
struct tagPreviewHalfSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const tagPreviewHalfSize&, const tagPreviewHalfSize&) = default;
};

// Hoop codes 0..43 show their hoop (half its width and height, truncated); every other code
// shows the design's rectangle about its centre, at least 140 each way.
tagPreviewHalfSize PreviewHalfSize(int hoopCode, const CEmbData& data);

// The side of the square a design is drawn in before it is stretched onto the preview; larger
// areas are drawn at a lower resolution so that the square stays within it.
constexpr int PREVIEW_MAX_SQUARE = 1024;

struct tagPreviewSquare {
    int side = 1; // device pixels
    int dpi = platform::SCREEN_DPI; // the resolution of its 0.1 mm mapping
    friend bool operator==(const tagPreviewSquare&, const tagPreviewSquare&) = default;
};

// The larger of the half width and height in device pixels at dpi, at least 1; above
// PREVIEW_MAX_SQUARE the dpi is lowered until the side fits (at 1 dpi the side is cut to the
// cap and the drawing clipped).
tagPreviewSquare PreviewSquareOf(const tagPreviewHalfSize& half, int dpi);

// The design at the preview's zoom: no blending, pen width 1, at its node position, and black
// pens for the blocks of maker 254 that a colour change opens.
void DrawPreviewDesign(const CEmbData& data, platform::Surface& dc);

// Where a stitch pattern's outline starts in the preview: x 50, moved by the automatic stitch
// width's difference from 900 / 40; y 6, or below the pattern's lowest point when that is
// negative.
POINT StxPreviewOrigin(const CStxFile& stx);
