#pragma once
// The tracker of the selection frames: only the four corner handles, drawn as circles centred
// on the corners.

#include "system/RectTracker.h"

namespace platform {
class Surface;
}

class CEditTracker : public platform::RectTracker {
public:
    using platform::RectTracker::RectTracker;

    unsigned handleMask() const override;

    // In device pixels, whatever the surface's mapping: the frame one pixel outside the
    // rectangle with the caller's pen, then the handles with a black pen on white.
    void Draw(platform::Surface& dc) const;
};
