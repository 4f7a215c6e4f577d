#pragma once
// A drawing surface on an image in memory: usable on any thread, and the source of copies
// between surfaces.

#include "desktop/PainterSurface.h"

#include <QImage>

namespace platform {

class ImageSurface final : public PainterSurface {
public:
    // Filled white. An image too large to allocate is null and draws nothing.
    ImageSurface(int width, int height, Resolution resolution = {});
    // A surface on a picture, converted to the surface's pixel format.
    ImageSurface(const QImage& picture, Resolution resolution);
    ~ImageSurface() override;

    // Thin solid lines are written straight into the pixels; others go through the painter.
    void drawPolyline(std::span<const POINT> points) override;

    bool isNull() const { return m_image.isNull(); }
    // The pixels drawn so far.
    const QImage& image() const;

protected:
    QPaintDevice* paintDevice() const override;
    const QImage* sourcePixels() const override;

private:
    mutable QImage m_image;
};

} // namespace platform
