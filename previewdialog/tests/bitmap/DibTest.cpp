/*
 * Tests CDib on small bitmap files built in memory, from the refusal of damaged headers through
 * pixel lookup to writing and drawing. BuildBitmap turns a fixture into file bytes and Read takes
 * them in; the tests then look at PixelAt, the palette, the bytes from Write or the fills that
 * Draw leaves on a RecordingSurface. Fields a test does not set keep the fixture's defaults.
 * Failures show in the return value and in the texts passed to m_showMessage.
 */
#include "bitmap/Dib.h"

#include "system/ByteReader.h"
#include "testing/BitmapWriter.h"
#include "testing/RecordingSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::BitmapFixture;
using testing_support::BuildBitmap;
using testing_support::RecordingSurface;

namespace {

constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF GREEN = RGB(0, 255, 0);
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF WHITE = RGB(255, 255, 255);

// A 2 x 2 image of 24 bits; rows as stored: blue green, then red white.
BitmapFixture TwoByTwo(std::int32_t height = 2)
{
    BitmapFixture f;
    f.width = 2;
    f.height = height;
    // Each row is two pixels in blue, green, red byte order plus two bytes of padding up to a
    // multiple of 4, so the 16 bytes are two rows of 8.
    f.pixels = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    return f;
}

struct tagFill {
    RECT rect;
    COLORREF color;
    friend bool operator==(const tagFill&, const tagFill&) = default;
};

std::vector<tagFill> FillsOf(const RecordingSurface& dc)
{
    // The fills keep the order in which they were recorded, so a comparison with a list checks the
    // drawing order too.
    std::vector<tagFill> fills;
    for (const auto& e : dc.entries()) {
        if (e.kind == RecordingSurface::Kind::Fill)
            fills.push_back({{e.device[0].x, e.device[0].y, e.device[1].x, e.device[1].y}, e.color});
    }
    return fills;
}

} // namespace

TEST(Dib, RefusesWhatItCannotHoldWithReadError)
{
    const struct {
        const char* name;
        void (*damage)(BitmapFixture&);
    } cases[] = {
        {"type BA", [](BitmapFixture& f) { f.type = 0x4142; }},
        {"a 108-byte header", [](BitmapFixture& f) { f.headerSize = 108; }},
        {"width 0", [](BitmapFixture& f) { f.width = 0; }},
        {"width -2", [](BitmapFixture& f) { f.width = -2; }},
        {"height 0", [](BitmapFixture& f) { f.height = 0; }},
        {"2 bits per pixel", [](BitmapFixture& f) { f.bitCount = 2; }},
        {"0 bits per pixel", [](BitmapFixture& f) { f.bitCount = 0; }},
        {"run-length compression", [](BitmapFixture& f) { f.compression = 1; }},
        {"bit fields at 24 bits", [](BitmapFixture& f) { f.compression = 3; }},
        {"bit fields without their masks", [](BitmapFixture& f) {
             f.bitCount = 16;
             f.compression = 3;
         }},
        {"257 colours", [](BitmapFixture& f) {
             f.colorsUsed = 257;
             f.colors.assign(257, 0);
         }},
        {"pixels inside the colour table", [](BitmapFixture& f) {
             f.bitCount = 8;
             f.colorsUsed = 2;
             f.colors = {0, 0};
             // The two headers take 54 bytes and two colours 8 more, so pixels may start at 62 at
             // the earliest; 61 is the table's last byte.
             f.pixelOffset = 61;
         }},
        {"pixel offset 53", [](BitmapFixture& f) { f.pixelOffset = 53; }},
        {"one pixel byte short", [](BitmapFixture& f) { f.pixels.pop_back(); }},
        {"an image size below the rows", [](BitmapFixture& f) { f.imageSize = 15; }},
        {"more than 64 M pixels", [](BitmapFixture& f) {
             // 65536 x 1024 is exactly 64 M pixels, so 1025 rows is the smallest excess at this
             // width.
             f.width = 65536;
             f.height = 1025;
         }},
        {"more than 64 M pixels, top-down", [](BitmapFixture& f) {
             f.width = 65536;
             // The limit goes by the number of rows, so a negative height must not slip under it.
             f.height = -1025;
         }},
        {"the lowest height", [](BitmapFixture& f) { f.height = INT32_MIN; }},
    };
    // Every case starts from the same valid image and a new CDib, so a refusal comes from that one
    // change. The last case matters because INT32_MIN has no positive counterpart in 32 bits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapFixture f = TwoByTwo();
        c.damage(f);
        CDib dib;
        std::vector<std::u16string> shown;
        dib.m_showMessage = [&](std::u16string_view text) { shown.emplace_back(text); };
        EXPECT_FALSE(dib.Read(BuildBitmap(f)));
        EXPECT_EQ(shown, std::vector<std::u16string> {u"Read error"});
        EXPECT_TRUE(dib.IsEmpty());
    }
    // The pixel offset past the data.
    std::vector<std::uint8_t> pastTheEnd = BuildBitmap(TwoByTwo());
    // Byte 10 is the low byte of the pixel offset in the file header. The file has 54 + 16 = 70
    // bytes, so the new offset, 71, fits in that byte.
    pastTheEnd[10] = std::uint8_t(pastTheEnd.size() + 1);
    CDib dib;
    EXPECT_FALSE(dib.Read(pastTheEnd));
    // The cuts leave nothing, one byte less than the 14-byte file header, that header alone, and
    // one byte less than both headers.
    for (const std::size_t size : {0, 13, 14, 53}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> bytes = BuildBitmap(TwoByTwo());
        bytes.resize(size);
        CDib dib;
        EXPECT_FALSE(dib.Read(bytes));
    }
}

TEST(Dib, PaletteEntriesAndImageSizeFollowTheHeader)
{
    const struct {
        const char* name;
        std::uint16_t bitCount;
        std::int32_t width;
        std::uint32_t colorsUsed;
        std::uint32_t imageSize;
        // With colours-used 0 the table has 2 to the power of the bit count entries, as in 16 for
        // 4 bits; the 24 and 32 bit cases have none.
        std::uint32_t entries;
        // Rows are padded to 4 bytes: 33 pixels of 1 bit take 5 bytes and become 8, and 10 pixels
        // of 24 bits take 30 and become 32. A stated image size of 40 is kept instead of the
        // computed 32.
        std::uint32_t size;
    } cases[] = {
        {"8 bits, colours-used 0", 8, 4, 0, 0, 256, 4},
        {"8 bits, colours-used 3", 8, 4, 3, 0, 3, 4},
        {"4 bits", 4, 9, 0, 0, 16, 8},
        {"1 bit", 1, 33, 0, 0, 2, 8},
        {"24 bits", 24, 1, 0, 0, 0, 4},
        {"24 bits, 10 wide, image size 0", 24, 10, 0, 0, 0, 32},
        {"24 bits, image size 40", 24, 10, 0, 40, 0, 40},
        {"32 bits", 32, 3, 0, 0, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapFixture f;
        f.bitCount = c.bitCount;
        f.width = c.width;
        f.colorsUsed = c.colorsUsed;
        f.imageSize = c.imageSize;
        f.colors.assign(c.entries, 0x123456);
        f.pixels.assign(c.size, 0);
        CDib dib;
        ASSERT_TRUE(dib.Read(BuildBitmap(f)));
        EXPECT_EQ(dib.GetPaletteEntries(), c.entries);
        EXPECT_EQ(dib.GetImageSize(), c.size);
        EXPECT_EQ(dib.Palette().size(), c.entries);
    }
}

TEST(Dib, AnImageSizeBeyondTheFileKeepsWhatTheFileHolds)
{
    BitmapFixture f = TwoByTwo();
    f.imageSize = 1u << 30;
    CDib dib;
    ASSERT_TRUE(dib.Read(BuildBitmap(f)));
    // The header claims 1 GiB, but only the 16 pixel bytes follow, and these are enough for both
    // rows.
    EXPECT_EQ(dib.GetImageSize(), 16u);
}

TEST(Dib, PixelsOfEveryDepth)
{
    CDib dib;
    BitmapFixture one;
    one.bitCount = 1;
    one.width = 3;
    // Table entries are written with red in the high byte, unlike COLORREF, so 0x0000FF is blue
    // here.
    one.colors = {0x0000FF, 0xFF0000};
    // The highest bit is the leftmost pixel: 0, 1, 0 gives blue, red, blue.
    one.pixels = {0b01000000, 0, 0, 0};
    ASSERT_TRUE(dib.Read(BuildBitmap(one)));
    EXPECT_EQ(dib.Palette()[0], BLUE);
    EXPECT_EQ(dib.PixelAt(0, 0), BLUE);
    EXPECT_EQ(dib.PixelAt(1, 0), RED);
    EXPECT_EQ(dib.PixelAt(2, 0), BLUE);

    BitmapFixture four;
    four.bitCount = 4;
    four.width = 3;
    four.colorsUsed = 2;
    four.colors = {0x00FF00, 0xFFFFFF};
    four.pixels = {0x10, 0x70, 0, 0}; // index 7 lies outside the table
    ASSERT_TRUE(dib.Read(BuildBitmap(four)));
    // The high half of a byte comes first: 0x10 is index 1, white, and then index 0, green.
    EXPECT_EQ(dib.PixelAt(0, 0), WHITE);
    EXPECT_EQ(dib.PixelAt(1, 0), GREEN);
    EXPECT_EQ(dib.PixelAt(2, 0), RGB(0, 0, 0));

    BitmapFixture rgb555;
    rgb555.bitCount = 16;
    rgb555.width = 2;
    rgb555.pixels = {0x00, 0x7C, 0x1F, 0x00}; // red, blue
    ASSERT_TRUE(dib.Read(BuildBitmap(rgb555)));
    // Without masks, 16 bits hold five per colour: 0x7C00 is full red and 0x001F full blue. A full
    // field of 31 must widen to 255, not to 248.
    EXPECT_EQ(dib.PixelAt(0, 0), RED);
    EXPECT_EQ(dib.PixelAt(1, 0), BLUE);

    BitmapFixture rgb565 = rgb555;
    rgb565.compression = 3;
    rgb565.masks = {0xF800, 0x07E0, 0x001F};
    rgb565.pixels = {0xE0, 0x07, 0x00, 0xF8}; // green, red
    ASSERT_TRUE(dib.Read(BuildBitmap(rgb565)));
    // 0x07E0 fills the six green bits, so a field of 63 must reach 255 as well.
    EXPECT_EQ(dib.PixelAt(0, 0), GREEN);
    EXPECT_EQ(dib.PixelAt(1, 0), RED);

    BitmapFixture masked32;
    masked32.bitCount = 32;
    masked32.compression = 3;
    masked32.masks = {0x000000FF, 0x0000FF00, 0x00FF0000}; // red in the low byte
    masked32.pixels = {0x11, 0x22, 0x33, 0};
    ASSERT_TRUE(dib.Read(BuildBitmap(masked32)));
    EXPECT_EQ(dib.PixelAt(0, 0), RGB(0x11, 0x22, 0x33));

    BitmapFixture plain32;
    plain32.bitCount = 32;
    plain32.pixels = {0x11, 0x22, 0x33, 0x44};
    ASSERT_TRUE(dib.Read(BuildBitmap(plain32)));
    // Without masks the bytes run blue, green, red, and the fourth, 0x44, does not affect the
    // colour.
    EXPECT_EQ(dib.PixelAt(0, 0), RGB(0x33, 0x22, 0x11));
}

TEST(Dib, RowsRunBottomUpUnlessTheHeightIsNegative)
{
    CDib dib;
    ASSERT_TRUE(dib.Read(BuildBitmap(TwoByTwo(2))));
    EXPECT_EQ(dib.Height(), 2);
    // The row stored last is the top one, so row 0 is red and white.
    EXPECT_EQ(dib.PixelAt(0, 0), RED);
    EXPECT_EQ(dib.PixelAt(1, 0), WHITE);
    EXPECT_EQ(dib.PixelAt(0, 1), BLUE);

    ASSERT_TRUE(dib.Read(BuildBitmap(TwoByTwo(-2))));
    // The sign sets only the row order; Height reports the count of rows without it.
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(dib.PixelAt(0, 0), BLUE);
    EXPECT_EQ(dib.PixelAt(1, 0), GREEN);
    EXPECT_EQ(dib.PixelAt(0, 1), RED);
}

TEST(Dib, WritesTheFileHeaderFromTheTableAndImageSize)
{
    BitmapFixture f;
    f.bitCount = 4;
    f.width = 8;
    f.height = 2;
    f.imageSize = 1000;
    f.colors.assign(16, 0x808080);
    f.pixels.assign(1000, 0x12);
    CDib dib;
    ASSERT_TRUE(dib.Read(BuildBitmap(f)));
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(dib.Write(out));
    platform::ByteReader in(out);
    EXPECT_EQ(in.readU16At(0), 0x4D42);
    // The headers take 54 bytes and 16 colours another 64, which puts the pixels at 118; with 1000
    // bytes of image that makes 1118. The rows alone would need only 2 x 4 bytes, so the stated
    // size is what gets written.
    EXPECT_EQ(in.readU32At(2), 1118u);
    EXPECT_EQ(in.readU32At(10), 118u);
    EXPECT_EQ(in.readU32At(14 + 20), 1000u); // the image size in the information header
    EXPECT_EQ(out.size(), 1118u);

    // What is written reads back the same, through the archive too.
    CDib again;
    // With false, Serialize loads from the buffer; with true, it stores into it.
    ASSERT_TRUE(again.Serialize(out, false));
    std::vector<std::uint8_t> archive;
    ASSERT_TRUE(again.Serialize(archive, true));
    EXPECT_EQ(archive, out);
}

TEST(Dib, WriteKeepsTheMasksAndNormalisesTheOffset)
{
    BitmapFixture f;
    f.bitCount = 16;
    f.compression = 3;
    f.masks = {0xF800, 0x07E0, 0x001F};
    f.pixels = {0xE0, 0x07, 0, 0};
    f.pixelOffset = 80; // a gap before the pixels
    CDib dib;
    ASSERT_TRUE(dib.Read(BuildBitmap(f)));
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(dib.Write(out));
    // 54 bytes of headers and three masks of 4 bytes make 66, so the gap up to 80 is not written
    // back.
    EXPECT_EQ(platform::ByteReader(out).readU32At(10), 66u);
    CDib again;
    ASSERT_TRUE(again.Read(out));
    EXPECT_EQ(again.PixelAt(0, 0), GREEN);
}

TEST(Dib, WithoutAnImageNothingIsWrittenOrDrawn)
{
    CDib dib;
    std::vector<std::u16string> shown;
    dib.m_showMessage = [&](std::u16string_view text) { shown.emplace_back(text); };
    // The buffer starts with one byte in it, so finding it empty shows that a failed Write clears
    // it.
    std::vector<std::uint8_t> out = {1};
    EXPECT_FALSE(dib.Write(out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(shown, std::vector<std::u16string> {u"Write error"});
    RecordingSurface dc;
    EXPECT_FALSE(dib.Draw(dc, 0, 0, 10, 10));
    EXPECT_FALSE(dib.CreatePalette());

    ASSERT_TRUE(dib.Read(BuildBitmap(TwoByTwo())));
    EXPECT_FALSE(dib.CreatePalette()); // 24 bits: no entries
    dib.Free();
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_FALSE(dib.Draw(dc, 0, 0, 10, 10));
    // Both refused draws, before the first read and after Free, went to this surface and must have
    // left no trace on it.
    EXPECT_TRUE(dc.entries().empty());
}

TEST(Dib, DrawStretchesNearestNeighbourWithTheTopRowAtTheTop)
{
    CDib dib;
    ASSERT_TRUE(dib.Read(BuildBitmap(TwoByTwo(-2))));
    RecordingSurface dc(100, 100);
    dc.setMappingMode(platform::MappingMode::Pixel);
    dc.setViewportOrigin({10, 20});
    // Four columns share two pixels, two each. Three rows share two: y * 2 / 3, rounded down,
    // gives 0, 0 and 1, so the first image row appears twice. The viewport origin moves everything
    // by 10 and 20.
    ASSERT_TRUE(dib.Draw(dc, 0, 0, 4, 3));
    const std::vector<tagFill> expected = {
        {{10, 20, 12, 21}, BLUE}, {{12, 20, 14, 21}, GREEN},
        {{10, 21, 12, 22}, BLUE}, {{12, 21, 14, 22}, GREEN},
        {{10, 22, 12, 23}, RED}, {{12, 22, 14, 23}, WHITE},
    };
    EXPECT_EQ(FillsOf(dc), expected);
    EXPECT_EQ(dc.viewportOrigin(), (POINT {10, 20}));

    // A bottom-up image of the same rows draws the same picture upside down.
    dc.clear();
    ASSERT_TRUE(dib.Read(BuildBitmap(TwoByTwo(2))));
    ASSERT_TRUE(dib.Draw(dc, 0, 0, 2, 2));
    // Red opens the row stored last, which is now at the top.
    EXPECT_EQ(FillsOf(dc)[0], (tagFill {{10, 20, 11, 21}, RED}));
}

TEST(Dib, DrawFillsOnlyThePixelsTheSurfaceHas)
{
    CDib dib;
    ASSERT_TRUE(dib.Read(BuildBitmap(TwoByTwo())));
    RecordingSurface dc(8, 4);
    dc.setMappingMode(platform::MappingMode::Pixel);
    // The target spans 2,000,000,000 pixels each way, so walking all of it would not end in
    // reasonable time, and products with its size do not fit in 32 bits.
    ASSERT_TRUE(dib.Draw(dc, -1000000000, -1000000000, 1000000000, 1000000000));
    const auto fills = FillsOf(dc);
    // The surface lies at the image's centre: its lower right pixel.
    ASSERT_EQ(fills.size(), 4u);
    // Each of the four surface rows is one fill, since its 8 columns all fall in the same image
    // pixel.
    EXPECT_EQ(fills[0], (tagFill {{0, 0, 8, 1}, GREEN}));
    EXPECT_EQ(fills[3], (tagFill {{0, 3, 8, 4}, GREEN}));
}
