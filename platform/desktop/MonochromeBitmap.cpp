#include "desktop/MonochromeBitmap.h"

#include "desktop/ImageSurface.h"

#include <QImage>

#include <cstddef>

namespace platform {

namespace {

constexpr int ROW_ALIGNMENT = 4; // bytes
constexpr int MID_GREY = 128;

} // namespace

MonochromeBitmap monochromeCopy(const ImageSurface& surface)
{
    MonochromeBitmap mono;
    if (surface.isNull())
        return mono;
    const QImage& image = surface.image();
    mono.width = image.width();
    mono.height = image.height();
    mono.bytesPerRow = (mono.width + 8 * ROW_ALIGNMENT - 1) / (8 * ROW_ALIGNMENT) * ROW_ALIGNMENT;
    mono.bits.assign(std::size_t(mono.bytesPerRow) * std::size_t(mono.height), 0);
    // Read pixel by pixel rather than through Qt's monochrome format, whose colour table may put
    // white at either index.
    for (int y = 0; y < mono.height; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        BYTE* row = mono.bits.data() + std::size_t(y) * std::size_t(mono.bytesPerRow);
        for (int x = 0; x < mono.width; ++x) {
            if (qGray(pixels[x]) >= MID_GREY)
                row[x >> 3] |= BYTE(0x80 >> (x & 7));
        }
    }
    return mono;
}

} // namespace platform
