#pragma once
// JPEG headers laid out by hand, and real pictures from Qt's encoder, for the picture tests.

#include "system/types.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace jpeg_fixture {

using Bytes = std::vector<BYTE>;

inline void Put16(Bytes& out, int value)
{
    out.push_back(BYTE(value >> 8));
    out.push_back(BYTE(value));
}

// A segment: marker, length (counting itself) and body.
inline void Segment(Bytes& out, BYTE marker, const Bytes& body)
{
    out.push_back(0xFF);
    out.push_back(marker);
    Put16(out, int(body.size()) + 2);
    out.insert(out.end(), body.begin(), body.end());
}

inline Bytes Jfif(int unit, int densityX, int densityY)
{
    Bytes body {'J', 'F', 'I', 'F', 0, 1, 1, BYTE(unit)};
    Put16(body, densityX);
    Put16(body, densityY);
    body.push_back(0); // no thumbnail
    body.push_back(0);
    return body;
}

// A baseline frame header of three components.
inline Bytes Frame(int width, int height)
{
    Bytes body {8};
    Put16(body, height);
    Put16(body, width);
    body.insert(body.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    return body;
}

// An EXIF block that holds a thumbnail JPEG with its own JFIF-looking and frame headers.
inline Bytes ExifWithThumbnail(int width, int height)
{
    Bytes body {'E', 'x', 'i', 'f', 0, 0, 0xFF, 0xD8};
    Segment(body, 0xE0, Jfif(1, 72, 72));
    Segment(body, 0xC0, Frame(width, height));
    body.insert(body.end(), {0xFF, 0xD9});
    return body;
}

struct tagHeader {
    int width = 1000;
    int height = 500;
    int unit = 1;
    int densityX = 254;
    int densityY = 254;
    bool app0 = true;
    bool thumbnailFirst = false; // an EXIF thumbnail before the picture's own frame
};

inline Bytes Header(const tagHeader& h)
{
    Bytes out {0xFF, 0xD8};
    if (h.app0)
        Segment(out, 0xE0, Jfif(h.unit, h.densityX, h.densityY));
    if (h.thumbnailFirst)
        Segment(out, 0xE1, ExifWithThumbnail(160, 120));
    Segment(out, 0xDB, Bytes(65, 1)); // a quantisation table
    Segment(out, 0xC0, Frame(h.width, h.height));
    Segment(out, 0xDA, {1, 1, 0, 0, 0x3F, 0});
    out.insert(out.end(), {0x12, 0x34, 0xFF, 0xD9});
    return out;
}

// Stray bytes before each header, which decoders pass over; one of them is 0xE0, which must
// not be taken for a marker without the 0xFF before it.
inline Bytes WithBytesBetweenSegments()
{
    Bytes out {0xFF, 0xD8, 0x00, 0xE0};
    Segment(out, 0xE0, Jfif(2, 10, 10));
    out.insert(out.end(), {0x12, 0x00});
    Segment(out, 0xC0, Frame(30, 20));
    return out;
}

// A real picture of flat colours, encoded by Qt at the given density (dots per metre).
inline Bytes Encoded(const QImage& picture)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 100);
    return Bytes(data.begin(), data.end());
}

// The picture with its frame header claiming another size: the decoder makes an image of that
// size and fills what the data does not cover.
inline Bytes WithFrameSize(Bytes jpeg, int width, int height)
{
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
            jpeg[at + 5] = BYTE(height >> 8);
            jpeg[at + 6] = BYTE(height);
            jpeg[at + 7] = BYTE(width >> 8);
            jpeg[at + 8] = BYTE(width);
            break;
        }
    }
    return jpeg;
}

// The picture with an EXIF block after its JFIF header that tags it as turned a quarter.
inline Bytes WithQuarterTurnTag(const Bytes& jpeg)
{
    // Little-endian TIFF header, one entry: orientation (0x0112), SHORT, 1, value 6.
    const Bytes exif {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0,
        0, 0, 0, 0, 0};
    const std::size_t afterApp0 = 4 + (std::size_t(jpeg[4]) << 8 | jpeg[5]);
    Bytes out(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(afterApp0));
    Segment(out, 0xE1, exif);
    out.insert(out.end(), jpeg.begin() + std::ptrdiff_t(afterApp0), jpeg.end());
    return out;
}

inline QImage Blocks(int width, int height, int dotsPerMetre)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(200, 120, 40));
    for (int y = 0; y < height / 2; ++y) {
        for (int x = 0; x < width / 2; ++x)
            picture.setPixelColor(x, y, QColor(40, 80, 200));
    }
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    return picture;
}

} // namespace jpeg_fixture
