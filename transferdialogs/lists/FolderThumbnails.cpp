// The image pairs of the listed files: a thumbnail of each design or stitch pattern in the
// large list, its check boxes or type icon in the small one.

#include "desktop/ImageSurface.h"
#include "lists/FolderListCtrl.h"
#include "model/draw/DrawCtrl.h"
#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "resource/FerrydeskPictures.h"
#include "stx/StxFile.h"
#include "system/Utf16.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr int TYPE_ICON_ORD_RESULT = 15; // list mode 2 without check boxes

std::filesystem::path HostPath(const std::u16string& path) { return std::filesystem::path(platform::utf16ToUtf8(path)); }

bool EndsWithIgnoringCase(std::u16string_view name, std::u16string_view end)
{
    return name.size() >= end.size() && platform::equalsIgnoringAsciiCase(name.substr(name.size() - end.size()), end);
}

// The picture with a check box laid on, white transparent.
QImage WithBox(const QImage& picture, UINT box)
{
    platform::ImageSurface dc(picture, {});
    const platform::ImageSurface boxPicture(LoadFerrydeskBitmap(box), {});
    const POINT at = CFolderListCtrl::CHECK_BOX_AT;
    dc.copyTransparentFrom(boxPicture, {0, 0, boxPicture.width(), boxPicture.height()},
        {at.x, at.y, at.x + boxPicture.width(), at.y + boxPicture.height()}, WHITE);
    dc.endPainting();
    return dc.image();
}

// The picture stretched onto a square of the cell's side, each pixel the darkest of those it
// covers, so that the thin lines of stitches survive a large reduction (as a stretch that
// keeps black on white does).
QImage StretchKeepingDark(const QImage& picture, int cell)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QImage target(cell, cell, QImage::Format_RGB32);
    target.fill(Qt::white);
    const int width = source.width();
    const int height = source.height();
    // The target column and row of each source pixel; a smaller source repeats its pixels.
    const auto box = [cell](int i, int size) { return int(std::int64_t(i) * cell / size); };
    std::vector<int> column(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        column[std::size_t(x)] = box(x, width);
    std::vector<int> darkness(std::size_t(cell) * std::size_t(cell), 256);
    for (int y = 0; y < height; ++y) {
        const int row = box(y, height);
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(row));
        int* dark = &darkness[std::size_t(row) * std::size_t(cell)];
        for (int x = 0; x < width; ++x) {
            const int c = column[std::size_t(x)];
            const int gray = qGray(in[x]);
            if (gray < dark[c]) {
                dark[c] = gray;
                out[c] = in[x];
            }
        }
    }
    // A source smaller than the cell leaves gaps: each takes the pixel before it.
    if (width < cell || height < cell) {
        for (int ty = 0; ty < cell; ++ty) {
            const int sy = int(std::int64_t(ty) * height / cell);
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
            auto* out = reinterpret_cast<QRgb*>(target.scanLine(ty));
            for (int tx = 0; tx < cell; ++tx) {
                if (darkness[std::size_t(ty) * std::size_t(cell) + std::size_t(tx)] == 256)
                    out[tx] = in[int(std::int64_t(tx) * width / cell)];
            }
        }
    }
    return target;
}

} // namespace

void CFolderListCtrl::DrawFrame(platform::Surface& dc, int side)
{
    dc.fillRect({0, 0, side, 1}, BLACK);
    dc.fillRect({0, side - 1, side, side}, BLACK);
    dc.fillRect({0, 0, 1, side}, BLACK);
    dc.fillRect({side - 1, 0, side, side}, BLACK);
}

void CFolderListCtrl::AddTypeIcon(std::u16string_view name)
{
    if (!m_smallImages)
        return;
    int cell = LIST_IMAGE_ORD_PLUS;
    if (m_listMode == LIST_MODE_DESIGNS)
        cell = EndsWithIgnoringCase(name, u"svp") ? LIST_IMAGE_SVP
            : EndsWithIgnoringCase(name, u"svd+") ? LIST_IMAGE_SVD_PLUS
                                                  : LIST_IMAGE_SVD;
    else if (m_listMode == LIST_MODE_STITCH_PATTERNS)
        cell = LIST_IMAGE_STX;
    m_smallImages->add(LoadFerrydeskBitmap(IDB_LIST_SMALL).copy(cell * SMALL_IMAGE_SIZE, 0, SMALL_IMAGE_SIZE, SMALL_IMAGE_SIZE));
}

void CFolderListCtrl::AddSmallPair(std::u16string_view name, bool withCheckBoxes)
{
    if (!m_smallImages)
        return;
    if (withCheckBoxes)
        m_smallImages->add(LoadFerrydeskBitmap(IDB_UNCHECKED));
    else
        AddTypeIcon(name);
    m_smallImages->add(LoadFerrydeskBitmap(IDB_CHECKED));
}

int CFolderListCtrl::AddLargePair(const QImage& picture, bool uncheckedBox, bool checkedBox)
{
    const int first = m_largeImages->add(uncheckedBox ? WithBox(picture, IDB_UNCHECKED) : picture);
    m_largeImages->add(checkedBox ? WithBox(picture, IDB_CHECKED) : picture);
    return first;
}

QImage CFolderListCtrl::DesignPicture(const CEmbData& design) const
{
    const RECT extents = design.CalcExtents(0, FALSE, FALSE, 100);
    platform::SurfaceMapping metric(m_screen);
    metric.mode = platform::MappingMode::Metric;
    const int halfWidth = metric.toDeviceLengthX(std::max(extents.left, extents.right));
    const int halfHeight = metric.toDeviceLengthY(std::max(extents.top, extents.bottom));
    const int wanted = std::max({halfWidth, halfHeight, 1});
    // Beyond THUMBNAIL_MAX_SIDE the zoom shrinks and the square with it, so that the design
    // still fills the same part of it: the same look.
    int zoom = THUMBNAIL_ZOOM;
    int side = wanted;
    if (wanted > THUMBNAIL_MAX_SIDE) {
        zoom = std::max(1, int(std::int64_t(THUMBNAIL_ZOOM) * THUMBNAIL_MAX_SIDE / wanted));
        side = std::max(1, int(std::int64_t(wanted) * zoom / THUMBNAIL_ZOOM));
    }

    platform::ImageSurface square(side, side, m_screen);
    if (square.isNull())
        return {};
    square.fillRect({0, 0, side, side}, design.AreAllColorsLight() ? LIGHT_DESIGN_BACKGROUND : WHITE);
    square.setMappingMode(platform::MappingMode::Metric);
    square.setViewportOrigin({side / 2, side / 2});
    CDrawCtrl painter;
    painter.m_atNodePosition = false;
    painter.DrawData(design, square, zoom);
    square.endPainting();

    const int cell = LoadFerrydeskBitmap(IDB_LIST_LARGE).height();
    platform::ImageSurface thumbnail(StretchKeepingDark(square.image(), cell), {});
    DrawFrame(thumbnail, cell);
    thumbnail.endPainting();
    return thumbnail.image();
}

int CFolderListCtrl::AddDesignThumbnail(const std::u16string& path, bool withCheckBoxes)
{
    if (m_listMode == LIST_MODE_ORD) {
        // No picture: only the small images.
        AddSmallPair(path, withCheckBoxes);
        return withCheckBoxes ? FIRST_FILE_IMAGE : TYPE_ICON_ORD_RESULT;
    }
    if (!m_largeImages)
        return -1;
    CEmbFile file;
    CEmbData design;
    if (!file.ReadFile(HostPath(path), design))
        return -1;
    const QImage picture = DesignPicture(design);
    if (picture.isNull())
        return -1;
    AddSmallPair(path, withCheckBoxes);
    return AddLargePair(picture, withCheckBoxes, true);
}

QImage CFolderListCtrl::StxPicture(const CStxFile& pattern)
{
    const int cell = LoadFerrydeskBitmap(IDB_LIST_LARGE).height();
    platform::ImageSurface drawn(cell, cell);
    const std::int64_t minimum = pattern.GetMinimum();
    const int y = minimum < 0 ? int(std::clamp<std::int64_t>(STX_ORIGIN.y - minimum, 0, 1 << 30)) : STX_ORIGIN.y;
    pattern.Draw(drawn, 0, STX_ORIGIN.x, y);
    drawn.endPainting();
    // Squeezed to 80 % of the height at the top, then framed.
    platform::ImageSurface squeezed(cell, cell);
    squeezed.copyFrom(drawn, {0, 0, cell, cell}, {0, 0, cell, cell * STX_HEIGHT_PERCENT / 100});
    DrawFrame(squeezed, cell);
    squeezed.endPainting();
    return squeezed.image();
}

int CFolderListCtrl::AddStxThumbnail(const std::u16string& path, bool withCheckBoxes)
{
    if (m_listMode != LIST_MODE_STITCH_PATTERNS) {
        AddSmallPair(path, withCheckBoxes);
        return FIRST_FILE_IMAGE;
    }
    if (!m_largeImages)
        return -1;
    CStxFile pattern;
    if (!pattern.Open(HostPath(path)))
        return -1;
    AddSmallPair(path, withCheckBoxes);
    return AddLargePair(StxPicture(pattern), withCheckBoxes, withCheckBoxes);
}
