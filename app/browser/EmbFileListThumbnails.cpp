// The thumbnails of a PC listing: the image list of the frame's pictures, then one request after
// another to the thumbnail maker, each reply placed on the item of its own record.

#include "browser/EmbFileListCtrl.h"

#include "AppMessages.h"
#include "application/HemlarkApp.h"
#include "folders/PlacePaths.h"
#include "model/hoop/HoopGeometry.h"
#include "resources/TavelnorBitmaps.h"
#include "system/MessageWindow.h"

namespace {

constexpr COLORREF MASK = 0xFF00FF;
constexpr int WIDE = 256;
constexpr int LABEL_SPACE = 168;
constexpr int NO_LABEL_SPACE = 138;

} // namespace

// Raising the listing number makes work already under way stale: a queued WM_MAKE_THUMBNAIL or a
// reply still carries the old number, and MakeThumbnail and ThumbnailReady compare it before
// touching m_files.
void CEmbFileListCtrl::DropListing()
{
    ++m_listing;
    m_worker->Cancel();
}

void CEmbFileListCtrl::StartThumbnails()
{
    // A new listing: whatever the worker or the queue still holds of the last one is dropped.
    DropListing();
    // The settings are cached for one listing. Dropping them here lets the first MakeThumbnail
    // rebuild them from the sizes and flags set below.
    m_settings.reset();
    m_width = m_showInformation ? WIDE : 128;
    m_height = 128;
    m_frameBitmap = m_showInformation ? FRAME_BITMAP_INFORMATION : FRAME_BITMAP;
    m_images = std::make_unique<platform::ImageList>(m_width, m_height, MASK);
    m_images->add(LoadTavelnorBitmap(UINT(m_frameBitmap)));
    setNormalImages(m_images.get());
    setIconSpacing(m_width + 10, m_labelSpace ? LABEL_SPACE : NO_LABEL_SPACE);
    // One message starts the chain at record 0; each reply then posts the next index.
    if (IsPcPlace(m_kind) && !m_files.empty())
        platform::postMessage(handle(), {WM_MAKE_THUMBNAIL, 0, LPARAM(m_listing)});
}

// The frame is the left part of the bitmap strip, cut to one picture: 256 by 128 with information,
// 128 by 128 without. A strip that failed to load gives a null frame.
std::shared_ptr<const tagThumbnailSettings> CEmbFileListCtrl::ThumbnailSettings()
{
    auto settings = std::make_shared<tagThumbnailSettings>();
    settings->width = m_width;
    settings->height = m_height;
    settings->fitToDesign = m_fitToDesign;
    settings->showInformation = m_showInformation;
    const QImage strip = LoadTavelnorBitmap(UINT(m_frameBitmap));
    settings->frame = strip.isNull() ? QImage() : strip.copy(0, 0, m_width, m_height);
    settings->drawing.m_atNodePosition = true;
    settings->badges = [](UINT id) { return LoadTavelnorBitmap(id); };
    return settings;
}

// An index equal to the number of files ends the chain here, since the reply for the last record
// still asks for one more.
void CEmbFileListCtrl::MakeThumbnail(int index, std::uint64_t listing)
{
    if (listing != m_listing || index < 0 || std::size_t(index) >= m_files.size() || m_path.empty())
        return;
    if (!m_settings)
        m_settings = ThumbnailSettings();
    const CFileItem& file = *m_files[std::size_t(index)];
    tagThumbnailRequest request;
    request.folder = ToFileSystemPath(m_path);
    request.name = file.m_name;
    request.machineHoop = MachineHoopOf(file);
    request.settings = m_settings;
    request.index = index;
    request.generation = m_listing;
    m_worker->Request(std::move(request));
}

// The geometry is copied into the result, so the request holds no pointer into the hoop table.
std::optional<tagHoopGeometry> CEmbFileListCtrl::MachineHoopOf(const CFileItem& file) const
{
    if (RowOfHoop(file.m_hoop) < 0)
        return std::nullopt;
    const tagHoopGeometry* hoop = FindHoopGeometry(file.m_hoop);
    return hoop ? std::optional<tagHoopGeometry>(*hoop) : std::nullopt;
}

// Rows are matched by their record, not by position, and rows without design data are skipped. The
// caller must have checked that record lies within m_files.
void CEmbFileListCtrl::SetRecordPicture(std::size_t record, const QImage& image)
{
    if (image.isNull() || !m_images)
        return;
    const int picture = m_images->add(image);
    if (picture < 0)
        return;
    m_files[record]->m_image = picture;
    for (int row = 0; row < model().rowCount(); ++row) {
        const auto* data = dynamic_cast<const tagDesignItemData*>(GetItemData(row));
        if (data && data->record == record)
            setItemImage(row, picture);
    }
}

// The next request goes out even when the image is null, so one unreadable design doesn't stop the
// rest. With five files, the reply for index 4 posts index 5, which MakeThumbnail refuses.
void CEmbFileListCtrl::ThumbnailReady(const tagThumbnailReply& reply)
{
    if (reply.generation != m_listing || reply.index < 0 || std::size_t(reply.index) >= m_files.size())
        return;
    SetRecordPicture(std::size_t(reply.index), reply.image);
    platform::postMessage(handle(), {WM_MAKE_THUMBNAIL, WPARAM(reply.index + 1), LPARAM(m_listing)});
}
