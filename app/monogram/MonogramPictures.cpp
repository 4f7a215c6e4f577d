#include "monogram/MonogramPictures.h"

#include "desktop/ImageSurface.h"
#include "model/draw/DrawCtrl.h"
#include "model/lettering/CompressTable.h"
#include "model/lettering/EmbCompData.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int INNER = MONOGRAM_PICTURE_SIZE - 4; // pixels the drawing may fill

} // namespace

QImage MonogramFramePicture(const CCompressTable& font, WORD frameCode)
{
    platform::ImageSurface dc(MONOGRAM_PICTURE_SIZE, MONOGRAM_PICTURE_SIZE);
    std::vector<BYTE> glyph;
    CEmbCompData frame;
    CEmbCompChar c;
    if (!font.ReadGlyph(frameCode, glyph) || !c.SetGlyphData(glyph))
        return dc.image();
    c.m_extraGap = 0;
    frame.m_chars.push_back(std::move(c));
    if (!frame.Expand() || !frame.Recenter())
        return dc.image();
    const RECT e = frame.CalcExtents(0, FALSE, FALSE, 100);
    const long long side = std::max<long long>({1, std::int64_t(e.left) + e.right, std::int64_t(e.top) + e.bottom});
    const long long innerUnits = INNER * platform::METRIC_UNITS_PER_INCH / platform::SCREEN_DPI;
    const int zoom = int(std::clamp<long long>(innerUnits * 100 / side, 1, 100));
    frame.SetPosExact(0, 0);
    dc.setMappingMode(platform::MappingMode::Metric);
    dc.setViewportOrigin({MONOGRAM_PICTURE_SIZE / 2, MONOGRAM_PICTURE_SIZE / 2});
    CDrawCtrl draw;
    draw.DrawData(frame, dc, zoom);
    return dc.image();
}

QImage MonogramDeletePicture()
{
    platform::ImageSurface dc(MONOGRAM_PICTURE_SIZE, MONOGRAM_PICTURE_SIZE);
    const int a = 5;
    const int b = MONOGRAM_PICTURE_SIZE - 6;
    dc.setPen({platform::PenStyle::Solid, 1, RGB(96, 96, 96)});
    dc.setBrush({platform::BrushStyle::Null});
    dc.drawRectangle({a, a, b, b});
    dc.setPen({platform::PenStyle::Solid, 3, RGB(208, 32, 32)});
    dc.moveTo({a - 2, a - 2});
    dc.lineTo({b + 2, b + 2});
    dc.moveTo({b + 2, a - 2});
    dc.lineTo({a - 2, b + 2});
    return dc.image();
}
