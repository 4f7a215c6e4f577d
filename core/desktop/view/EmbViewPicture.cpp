// The background picture: a JFIF JPEG, sized by its own print density.

#include "desktop/view/EmbView.h"

#include "desktop/ImageSurface.h"
#include "desktop/view/JpegDensity.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <new>
#include <span>

void CEmbView::ClearBackgroundImage()
{
    m_picture.reset();
    m_pictureSizeX = 0;
    m_pictureSizeY = 0;
}

// Writes the results straight into the size members, so a refused header leaves both at 0; the
// picture itself is not touched.
bool CEmbView::ReadJpegDensity(const BYTE* bytes, std::size_t size)
{
    if (!bytes) {
        m_pictureSizeX = 0;
        m_pictureSizeY = 0;
        return false;
    }
    // The leading :: selects the free function; without it the name would resolve to this member.
    return ::ReadJpegDensity(std::span<const BYTE>(bytes, size), m_pictureSizeX, m_pictureSizeY);
}

bool CEmbView::SetBackgroundImage(const BYTE* bytes, std::size_t size)
{
    // The old picture goes first, so a failure at any later step leaves none rather than the
    // previous one.
    ClearBackgroundImage();
    if (!bytes || size == 0 || !ReadJpegDensity(bytes, size))
        return false;
    QImage image;
    try {
        QByteArray data(reinterpret_cast<const char*>(bytes), qsizetype(size));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        // The picture is shown as its pixels are stored, whatever its orientation tag says.
        reader.setAutoTransform(false);
        if (!reader.read(&image))
            image = QImage();
    } catch (const std::bad_alloc&) {
        // Running out of memory while copying or decoding counts as a picture that does not
        // decode.
        image = QImage();
    }
    if (image.isNull()) {
        // The header has already set the sizes by now, so they must be cleared along with the
        // picture.
        ClearBackgroundImage();
        return false;
    }
    m_picture = std::make_unique<platform::ImageSurface>(image, m_screen);
    if (m_picture->isNull()) {
        ClearBackgroundImage();
        return false;
    }
    return true;
}
