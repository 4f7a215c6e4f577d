/*
 * Computes the sizes behind a thumbnail and draws its caption. ThumbnailHalfSize picks the extent
 * to show, from the design or the hoop, and ThumbnailSquare turns it into a pixel side and a
 * resolution for the off-screen drawing. The caption returns the y at which the badge goes, and
 * ThumbnailBadge looks its picture up by type and mark. No state is kept between calls.
 */
#include "desktop/thumbnails/ThumbnailLayout.h"

#include "model/files/FileType.h"
#include "model/hoop/HoopGeometry.h"
#include "system/SurfaceMapping.h"
#include "system/Utf16.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int FIT_FLOOR = 140;
constexpr int OWN_FLOOR = 200;
constexpr std::int32_t ANY_MARK = -1;

// The lookup stops at the first match, so a row for a particular mark has to stand before the
// ANY_MARK row of the same type.
struct tagBadge {
    int fileType;
    std::int32_t designMark;
    UINT picture;
};

// The first row that matches.
constexpr tagBadge BADGES[] = {
    {EMB_FILE_SVD, ANY_MARK, 340},
    {EMB_FILE_SVD_PLUS, ANY_MARK, 341},
    {EMB_FILE_SVP, 3, 343},
    {EMB_FILE_SVP, ANY_MARK, 342},
    {EMB_FILE_DST, ANY_MARK, 345},
};

tagHalfSize OwnHalfSize(const RECT& design, int floor)
{
    // Takes the side reaching farther from the origin: left -300 and right 250 give 300. Widening
    // to 64 bits first lets the smallest 32-bit value be negated without overflow.
    const std::int64_t sx = std::max(-std::int64_t(design.left), std::int64_t(design.right));
    const std::int64_t sy = std::max(-std::int64_t(design.bottom), std::int64_t(design.top));
    return {std::int32_t(std::clamp<std::int64_t>(sx, floor, INT32_MAX)),
        std::int32_t(std::clamp<std::int64_t>(sy, floor, INT32_MAX))};
}

void DrawLine(platform::Surface& dc, int y, const char* text)
{
    dc.drawText({THUMBNAIL_CAPTION_LEFT, y}, platform::utf8ToUtf16(text));
}

} // namespace

tagHalfSize ThumbnailHalfSize(const RECT& design, bool fitToDesign, const tagHoopGeometry* machineHoop)
{
    if (fitToDesign)
        return OwnHalfSize(design, FIT_FLOOR);
    // A hoop counts as soon as one half is nonzero, and no floor is applied to it; a width and
    // height of 1 both halve to 0 and fall through to the design.
    if (machineHoop && (machineHoop->width / 2 != 0 || machineHoop->height / 2 != 0))
        return {machineHoop->width / 2, machineHoop->height / 2};
    return OwnHalfSize(design, OWN_FLOOR);
}

tagThumbnailSquare ThumbnailSquare(tagHalfSize halfSize)
{
    const std::int64_t half = std::max(halfSize.x, halfSize.y);
    int dpi = platform::SCREEN_DPI;
    std::int64_t side = platform::mulDivRound(half, dpi, platform::METRIC_UNITS_PER_INCH);
    if (side > THUMBNAIL_MAX_SIDE) {
        // Scales the resolution by the overshoot: a side of 2048 halves the dpi. At least 1 dpi is
        // kept, and the min on the next line catches a side that still exceeds the limit.
        dpi = std::max<int>(1, int(std::int64_t(dpi) * THUMBNAIL_MAX_SIDE / side));
        side = std::min<std::int64_t>(THUMBNAIL_MAX_SIDE, platform::mulDivRound(half, dpi, platform::METRIC_UNITS_PER_INCH));
    }
    // A tiny hoop can round to zero pixels, hence the minimum side of 1.
    return {int(std::max<std::int64_t>(side, 1)), {dpi, dpi}};
}

int DrawThumbnailCaption(platform::Surface& dc, const platform::Font& font, int y, const RECT& design,
    int stitchCount, int layerCount)
{
    dc.setFont(font);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    dc.setTextColor(0x000000);
    // Adding 5 rounds tenths to the nearest millimetre: 1234 gives 123 and 1235 gives 124. Height
    // is top minus bottom because y points up.
    const long long width = (std::int64_t(design.right) - design.left + 5) / 10;
    const long long height = (std::int64_t(design.top) - design.bottom + 5) / 10;
    char line[64];
    std::snprintf(line, sizeof line, "W : %lld x H : %lld mm", width, height);
    DrawLine(dc, y, line);
    y += font.height;
    std::snprintf(line, sizeof line, "%d st", stitchCount);
    DrawLine(dc, y, line);
    y += font.height;
    std::snprintf(line, sizeof line, layerCount < 2 ? "%d Color" : "%d Colors", layerCount);
    DrawLine(dc, y, line);
    // With y 10 and font height 15 the lines start at 10, 25 and 40, and the result is 55.
    return y + font.height;
}

UINT ThumbnailBadge(int fileType, std::int32_t designMark)
{
    for (const tagBadge& badge : BADGES) {
        if (badge.fileType == fileType && (badge.designMark == ANY_MARK || badge.designMark == designMark))
            return badge.picture;
    }
    return 0;
}
