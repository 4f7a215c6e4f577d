#pragma once
// The one painter of stitch data: draws designs, groups and single colour blocks as lines on a
// surface in the metric mapping, one pen per colour block. The caller sets the mapping and the
// origin; the painter never changes them.

#include "system/Surface.h"
#include "system/types.h"

#include <vector>

class CEmbData;
class CEmbGroup;
class CLayerInfo;

class CDrawCtrl {
public:
    CDrawCtrl() = default;
    virtual ~CDrawCtrl() = default;

    // The whole design; nothing unless its data is usable.
    void DrawData(const CEmbData& data, platform::Surface& dc, int zoom);
    // The children in list order, each at its own position.
    void DrawGroup(const CEmbGroup& group, platform::Surface& dc, int zoom);
    // One colour block from its recorded start, without mirror, rotation or scale.
    void DrawLayer(const CEmbData& data, int block, platform::Surface& dc, int zoom);

    COLORREF m_blendColor = RGB(255, 255, 255); // mixed into every block colour
    BYTE m_blendPercent = 0; // share of the blend colour, 0..100; 0 mixes nothing
    int m_penWidth = 1; // both pens, in logical units
    bool m_showJumps = false; // jumps as dotted lines instead of pen moves
    BOOL m_paletteOnly = FALSE; // custom threads drawn in their palette row's colour
    bool m_atNodePosition = true; // apply the node's position, mirrors, angle and scale
    bool m_lightenNearWhite = false; // almost white threads in a fixed light tone
    // A block opened by a colour change whose custom thread has maker 254 takes a black pen (the
    // preview's look); the first block keeps its colour.
    bool m_blackTickMakerBlocks = false;

private:
    class CPainter;

    // The pen colour of a block under these settings.
    COLORREF BlockColor(const CLayerInfo& layer, bool openedByColorChange) const;

    // The points of the polyline being drawn; kept between calls so that redrawing a large
    // design allocates nothing.
    std::vector<POINT> m_points;
};
