/*
 * Draws a thin grey frame and, over it, a thick red cross whose ends lie two pixels beyond the
 * frame's corners, so it covers them.
 */
#include "resources/DeletePicture.h"

#include "desktop/ImageSurface.h"

QImage DeletePicture()
{
    platform::ImageSurface dc(DELETE_PICTURE_SIZE, DELETE_PICTURE_SIZE);
    const int a = 5;
    const int b = DELETE_PICTURE_SIZE - 6;
    dc.setPen({platform::PenStyle::Solid, 1, RGB(96, 96, 96)});
    dc.setBrush({platform::BrushStyle::Null});
    dc.drawRectangle({a, a, b, b});
    dc.setPen({platform::PenStyle::Solid, 3, RGB(208, 32, 32)});
    dc.moveTo({a - 2, a - 2});
    dc.lineTo({b + 2, b + 2});
    dc.moveTo({b + 2, a - 2});
    dc.lineTo({a - 2, b + 2});
    return dc.image();
}
