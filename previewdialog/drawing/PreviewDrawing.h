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

// The design at the preview's zoom: no blending, pen width 1, at its node position, and black
// pens for the blocks of maker 254 that a colour change opens.
void DrawPreviewDesign(const CEmbData& data, platform::Surface& dc);

// Where a stitch pattern's outline starts in the preview: x 50, moved by the automatic stitch
// width's difference from 900 / 40; y 6, or below the pattern's lowest point when that is
// negative.
POINT StxPreviewOrigin(const CStxFile& stx);
