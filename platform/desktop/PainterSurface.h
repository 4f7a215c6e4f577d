#pragma once
// The drawing surface of the Qt backends: every call is converted to device pixels through the
// surface's mapping and drawn with a QPainter kept open between calls, without antialiasing.
// Rectangles and fills leave out their right and bottom edges, as the system's device contexts
// do; lines include their last pixel, which the system's do not (tests assert on recordings).

#include "system/Surface.h"

#include <QPainter>
#include <QPoint>

#include <memory>
#include <vector>

class QImage;
class QPaintDevice;

namespace platform {

class PainterSurface : public Surface {
public:
    ~PainterSurface() override;

    void drawPolyline(std::span<const POINT> points) override;
    void drawRectangle(const RECT& rect) override;
    void drawEllipse(const RECT& rect) override;
    void fillRect(const RECT& rect, COLORREF color) override;
    void drawText(POINT topLeft, std::u16string_view text) override;
    int textWidth(std::u16string_view text) const override;
    // The source must be an image surface; false for any other.
    bool copyFrom(const Surface& source, const RECT& from, const RECT& to) override;
    bool copyTransparentFrom(const Surface& source, const RECT& from, const RECT& to, COLORREF transparent) override;
    // A picture unscaled, its top-left corner at the point, blended by its alpha; false when
    // the surface cannot paint.
    bool drawImage(POINT topLeft, const QImage& picture);

    // Finishes what was drawn so far (a later call starts painting again).
    void endPainting() const;

protected:
    PainterSurface(int width, int height, Resolution resolution);

    // Where the painter draws; null when there is nothing to draw on.
    virtual QPaintDevice* paintDevice() const = 0;
    // The pixels that a copy from this surface reads; null when it cannot be read.
    virtual const QImage* sourcePixels() const;

    // The painter, begun on the device when first needed; null when it cannot paint.
    QPainter* painter() const;
    // Whether the painter has begun (and not ended) on the device.
    bool isPainting() const;

private:
    QRect deviceRect(const RECT& logical) const;
    // The surface's pen and brush on the painter, when they changed since the last call.
    void applyPen(QPainter& p) const;
    void applyBrush(QPainter& p) const;
    void applyBackground(QPainter& p) const;
    QFont deviceFont() const;

    mutable std::unique_ptr<QPainter> m_painter;
    mutable Pen m_appliedPen;
    mutable int m_appliedPenWidth = -1; // none applied yet
    mutable Brush m_appliedBrush;
    mutable bool m_brushApplied = false;
    std::vector<QPoint> m_points; // reused, so that a redraw allocates nothing
};

} // namespace platform
