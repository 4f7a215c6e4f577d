/*
 * Checks drawing by reading pixels back from an image in memory, and printing by looking at the
 * PDF it writes. A new ImageSurface is white, so the helpers treat a pixel of another colour as
 * ink and compare the inked positions with expected ones. Thin lines are held against a separate
 * calculation of their pixels, which has to follow the same rounding as the surface. Mapping mode,
 * origin, pen and brush stay set on a surface, so their order before a drawing call matters.
 */
#include "desktop/ImageSurface.h"
#include "desktop/PrinterSurface.h"
#include "testing/TestFolders.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <utility>
#include <string>
#include <thread>

using namespace platform;

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);

// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are taken over
// one by one. The point must lie inside the image.
COLORREF PixelAt(const ImageSurface& dc, int x, int y)
{
    const QRgb p = dc.image().pixel(x, y);
    return RGB(BYTE(qRed(p)), BYTE(qGreen(p)), BYTE(qBlue(p)));
}

// The x of every pixel of a row that is not white.
std::vector<int> InkIn(const ImageSurface& dc, int y)
{
    std::vector<int> xs;
    for (int x = 0; x < dc.width(); ++x) {
        if (PixelAt(dc, x, y) != WHITE)
            xs.push_back(x);
    }
    return xs;
}

} // namespace

TEST(ImageSurface, LinesRunBetweenTheirPixels)
{
    ImageSurface dc(20, 10);
    EXPECT_EQ(PixelAt(dc, 0, 0), WHITE);
    dc.moveTo({2, 5});
    dc.lineTo({8, 5});
    // Both end pixels are inked, 2 as well as 8.
    EXPECT_EQ(InkIn(dc, 5), (std::vector<int> {2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(dc.position(), (POINT {8, 5}));
}

TEST(ImageSurface, MetricMappingIsYUpAboutTheViewportOrigin)
{
    // At 254 dpi a tenth of a millimetre, the metric unit, is exactly one pixel. 20 units up from
    // the origin at row 50 therefore end at row 30, and rows 29 and 51 stay white.
    ImageSurface dc(100, 100, {254, 254});
    dc.setMappingMode(MappingMode::Metric);
    dc.setViewportOrigin({50, 50});
    dc.setPen({PenStyle::Solid, 1, RED});
    const POINT up[] = {{0, 0}, {0, 20}};
    dc.drawPolyline(up);
    EXPECT_EQ(PixelAt(dc, 50, 50), RED);
    EXPECT_EQ(PixelAt(dc, 50, 30), RED);
    EXPECT_EQ(PixelAt(dc, 50, 29), WHITE);
    EXPECT_EQ(PixelAt(dc, 50, 51), WHITE);
}

TEST(ImageSurface, PenWidthsAreLogicalButAtLeastOnePixel)
{
    ImageSurface dc(100, 40); // 96 dpi
    dc.setMappingMode(MappingMode::Metric);
    dc.setViewportOrigin({0, 20});
    dc.setPen({PenStyle::Solid, 1, BLACK}); // 0.1 mm: thinner than a pixel
    const POINT thin[] = {{0, 0}, {100, 0}};
    dc.drawPolyline(thin);
    int thick = 0;
    // Counts the inked rows in one column, which is the thickness of a horizontal line. Column 10
    // lies well inside the line, whose 100 units are about 38 pixels.
    for (int y = 0; y < 40; ++y)
        thick += PixelAt(dc, 10, y) != WHITE;
    EXPECT_EQ(thick, 1);
    dc.setPen({PenStyle::Solid, 30, BLACK}); // 3 mm: 11 pixels at 96 dpi
    // Starts at about x 8 and ends at about x 76, so column 40 is clear of both ends. The thin
    // line from before lies under this one and adds no rows to the count.
    const POINT wide[] = {{20, 0}, {200, 0}};
    dc.drawPolyline(wide);
    thick = 0;
    for (int y = 0; y < 40; ++y)
        thick += PixelAt(dc, 40, y) != WHITE;
    EXPECT_EQ(thick, 11);
}

TEST(ImageSurface, FillsAndRectanglesStopBeforeTheirRightAndBottomEdges)
{
    ImageSurface dc(20, 20);
    dc.fillRect({2, 2, 6, 4}, RED);
    // The fill covers columns 2 to 5 and rows 2 and 3. Column 6 and row 4 are the excluded edges.
    EXPECT_EQ(InkIn(dc, 2), (std::vector<int> {2, 3, 4, 5}));
    EXPECT_EQ(InkIn(dc, 4), std::vector<int> {});
    dc.setPen({PenStyle::Solid, 1, BLUE});
    // Without a brush only the outline is drawn, so row 12 has ink at 10 and 14 alone.
    dc.setBrush({BrushStyle::Null, 0});
    dc.drawRectangle({10, 10, 15, 15});
    EXPECT_EQ(InkIn(dc, 10), (std::vector<int> {10, 11, 12, 13, 14}));
    EXPECT_EQ(InkIn(dc, 12), (std::vector<int> {10, 14}));
    EXPECT_EQ(InkIn(dc, 15), std::vector<int> {});
}

TEST(ImageSurface, CopiesStretchAndLeaveOutTheTransparentColour)
{
    ImageSurface source(2, 2);
    source.fillRect({0, 0, 1, 2}, RED);
    source.fillRect({1, 0, 2, 2}, BLUE);
    ImageSurface dc(8, 4);
    // Each source pixel becomes a block of 2 by 2: columns 0 and 1 are red, 2 and 3 blue, with no
    // blending where they meet.
    EXPECT_TRUE(dc.copyFrom(source, {0, 0, 2, 2}, {0, 0, 4, 4}));
    EXPECT_EQ(PixelAt(dc, 1, 3), RED);
    EXPECT_EQ(PixelAt(dc, 2, 0), BLUE);
    // The red half would land on columns 4 and 5, which keep their white. The blue half covers 6
    // and 7.
    EXPECT_TRUE(dc.copyTransparentFrom(source, {0, 0, 2, 2}, {4, 0, 8, 4}, RED));
    EXPECT_EQ(PixelAt(dc, 5, 1), WHITE);
    EXPECT_EQ(PixelAt(dc, 7, 1), BLUE);
}

TEST(ImageSurface, TextHasItsTopLeftAtThePointAndAnOpaqueBox)
{
    ImageSurface dc(200, 60);
    dc.setFont({u"", 20});
    dc.setBackgroundColor(RED);
    dc.drawText({10, 20}, u"Hem");
    bool ink = false;
    bool box = false;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            const COLORREF c = PixelAt(dc, x, y);
            // Any pixel that is not white has to lie right of and below the given point, including
            // smoothed glyph edges that are neither pure black nor pure red.
            if (c == WHITE)
                continue;
            EXPECT_GE(x, 10);
            EXPECT_GE(y, 20);
            ink |= c == BLACK;
            box |= c == RED;
        }
    }
    EXPECT_TRUE(ink);
    EXPECT_TRUE(box);
    EXPECT_GT(dc.textWidth(u"Hem"), dc.textWidth(u"H"));
}

TEST(ImageSurface, DrawsOnAnyThread)
{
    ImageSurface dc(10, 10);
    std::thread worker([&] { dc.fillRect({0, 0, 10, 10}, BLUE); });
    // The pixels may be read only after the join, which makes the worker's writes visible to this
    // thread.
    worker.join();
    EXPECT_EQ(PixelAt(dc, 9, 9), BLUE);
}

TEST(ImageSurface, AnEmptyImageDrawsNothing)
{
    // A width of 0 gives a null image. Drawing on it has to return without harm, and copying from
    // it reports failure.
    ImageSurface dc(0, 5);
    EXPECT_TRUE(dc.isNull());
    dc.fillRect({0, 0, 5, 5}, BLUE);
    dc.lineTo({3, 3});
    ImageSurface target(4, 4);
    EXPECT_FALSE(target.copyFrom(dc, {0, 0, 1, 1}, {0, 0, 1, 1}));
}

TEST(PrinterSurface, PrintsIntoAPdfAtThePrinterResolution)
{
    const auto file = testing_support::freshFolder("printer") / "page.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    {
        PrinterSurface dc(printer);
        // The resolution QPrinter uses for PDF output in its high resolution mode.
        EXPECT_EQ(dc.resolution(), (Resolution {1200, 1200}));
        EXPECT_GT(dc.width(), 0);
        dc.setMappingMode(MappingMode::Metric);
        // With the origin in the middle of the page, both the positive and the negative ends, 50
        // mm away along each axis, have a meaning on the paper.
        dc.setViewportOrigin({dc.width() / 2, dc.height() / 2});
        dc.lineTo({500, 500});
        EXPECT_TRUE(dc.newPage());
        dc.lineTo({-500, -500});
        // Finishes the document. A second call has nothing left to finish and returns false.
        EXPECT_TRUE(dc.end());
        EXPECT_FALSE(dc.end());
    }
    std::ifstream in(file, std::ios::binary);
    // Sized to 4 before reading, since read fills existing characters and does not grow the
    // string.
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
}

namespace {

// The pixels of a thin line as the rasteriser defines them: along the major axis every pixel
// from one end to the other, the minor coordinate rounded half up.
std::set<std::pair<int, int>> ThinLinePixels(POINT a, POINT b, int width, int height)
{
    std::set<std::pair<int, int>> pixels;
    const long dx = b.x - a.x, dy = b.y - a.y;
    // A tie counts as x major, so a line at 45 degrees is walked along x.
    const bool xMajor = std::labs(dx) >= std::labs(dy);
    const long major = std::max(std::labs(dx), std::labs(dy));
    // Both ends are included. When they coincide, major is 0 and the loop still yields one pixel.
    for (long i = 0; i <= major; ++i) {
        const long along = (xMajor ? (dx < 0 ? -i : i) : (dy < 0 ? -i : i));
        const long minorDelta = xMajor ? dy : dx;
        // This is floor(i * minorDelta / major + 1/2). From (0, 0) to (4, 1), i = 2 gives (4 + 4)
        // / 8 = 1, so the pixel is (2, 1). Backwards, i = 2 gives (-4 + 4) / 8 = 0 from y 1, the
        // same pixel. Truncation instead of floor would round negative steps the other way.
        const long minor = major == 0 ? 0 : long(std::floor((2.0 * double(i) * double(minorDelta) + double(major)) / (2.0 * double(major))));
        const long x = xMajor ? a.x + along : a.x + minor;
        const long y = xMajor ? a.y + minor : a.y + along;
        // Clipping comes after the position is worked out, so the part of a long line that shows
        // keeps its true slope.
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels.insert({int(x), int(y)});
    }
    return pixels;
}

std::set<std::pair<int, int>> InkOf(const ImageSurface& dc)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < dc.height(); ++y) {
        for (int x = 0; x < dc.width(); ++x) {
            if (PixelAt(dc, x, y) != WHITE)
                pixels.insert({x, y});
        }
    }
    return pixels;
}

} // namespace

TEST(ImageSurface, ThinLinesInEveryDirectionAndClippedAtTheEdges)
{
    // The cases cover both major axes, both directions, a single point, and ends far outside the
    // image.
    const struct {
        POINT a, b;
    } cases[] = {
        {{0, 0}, {4, 1}}, {{4, 1}, {0, 0}}, {{2, 2}, {2, 2}}, {{3, 1}, {3, 9}}, {{1, 8}, {15, 2}}, {{5, 0}, {7, 9}},
        {{12, 9}, {10, 0}}, {{-7, -3}, {25, 11}}, {{-5000, 7}, {5000, 3}}, {{10, -4000}, {13, 4000}},
        {{30, 20}, {-30, -17}}, {{-100, 50}, {-10, 60}}, // wholly outside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y);
        ImageSurface dc(20, 10);
        dc.setPen({PenStyle::Solid, 1, BLUE});
        const POINT line[] = {c.a, c.b};
        dc.drawPolyline(line);
        EXPECT_EQ(InkOf(dc), ThinLinePixels(c.a, c.b, 20, 10));
    }
}

TEST(ImageSurface, ThinLinesMixWithPaintedShapes)
{
    ImageSurface dc(20, 10);
    dc.setPen({PenStyle::Solid, 1, BLUE});
    dc.setBrush({BrushStyle::Solid, RED});
    dc.drawRectangle({0, 0, 10, 10}); // through the painter
    const POINT line[] = {{0, 5}, {19, 5}};
    dc.drawPolyline(line); // into the pixels
    dc.fillRect({15, 0, 20, 10}, RED); // the painter again, over the line
    // The row of the line shows three stages: blue over the rectangle at x 5, blue alone at 12,
    // and red at 17, where the later fill wins. Pixels written directly and painted shapes must
    // keep the order of the calls.
    EXPECT_EQ(PixelAt(dc, 5, 5), BLUE);
    EXPECT_EQ(PixelAt(dc, 5, 3), RED);
    EXPECT_EQ(PixelAt(dc, 12, 5), BLUE);
    EXPECT_EQ(PixelAt(dc, 17, 5), RED);
}
