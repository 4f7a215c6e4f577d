#pragma once
// The colour picker of luminance type without a window: a vertical bar of one hue and
// saturation from white at the top to black at the bottom, with a mark at the colour's
// lightness.

#include "desktop/HlsColor.h"
#include "system/types.h"

namespace platform {

class LuminanceColorModel {
public:
    // Takes the colour's hue, saturation and lightness.
    void setColor(COLORREF color);
    COLORREF color() const { return fromHls(m_hls); }
    double lightness() const { return m_hls.lightness; }
    // The bar's colour at row y of a bar height pixels high.
    COLORREF colorAt(int y, int height) const;
    // The row of the mark.
    int markRow(int height) const;
    // A press at row y sets the lightness there.
    void click(int y, int height);

private:
    HlsColor m_hls {0, 1, 0};
};

} // namespace platform
