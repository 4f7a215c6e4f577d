/*
 * Checks a list of equally sized pictures that is filled from horizontal strips. Strips built here
 * give each cell its own grey, so a test can tell from one pixel which cell ended up at which
 * index. Drawing is checked by putting pictures on an ImageSurface of known background and reading
 * the result back. The steps within a test build on each other, since each add or truncate changes
 * the index the next add returns.
 */
#include "desktop/ImageList.h"
#include "desktop/ImageSurface.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A strip of cells, each filled with its own grey and a marked top-left pixel.
QImage Strip(int cells, int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage strip(cells * width, height, format);
    for (int i = 0; i < cells; ++i) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                strip.setPixel(i * width + x, y, qRgb(10 * i, 10 * i, 10 * i));
        // Set after the grey fill, which would otherwise cover it. The mark shows where a cell
        // starts: a cut that is one pixel off loses the red corner.
        strip.setPixel(i * width, 0, qRgb(255, 0, 0));
    }
    return strip;
}

} // namespace

TEST(ImageList, AddsWholeCellsOfAnySize)
{
    const struct {
        int width, height;
    } sizes[] = {{16, 16}, {24, 24}, {30, 30}, {48, 48}, {128, 128}, {256, 128}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.width);
        ImageList list(s.width, s.height);
        // Three cells and a part, which is left out.
        QImage strip = Strip(3, s.width, s.height).copy(0, 0, 3 * s.width + s.width / 2, s.height);
        // The return value is the index of the first picture added: 0 for the strip of three, then
        // 3 for the next one.
        EXPECT_EQ(list.add(strip), 0);
        EXPECT_EQ(list.add(Strip(1, s.width, s.height)), 3);
        ASSERT_EQ(list.count(), 4);
        EXPECT_EQ(list.image(2).size(), QSize(s.width, s.height));
        EXPECT_EQ(list.image(2).pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(list.image(2).pixel(1, 1), qRgb(20, 20, 20));
        // One pixel too narrow for a single cell, so nothing is added and the count stays at 4.
        EXPECT_EQ(list.add(QImage(s.width - 1, s.height, QImage::Format_RGB32)), -1);
        EXPECT_TRUE(list.image(4).isNull());
    }
}

TEST(ImageList, MaskColourAndAlphaAreTransparentWhenDrawn)
{
    ImageList masked(4, 4, RGB(255, 255, 255));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(255, 255, 255));
    picture.setPixel(1, 1, qRgb(0, 0, 0));
    ASSERT_EQ(masked.add(picture), 0);

    ImageList opaque(4, 4);
    // The same picture as in the masked list, but without a mask colour its white counts as ink.
    ASSERT_EQ(opaque.add(picture), 0);

    ImageList alpha(4, 4);
    QImage translucent(4, 4, QImage::Format_ARGB32);
    translucent.fill(qRgba(0, 0, 0, 0));
    translucent.setPixel(2, 2, qRgba(0, 255, 0, 255));
    ASSERT_EQ(alpha.add(translucent), 0);

    // Three slots of 4 pixels side by side, one for each list. Slot 3 starts at x 8, so its pixel
    // (2, 2) is read at (10, 2).
    ImageSurface target(12, 4);
    target.fillRect({0, 0, 12, 4}, RGB(0, 0, 200));
    EXPECT_TRUE(masked.draw(target, 0, {0, 0}));
    EXPECT_TRUE(opaque.draw(target, 0, {4, 0}));
    EXPECT_TRUE(alpha.draw(target, 0, {8, 0}));
    EXPECT_FALSE(alpha.draw(target, 1, {0, 0}));
    const QImage& pixels = target.image();
    EXPECT_EQ(pixels.pixel(0, 0), qRgb(0, 0, 200));
    EXPECT_EQ(pixels.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(pixels.pixel(4, 0), qRgb(255, 255, 255)) << "no mask: white is drawn";
    EXPECT_EQ(pixels.pixel(8, 0), qRgb(0, 0, 200));
    EXPECT_EQ(pixels.pixel(10, 2), qRgb(0, 255, 0));
}

TEST(ImageList, ReplaceAndTruncate)
{
    ImageList list(8, 8);
    list.add(Strip(5, 8, 8));
    // x 24 is the start of cell 3 (24 / 8), whose grey is 30.
    EXPECT_TRUE(list.replace(1, Strip(4, 8, 8).copy(24, 0, 8, 8)));
    EXPECT_EQ(list.image(1).pixel(1, 1), qRgb(30, 30, 30));
    // Index 5 equals the count, and replacing does not append.
    EXPECT_FALSE(list.replace(5, Strip(1, 8, 8)));
    list.truncate(2);
    EXPECT_EQ(list.count(), 2);
    // A count above the present one changes nothing.
    list.truncate(9);
    EXPECT_EQ(list.count(), 2);
    // A picture lower than an item is padded.
    EXPECT_EQ(list.add(Strip(1, 8, 4)), 2);
    // The picture ends at row 3, so row 6 lies in the padding, which is white.
    EXPECT_EQ(list.image(2).pixel(3, 6), qRgb(255, 255, 255));
}
