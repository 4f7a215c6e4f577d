#include "monogram/MonogramPictures.h"

#include "desktop/ImageSurface.h"
#include "model/draw/DrawCtrl.h"
#include "model/lettering/CompressTable.h"
#include "model/lettering/EmbCompData.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int BORDER = 2; // pixels left free round a glyph

} // namespace

QImage GlyphPicture(const CCompressTable& font, WORD code, int side)
{
    platform::ImageSurface dc(side, side);
    std::vector<BYTE> glyph;
    CEmbCompData lettering;
    CEmbCompChar c;
    if (!font.ReadGlyph(code, glyph) || !c.SetGlyphData(glyph))
        return dc.image();
    c.m_extraGap = 0;
    lettering.m_chars.push_back(std::move(c));
    if (!lettering.Expand() || !lettering.Recenter())
        return dc.image();
    const RECT e = lettering.CalcExtents(0, FALSE, FALSE, 100);
    const long long extent = std::max<long long>({1, std::int64_t(e.left) + e.right, std::int64_t(e.top) + e.bottom});
    const long long innerUnits = std::max(1, side - 2 * BORDER) * platform::METRIC_UNITS_PER_INCH / platform::SCREEN_DPI;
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
    platform::ImageSurface strip(PATTERN_PICTURE_SIZE * std::max(count, 1), PATTERN_PICTURE_SIZE);
    for (int i = 0; i < count; ++i) {
        platform::ImageSurface cell(GlyphPicture(font, WORD(firstCode + i), PATTERN_PICTURE_SIZE), {});
        const RECT from {0, 0, PATTERN_PICTURE_SIZE, PATTERN_PICTURE_SIZE};
        strip.copyFrom(cell, from, {i * PATTERN_PICTURE_SIZE, 0, (i + 1) * PATTERN_PICTURE_SIZE, PATTERN_PICTURE_SIZE});
    }
    return strip.image();
}

QImage LayoutPicture(bool spread)
{
    constexpr int WIDTH = 64;
    constexpr int HEIGHT = 16;
    constexpr int CELL = 12;
    platform::ImageSurface dc(WIDTH, HEIGHT);
    dc.setPen({platform::PenStyle::Solid, 1, RGB(0, 0, 0)});
    dc.setBrush({platform::BrushStyle::Null});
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
    const POINT box[] = {{2, 8}, {2, 12}, {13, 12}, {13, 8}};
    dc.drawPolyline(box);
    return dc.image();
}
