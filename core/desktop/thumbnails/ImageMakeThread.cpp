/*
 * Turns queued requests into thumbnail pictures on a worker thread. Request leaves the newest
 * request in the mailbox, Run takes it, reads the design and has MakeImage draw it, then posts the
 * reply to the owner. The mailbox lock ties taking a request to resetting the cancel event and
 * raising the running flag, so Cancel sees a request either as waiting or as running. Drawing goes
 * through an off-screen square sized by the layout functions, which is then scaled into the
 * finished picture.
 */
#include "desktop/thumbnails/ImageMakeThread.h"

#include "desktop/ImageSurface.h"
#include "desktop/thumbnails/ThumbnailLayout.h"
#include "model/files/EmbFile.h"
#include "model/files/FileType.h"
#include "model/stitch/EmbData.h"
#include "system/FileRead.h"

#include <utility>
#include <vector>

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF LIGHT_DESIGN_BACKGROUND = 0xB4B4B4;

// Reads the file; the type the design was read as, or none.
std::optional<int> ReadDesign(const std::filesystem::path& path, CEmbData& design)
{
    // The type from the path serves to pick out built-in files; otherwise the type reported after
    // reading is returned.
    const int type = CEmbFile::GetFileType(path);
    if (type == EMB_FILE_SVB) {
        // A built-in design file holds a svd design.
        std::vector<std::uint8_t> bytes;
        if (platform::readWholeFile(path, DESIGN_FILE_SIZE_LIMIT, bytes) != platform::FileError::None)
            return std::nullopt;
        CEmbFile file(EMB_FILE_SVD);
        if (!file.ReadMemory(bytes, design))
            return std::nullopt;
        // The inner type is returned, so a built-in design gets the svd badge; its own type has no
        // row in the badge table.
        return EMB_FILE_SVD;
    }
    CEmbFile file;
    if (!file.ReadFile(path, design))
        return std::nullopt;
    return file.GetType();
}

// A larger square shrinks the way a memory context's default stretch does: the colour values
// of the pixels that fall together are ANDed, so the darker ones stay and a stitch one pixel
// wide is not lost between the pixels that a plain shrink would keep.
QImage ShrinkKeepingDark(const QImage& source, int side)
{
    // In RGB32 the top byte of a pixel is 0xFF, so ANDing whole pixels leaves it intact and works
    // on the three colours at once.
    const QImage from = source.convertToFormat(QImage::Format_RGB32);
    QImage to(side, side, QImage::Format_RGB32);
    if (from.isNull() || to.isNull())
        return {};
    // White is the neutral start for AND: the first source pixel to land on a target pixel
    // replaces it unchanged.
    to.fill(QColor(Qt::white));
    std::vector<int> columns(std::size_t(from.width()));
    // Maps source columns to target columns, rounding down: from 216 to 108, columns 0 and 1 both
    // land on 0 and column 215 on 107. A source smaller than side would leave white gaps, so the
    // caller comes here just for larger ones.
    for (int x = 0; x < from.width(); ++x)
        columns[std::size_t(x)] = int(std::int64_t(x) * side / from.width());
    for (int y = 0; y < from.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(from.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(to.scanLine(int(std::int64_t(y) * side / from.height())));
        for (int x = 0; x < from.width(); ++x)
            target[columns[std::size_t(x)]] &= line[x];
    }
    return to;
}

} // namespace

CImageMakeThread::CImageMakeThread() = default;

CImageMakeThread::~CImageMakeThread()
{
    // The thread has to end here, while the mailbox, lock and event that Run uses still exist;
    // members are destroyed before the base destructor runs.
    Stop();
}

void CImageMakeThread::Request(tagThumbnailRequest request)
{
    {
        std::lock_guard lock(m_mailboxLock);
        m_mailbox = std::move(request);
    }
    // Asked for after the mailbox is filled, because Run returns at once on an empty one, and
    // outside the lock, so that Run need not wait for it.
    CThreadCtrl::Request();
}

void CImageMakeThread::Cancel()
{
    std::lock_guard lock(m_mailboxLock);
    m_mailbox.reset();
    // The lock keeps this test from falling between Run taking a request and raising the flag.
    // With nothing running the event is left alone.
    if (m_running)
        m_cancel.set();
}

void CImageMakeThread::Stop()
{
    // A reply stamped before this is stale on arrival; none is posted after it.
    m_owner.SetOwnerAndNotify(0, false);
    {
        std::lock_guard lock(m_mailboxLock);
        // A run that starts after this finds no request and returns without touching the owner.
        m_mailbox.reset();
    }
    InterruptAndStop(m_cancel, m_running);
}

void CImageMakeThread::Run()
{
    tagThumbnailRequest request;
    {
        std::lock_guard lock(m_mailboxLock);
        // Empty when the request was cancelled or an earlier run already took it.
        if (!m_mailbox)
            return;
        request = std::move(*m_mailbox);
        m_mailbox.reset();
        // Clears a cancel meant for an earlier item, which would otherwise suppress this reply.
        // Under the lock, a later Cancel finds the flag raised and sets the event again.
        m_cancel.reset();
        m_running = true;
    }
    tagThumbnailReply reply;
    reply.index = request.index;
    reply.generation = request.generation;
    CEmbData design;
    const auto type = ReadDesign(request.folder / std::filesystem::path(request.name), design);
    // On a failed read or missing settings the image stays null, and the reply is still posted so
    // that the owner learns the item is done.
    if (type && request.settings)
        reply.image = MakeImage(design, *type, *request.settings, request.machineHoop);
    BeforeReply();
    // A cancel during reading or drawing does not cut that work short here; it drops the finished
    // result.
    if (!m_cancel.isSet())
        m_owner.Post(WM_THUMBNAIL_READY, WPARAM(reply.index), 0,
            platform::MessagePayload::make<tagThumbnailReply>(std::move(reply)));
    m_running = false;
}

QImage CImageMakeThread::MakeImage(const CEmbData& design, int fileType, const tagThumbnailSettings& settings,
    const std::optional<tagHoopGeometry>& machineHoop)
{
    const RECT rect = design.PlaceExtents(design.CalcExtents(0, FALSE, FALSE, 100));
    const tagThumbnailSquare square = ThumbnailSquare(
        ThumbnailHalfSize(rect, settings.fitToDesign, machineHoop ? &*machineHoop : nullptr));
    platform::ImageSurface drawn(square.side, square.side, square.resolution);
    if (drawn.isNull())
        return {};
    // Filled while the surface still maps in pixels, before the metric mode is set. Designs made
    // up of light colours get grey, as they would hardly show on white.
    drawn.fillRect({0, 0, square.side, square.side}, design.AreAllColorsLight() ? LIGHT_DESIGN_BACKGROUND : WHITE);
    drawn.setMappingMode(platform::MappingMode::Metric);
    // Puts the design's origin in the middle of the square, matching extents that are measured
    // from the centre.
    drawn.setViewportOrigin({square.side / 2, square.side / 2});
    CDrawCtrl painter = settings.drawing;
    // The square's side is the length of one half size, while the design spans two. At 45 percent,
    // a design with half size 500 spans 450 of 500 units, leaving a tenth of the side as margin.
    painter.DrawData(design, drawn, THUMBNAIL_ZOOM);
    // The copy below reads the square in pixels.
    drawn.setViewportOrigin({0, 0});
    drawn.setMappingMode(platform::MappingMode::Pixel);
    drawn.endPainting();

    const int h = settings.height;
    platform::ImageSurface out(settings.width, settings.height);
    if (out.isNull())
        return {};
    if (!settings.frame.isNull()) {
        const platform::ImageSurface frame(settings.frame, {});
        out.copyFrom(frame, {0, 0, frame.width(), frame.height()}, {0, 0, frame.width(), frame.height()});
    }
    // With a height of 128 the top is 10, so the square covers 10 to 118 both ways.
    const int top = h - THUMBNAIL_SQUARE_BOTTOM;
    const RECT place {THUMBNAIL_SQUARE_LEFT, top, THUMBNAIL_SQUARE_LEFT + THUMBNAIL_SQUARE, top + THUMBNAIL_SQUARE};
    // Larger squares are shrunk by the darkening method to keep thin stitches; smaller ones are
    // stretched to fill the place.
    if (square.side > THUMBNAIL_SQUARE) {
        const platform::ImageSurface shrunk(ShrinkKeepingDark(drawn.image(), THUMBNAIL_SQUARE), {});
        out.copyFrom(shrunk, {0, 0, THUMBNAIL_SQUARE, THUMBNAIL_SQUARE}, place);
    } else {
        out.copyFrom(drawn, {0, 0, square.side, square.side}, place);
    }
    out.setPen({platform::PenStyle::Solid, 1, THUMBNAIL_LEFT_EDGE});
    out.moveTo({THUMBNAIL_SQUARE_LEFT - 1, top - 1});
    // h - 10 is the bottom of the square, the same as top + THUMBNAIL_SQUARE.
    out.lineTo({THUMBNAIL_SQUARE_LEFT - 1, h - 10});
    out.setPen({platform::PenStyle::Solid, 1, THUMBNAIL_TOP_EDGE});
    out.moveTo({THUMBNAIL_SQUARE_LEFT - 1, top - 1});
    out.lineTo({THUMBNAIL_SQUARE_LEFT + THUMBNAIL_SQUARE, top - 1});
    if (settings.showInformation) {
        const int y = DrawThumbnailCaption(out, settings.captionFont, top, rect, design.GetStitchCount(), design.GetLayerCount());
        const UINT badge = ThumbnailBadge(fileType, design.GetDesignMark());
        // Calling an empty std::function would throw, so a listing without badge pictures is
        // tested for first.
        if (badge != 0 && settings.badges)
            DrawBadge(out, y, settings.badges(badge));
    }
    out.endPainting();
    return out.image();
}

void CImageMakeThread::DrawBadge(platform::Surface& dc, int y, const QImage& badge)
{
    if (badge.isNull())
        return;
    const platform::ImageSurface picture(badge, {});
    dc.copyTransparentFrom(picture, {0, 0, THUMBNAIL_BADGE_WIDTH, THUMBNAIL_BADGE_HEIGHT},
        {THUMBNAIL_CAPTION_LEFT, y, THUMBNAIL_CAPTION_LEFT + THUMBNAIL_BADGE_WIDTH, y + THUMBNAIL_BADGE_HEIGHT}, WHITE);
}
