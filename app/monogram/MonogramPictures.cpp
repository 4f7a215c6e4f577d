/*
 * Draws the small pictures for the letter tools, either from a font's own glyphs or from text and
 * simple shapes. GlyphPicture does the glyph work: it reads a glyph, expands and recentres it,
 * scales it to the square and draws it; the frame pictures and pattern strips are built on it. The
 * other pictures need no embroidery font.
 */
#include "monogram/MonogramPictures.h"

#include "desktop/ImageSurface.h"
#include "model/draw/DrawCtrl.h"
#include "model/lettering/CompressTable.h"
#include "model/lettering/EmbCompData.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int BORDER = 2; // pixels left free round a glyph

struct tagPageSample {
    UINT id;
    const char16_t* sample;
};

constexpr std::array<tagPageSample, 7> PAGE_SAMPLES {{
    {IDB_PAGE_CAPITALS, u"ABC"},
    {IDB_PAGE_SMALL, u"abc"},
    {IDB_PAGE_DIGITS, u"123"},
    {IDB_PAGE_ACCENTED_CAPITALS, u"\u00C0\u00C1\u00C2"},
    {IDB_PAGE_ACCENTED_SMALL, u"\u00E0\u00E1\u00E2"},
    {IDB_PAGE_CYRILLIC_CAPITALS, u"\u0410\u0411\u0412"},
    {IDB_PAGE_CYRILLIC_SMALL, u"\u0430\u0431\u0432"},
}};

} // namespace

QImage GlyphPicture(const CCompressTable& font, WORD code, int side)
{
    platform::ImageSurface dc(side, side);
    std::vector<BYTE> glyph;
    CEmbCompData lettering;
    CEmbCompChar c;
    // A glyph that cannot be read or decoded gives the blank square, so a strip keeps its cell
    // positions.
    if (!font.ReadGlyph(code, glyph) || !c.SetGlyphData(glyph))
        return dc.image();
    c.m_extraGap = 0;
    lettering.m_chars.push_back(std::move(c));
    if (!lettering.Expand() || !lettering.Recenter())
        return dc.image();
    const RECT e = lettering.CalcExtents(0, FALSE, FALSE, 100);
    // Left plus right and top plus bottom are the full width and height, summed in 64 bits; the
    // minimum of 1 keeps the division below from dividing by zero.
    const long long extent = std::max<long long>({1, std::int64_t(e.left) + e.right, std::int64_t(e.top) + e.bottom});
    const long long innerUnits = std::max(1, side - 2 * BORDER) * platform::METRIC_UNITS_PER_INCH / platform::SCREEN_DPI;
    // For a side of 32, 28 pixels are free, which is 74 units at 254 per inch and 96 dpi; a glyph
    // 640 units across gets 7400 / 640 = 11 percent. The upper limit means small glyphs are not
    // enlarged.
    const int zoom = int(std::clamp<long long>(innerUnits * 100 / extent, 1, 100));
    lettering.SetPosExact(0, 0);
    dc.setMappingMode(platform::MappingMode::Metric);
    dc.setViewportOrigin({side / 2, side / 2});
    CDrawCtrl draw;
    draw.DrawData(lettering, dc, zoom);
    return dc.image();
}

QImage MonogramFramePicture(const CCompressTable& font, WORD frameCode)
{
    return GlyphPicture(font, frameCode, MONOGRAM_PICTURE_SIZE);
}

QImage PatternStrip(const CCompressTable& font, WORD firstCode, int count)
{
    // A count of zero still gives one blank cell, not an empty surface.
    platform::ImageSurface strip(PATTERN_PICTURE_SIZE * std::max(count, 1), PATTERN_PICTURE_SIZE);
    for (int i = 0; i < count; ++i) {
        platform::ImageSurface cell(GlyphPicture(font, WORD(firstCode + i), PATTERN_PICTURE_SIZE), {});
        const RECT from {0, 0, PATTERN_PICTURE_SIZE, PATTERN_PICTURE_SIZE};
        strip.copyFrom(cell, from, {i * PATTERN_PICTURE_SIZE, 0, (i + 1) * PATTERN_PICTURE_SIZE, PATTERN_PICTURE_SIZE});
    }
    return strip.image();
}

QImage PagePicture(UINT id)
{
    constexpr int WIDTH = 40;
    constexpr int HEIGHT = 18;
    const auto found = std::find_if(PAGE_SAMPLES.begin(), PAGE_SAMPLES.end(), [id](const tagPageSample& s) { return s.id == id; });
    if (found == PAGE_SAMPLES.end())
        return {};
    QImage picture(WIDTH, HEIGHT, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(HEIGHT - 4);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, QString::fromUtf16(found->sample));
    return picture;
}

QImage LayoutPicture(bool spread)
{
    constexpr int WIDTH = 64;
    constexpr int HEIGHT = 16;
    constexpr int CELL = 12;
    platform::ImageSurface dc(WIDTH, HEIGHT);
    dc.setPen({platform::PenStyle::Solid, 1, RGB(0, 0, 0)});
    dc.setBrush({platform::BrushStyle::Null});
    // Spread puts the cells at 1, 26 and 51, tight at 13, 26 and 39, so the middle cell is the
    // same in both.
    const int step = spread ? (WIDTH - CELL - 2) / 2 : CELL + 1;
    const int first = spread ? 1 : (WIDTH - 3 * CELL - 2) / 2;
    for (int i = 0; i < 3; ++i) {
        const int left = first + i * step;
        dc.drawRectangle({left, 2, left + CELL, 2 + CELL});
    }
    return dc.image();
}

QImage SpacePicture()
{
    platform::ImageSurface dc(MONOGRAM_PICTURE_SIZE / 2, MONOGRAM_PICTURE_SIZE / 2);
    dc.setPen({platform::PenStyle::Solid, 2, RGB(0, 0, 0)});
    // The points run down, across and up without closing, which leaves the top open.
    const POINT box[] = {{2, 8}, {2, 12}, {13, 12}, {13, 8}};
    dc.drawPolyline(box);
    return dc.image();
}
