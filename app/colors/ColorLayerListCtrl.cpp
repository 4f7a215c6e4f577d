/*
 * Fills an owner-drawn list with one row per colour block, each holding a ready picture and lines
 * of text. ShowDesign drops the old rows and calls FillLayers, which draws from a recentred copy
 * of the design so that the pictures of all blocks share one centre and scale. The rows keep a
 * pointer to the caller's design, since the copy is gone when filling ends. That design must
 * therefore outlive its rows, or be replaced by another ShowDesign call before it is freed.
 */
#include "colors/ColorLayerListCtrl.h"

#include "colors/NumberText.h"
#include "desktop/Strings.h"
#include "desktop/SystemColors.h"
#include "model/color/BuiltinPalette.h"
#include "model/color/EmbThread.h"
#include "model/color/ThreadMakerTable.h"
#include "model/stitch/EmbData.h"
#include "resources/StringIds.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int PALETTE_MAKER = 9; // palette threads are shown as this maker's
constexpr int PICTURE_SHARE = 7; // tenths of the extents
constexpr int FRAME_WIDTH = 2;
constexpr int THUMBNAIL_LEFT = 8;
constexpr int TEXT_GAP = 12;
constexpr int TEXT_TOP = 6;
constexpr int TEXT_LINE = 16;

// "%s" after one blank; empty for an empty value.
std::u16string Indented(const std::u16string& value) { return value.empty() ? value : u" " + value; }

struct tagBlockTexts {
    std::u16string maker, number, name;
};

// Palette blocks show the fixed maker and a number padded to three digits, so 7 becomes 007.
// Custom blocks show the maker and number of their own record.
tagBlockTexts TextsOf(const CLayerInfo& block)
{
    tagBlockTexts texts;
    if (!block.m_custom) {
        texts.maker = ThreadMakerDisplayName(PALETTE_MAKER);
        texts.number = NumberText("%03d", PaletteShownRow(block.m_paletteIndex).number);
        texts.name = block.GetColorName();
        return texts;
    }
    texts.name = block.GetColorName();
    const int maker = block.m_customThread.makerId;
    // A maker outside the table (from a file) is shown as the user's own colour.
    if (maker == 0 || maker >= THREAD_MAKER_COUNT) {
        texts.maker = platform::loadString(IDS_CUSTOM_COLOR);
        return texts;
    }
    texts.maker = ThreadMakerDisplayName(maker);
    CEmbThread::FormatThreadNumber(maker, block.m_customThread.number, texts.number);
    // A name stored with the block wins; the lookup by number only fills in for an empty one.
    if (texts.name.empty())
        CEmbThread::GetThreadName(block.m_customThread.number, texts.name);
    return texts;
}

// One channel below 201 is enough, so pure yellow (255, 255, 0) counts as dark through its blue
// and gets the lighter background, while a near-white thread gets the darker one to stand out.
bool IsDarkChannel(COLORREF color)
{
    constexpr int LIGHT_FROM = 201;
    return GetRValue(color) < LIGHT_FROM || GetGValue(color) < LIGHT_FROM || GetBValue(color) < LIGHT_FROM;
}

} // namespace

CColorLayerListCtrl::CColorLayerListCtrl(platform::Window* parent, platform::Resolution screen)
    : CEmbListCtrl(parent, screen)
    , m_screenResolution(screen)
{
    m_thumbnailWidth = THUMBNAIL_SHOWN;
    m_thumbnailHeight = THUMBNAIL_SHOWN;
}

void CColorLayerListCtrl::ShowDesign(CEmbData* design)
{
    // Old rows point to the design shown before, so they go first, also when the new design is
    // null or empty.
    deleteAllRows();
    if (design && design->GetLayerCount() > 0) {
        setRedraw(false);
        FillLayers(design, 0);
        setRedraw(true);
    }
    invalidate();
}

CColorLayerListCtrl::tagLayerPicture CColorLayerListCtrl::PictureFor(const CEmbData& design) const
{
    const RECT rect = design.CalcRect(0, FALSE, FALSE, 100);
    // An extent of 1000 gives 700, while 100 would give 70 and is raised to 196. The 64-bit
    // arithmetic keeps the product from overflowing, and the upper clamp makes the result fit an
    // int.
    const auto share = [](std::int64_t extent) {
        return int(std::clamp<std::int64_t>(extent * PICTURE_SHARE / 10, MIN_PICTURE_EXTENT, INT32_MAX / 4));
    };
    platform::SurfaceMapping metric(m_screenResolution);
    metric.mode = platform::MappingMode::Metric;
    const int width = std::abs(metric.toDeviceLengthX(share(std::int64_t(rect.right) - rect.left)));
    const int height = std::abs(metric.toDeviceLengthY(share(std::int64_t(rect.top) - rect.bottom)));
    const int side = std::max({width, height, 1});
    if (side <= MAX_PICTURE_SIDE)
        return {side, m_screenResolution};
    // Lowering the resolution along with the side keeps the whole drawing in view: a side of 512
    // at 96 dpi becomes 256 at 48 dpi. Each axis is scaled by itself and stays at 1 dpi or more.
    const auto scaled = [side](int dpi) { return std::max(1, int(std::int64_t(dpi) * MAX_PICTURE_SIDE / side)); };
    return {MAX_PICTURE_SIDE, {scaled(m_screenResolution.x), scaled(m_screenResolution.y)}};
}

void CColorLayerListCtrl::FillLayers(CEmbData* design, int position)
{
    CEmbData centred;
    if (!design || !centred.Copy(*design))
        return;
    centred.Recenter();
    // Measured once from the whole design, so a small block stays small beside a large one.
    const tagLayerPicture picture = PictureFor(centred);
    for (int block = 0; block < centred.GetLayerCount(); ++block)
        AddBlockRow(design, centred, picture, block, position + block);
}

int CColorLayerListCtrl::AddLayerItem(CEmbData* design, int block, int position)
{
    CEmbData centred;
    if (!design || block < 0 || block >= design->GetLayerCount() || !centred.Copy(*design))
        return -1;
    centred.Recenter();
    return AddBlockRow(design, centred, PictureFor(centred), block, position);
}

int CColorLayerListCtrl::AddBlockRow(CEmbData* design, const CEmbData& centred, const tagLayerPicture& picture,
    int block, int position)
{
    auto item = std::make_unique<tagEmbListItem>();
    // FillItemTexts finds the block's thread through this pointer, so node, order and block index
    // must be set before it runs.
    item->m_node = design;
    item->m_order = block + 1;
    item->m_subIndex = block;
    if (!RenderLayerThumbnail(centred, block, block, item->m_thumbnail, picture))
        return -1;
    item->m_thumbnailWidth = picture.side;
    item->m_thumbnailHeight = picture.side;
    FillItemTexts(item.get());
    return insertRow(position, std::move(item));
}

bool CColorLayerListCtrl::RenderLayerThumbnail(const CEmbData& design, int first, int last,
    std::unique_ptr<platform::ImageSurface>& out, const tagLayerPicture& picture)
{
    const auto layers = design.Layers();
    first = std::max(first, 0);
    // A range that is empty after clamping draws no block and yields a plain picture in the
    // light-block background.
    last = std::min(last, int(layers.size()) - 1);
    auto image = std::make_unique<platform::ImageSurface>(picture.side, picture.side, picture.resolution);
    if (image->isNull())
        return false;
    bool dark = false;
    for (int block = first; block <= last; ++block)
        dark = dark || IsDarkChannel(layers[std::size_t(block)].GetColor(FALSE));
    // The rectangle is in pixels, so the fill comes before the metric mapping is set.
    image->fillRect({0, 0, picture.side, picture.side}, dark ? DARK_BLOCK_BACKGROUND : LIGHT_BLOCK_BACKGROUND);
    image->setMappingMode(platform::MappingMode::Metric);
    // The recentred design has its middle at the origin, which this moves to the middle of the
    // picture.
    image->setViewportOrigin({picture.side / 2, picture.side / 2});
    for (int block = first; block <= last; ++block)
        m_painter.DrawLayer(design, block, *image, LAYER_ZOOM);
    image->endPainting();
    out = std::move(image);
    return true;
}

void CColorLayerListCtrl::FillItemTexts(tagEmbListItem* item)
{
    // Set before the checks, so a row whose block cannot be found still shows its number, 01 for
    // the first block.
    item->m_texts[0] = platform::loadString(IDS_LAYER) + NumberText(" : %02d", item->m_order);
    const CEmbData* design = item->m_node ? item->m_node->AsData() : nullptr;
    if (!design || item->m_subIndex < 0 || item->m_subIndex >= design->GetLayerCount())
        return;
    const tagBlockTexts texts = TextsOf(design->Layers()[std::size_t(item->m_subIndex)]);
    item->m_texts[1] = Indented(texts.maker);
    item->m_texts[2] = Indented(texts.number);
    item->m_texts[3] = Indented(texts.name);
}

void CColorLayerListCtrl::onDrawRow(platform::Surface& dc, const RECT& rect, int row, bool selected)
{
    const tagEmbListItem* item = GetItem(row);
    if (!item)
        return;
    if (selected) {
        dc.fillRect(rect, platform::systemColor(platform::SystemColor::Highlight));
        dc.setPen({platform::PenStyle::Solid, FRAME_WIDTH, platform::systemColor(platform::SystemColor::ButtonFace)});
        dc.setBrush({platform::BrushStyle::Null});
        dc.drawRectangle({rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1});
    } else {
        dc.fillRect(rect, backgroundColor());
    }
    const int top = rect.top + (rect.bottom - rect.top - THUMBNAIL_SHOWN) / 2;
    const int left = rect.left + THUMBNAIL_LEFT;
    if (item->m_thumbnail) {
        dc.copyFrom(*item->m_thumbnail, {0, 0, item->m_thumbnailWidth, item->m_thumbnailHeight},
            {left, top, left + THUMBNAIL_SHOWN, top + THUMBNAIL_SHOWN});
    }
    dc.setTextColor(platform::systemColor(selected ? platform::SystemColor::HighlightText : platform::SystemColor::WindowText));
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const int x = left + THUMBNAIL_SHOWN + TEXT_GAP;
    // The first four lines start 6, 22, 38 and 54 pixels below the row's top.
    for (std::size_t line = 0; line < item->m_texts.size(); ++line)
        dc.drawText({x, rect.top + TEXT_TOP + int(line) * TEXT_LINE}, item->m_texts[line]);
}
