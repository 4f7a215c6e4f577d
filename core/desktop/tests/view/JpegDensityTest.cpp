/*
 * Tests the reader that turns a JPEG's pixel size and JFIF density into a size in units of 0.1 mm.
 * Most inputs are put together segment by segment, so that a single property can be wrong, missing
 * or cut short; one comes from Qt's own encoder. A small wrapper returns the verdict and both
 * sizes as one value to compare.
 */
#include "desktop/view/JpegDensity.h"

#include "view/JpegFixture.h"

#include <gtest/gtest.h>

using namespace jpeg_fixture;

namespace {

struct tagResult {
    bool ok;
    int x;
    int y;
    friend bool operator==(const tagResult&, const tagResult&) = default;
};

tagResult Read(const Bytes& bytes)
{
    // Starting from -1 shows that the reader sets both sizes even when it refuses: the table
    // expects 0, 0 there.
    tagResult r {false, -1, -1};
    r.ok = ReadJpegDensity(bytes, r.x, r.y);
    return r;
}

} // namespace

TEST(ReadJpegDensity, SizeFromPixelsOverDensity)
{
    // Per inch the size is pixels * 254 / density, so 1000 at 127 gives 2000 and 500 at 508 gives
    // 250. Fractions are cut off: 999 * 254 / 300 = 845.8 gives 845, and 1 pixel gives 0.
    const struct {
        const char* name;
        tagHeader header;
        tagResult expected;
    } cases[] = {
        {"254 dots per inch", {}, {true, 1000, 500}},
        {"100 dots per centimetre", {.unit = 2, .densityX = 100, .densityY = 100}, {true, 1000, 500}},
        {"each axis its own density", {.unit = 1, .densityX = 127, .densityY = 508}, {true, 2000, 250}},
        {"truncated", {.width = 999, .height = 1, .unit = 1, .densityX = 300, .densityY = 300}, {true, 845, 0}},
        // 3 x 25.4 x 10 is 761.99... in floating point: one less than 3 x 254.
        {"inches in floating point", {.width = 3, .height = 6, .unit = 1, .densityX = 1, .densityY = 1}, {true, 761, 1523}},
        {"aspect ratio only", {.unit = 0, .densityX = 1, .densityY = 1}, {false, 0, 0}},
        {"unknown unit", {.unit = 3}, {false, 0, 0}},
        {"no density", {.densityX = 0}, {false, 0, 0}},
        {"no JFIF header", {.app0 = false}, {false, 0, 0}},
        {"the thumbnail's frame is not the picture's", {.thumbnailFirst = true}, {true, 1000, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(Header(c.header)), c.expected);
    }
}

TEST(ReadJpegDensity, RefusesWhatIsNotAJfifJpeg)
{
    Bytes good = Header({});
    Bytes wrongStart = good;
    // 0xFF 0xD9 marks the end of an image, not its start.
    wrongStart[1] = 0xD9;
    Bytes wrongId = good;
    wrongId[6] = 'j'; // "jFIF"
    Bytes scanFirst {0xFF, 0xD8};
    Segment(scanFirst, 0xE0, Jfif(1, 254, 254));
    Segment(scanFirst, 0xDA, {1, 1, 0, 0, 0x3F, 0});
    Segment(scanFirst, 0xC0, Frame(10, 10)); // after the scan: not a header
    Bytes shortApp0 {0xFF, 0xD8};
    // Stops after the density unit, so the two densities are missing.
    Segment(shortApp0, 0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 1});
    Segment(shortApp0, 0xC0, Frame(10, 10));
    Bytes badLength = good;
    // The high byte of the length, making it at least 0xFF00.
    badLength[4] = 0xFF; // APP0 runs past the end
    for (const Bytes* bytes : {&wrongStart, &wrongId, &scanFirst, &shortApp0, &badLength})
        EXPECT_FALSE(Read(*bytes).ok);
    EXPECT_FALSE(Read({0xFF, 0xD8}).ok);
    EXPECT_FALSE(Read({}).ok);
}

TEST(ReadJpegDensity, EveryCutOfAHeaderIsReadWithinItsBytes)
{
    const Bytes whole = Header({.thumbnailFirst = true});
    for (std::size_t n = 0; n < whole.size(); ++n) {
        // A copy of exactly n bytes, so that the sanitizer sees any read past it.
        const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(n));
        const tagResult r = Read(cut);
        // A cut may succeed once it holds the density and the picture's frame. It must then give
        // the full answer, not the thumbnail's size.
        if (r.ok) {
            EXPECT_EQ(r, (tagResult {true, 1000, 500})) << n;
        }
    }
}

TEST(ReadJpegDensity, FillBytesBeforeAMarkerAreSkipped)
{
    // The last two bytes are fill; the segment appended next brings its own 0xFF.
    Bytes bytes {0xFF, 0xD8, 0xFF, 0xFF};
    Segment(bytes, 0xE0, Jfif(2, 10, 10));
    Segment(bytes, 0xC0, Frame(30, 20));
    // 30 pixels at 10 per centimetre are 3 cm, or 300 units.
    EXPECT_EQ(Read(bytes), (tagResult {true, 300, 200}));
}

TEST(ReadJpegDensity, BytesBetweenSegmentsAreSkipped)
{
    EXPECT_EQ(Read(WithBytesBetweenSegments()), (tagResult {true, 300, 200}));
    // Only up to the end: a file of nothing but stray bytes after its start is refused.
    EXPECT_FALSE(Read({0xFF, 0xD8, 0x00, 0x12, 0x00}).ok);
}

TEST(ReadJpegDensity, ReadsWhatQtWrites)
{
    // 10000 dots per metre are 100 per centimetre, so pixels and units agree.
    EXPECT_EQ(Read(Encoded(Blocks(64, 32, 10000))), (tagResult {true, 64, 32}));
}
