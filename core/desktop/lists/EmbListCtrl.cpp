/*
 * Builds list rows from design nodes and paints them. AddItem makes a record, has RenderThumbnail
 * draw the node into a square picture, lets the virtual FillItemTexts add the texts and only then
 * inserts the row, so a failure leaves the list unchanged. onDrawRow later works from the stored
 * picture and texts without touching the node. The picture's size follows the design, and painting
 * stretches it to the fixed thumbnail size.
 */
#include "desktop/lists/EmbListCtrl.h"

#include "desktop/SystemColors.h"
#include "desktop/view/EmbView.h"
#include "model/nodes/NodeCopy.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr COLORREF LIGHT_DESIGN_BACKGROUND = RGB(180, 180, 180);
constexpr int ROW_EXTRA_HEIGHT = 16;
constexpr int THUMBNAIL_LEFT = 8;
constexpr int TEXT_GAP = 16;
constexpr int TEXT_TOP = 8;
constexpr int TEXT_INDENT = 8; // lines after the first
constexpr int TEXT_LINE = 20;

// A node that is neither a stitch design nor a group counts as not light and gets the white
// background.
bool AreAllColorsLight(const CEmbNode& node)
{
    if (const CEmbData* data = node.AsData())
        return data->AreAllColorsLight();
    const CEmbGroup* group = node.AsGroup();
    return group && group->AreAllColorsLight();
}

} // namespace

CEmbListCtrl::CEmbListCtrl(platform::Window* parent, platform::Resolution screen)
    : platform::ListView(parent)
    , m_screen(screen)
{
}

// The view is looked up by its handle and cast with a check. Its link is cleared only if it still
// names this list, so a view since linked to another list keeps that link.
CEmbListCtrl::~CEmbListCtrl()
{
    auto* view = dynamic_cast<CEmbView*>(platform::Window::fromHandle(m_linkedView));
    if (view && view->GetLinkedList() == handle())
        view->SetLinkedList(0);
}

void CEmbListCtrl::FillItemTexts(tagEmbListItem*) {}

// With the default 96 pixel thumbnail a row is 112 pixels high.
int CEmbListCtrl::MeasureItem() { return m_thumbnailHeight + ROW_EXTRA_HEIGHT; }

int CEmbListCtrl::onMeasureRow() { return MeasureItem(); }

void CEmbListCtrl::AdjustColumnWidth() { setColumnWidth(std::max(MIN_COLUMN_WIDTH, clientWidth())); }

// The row keeps a plain pointer to the node, so the node has to outlive it. The order is one more
// than the index (row 0 gets 1), which leaves 0 free for records that sort last.
int CEmbListCtrl::AddItem(CEmbNode* node, int index)
{
    if (!node)
        return -1;
    auto item = std::make_unique<tagEmbListItem>();
    item->m_node = node;
    item->m_order = index + 1;
    // Lettering set in an arc or spaced shows as plain text.
    int arc = 0;
    int spacing = 0;
    std::unique_ptr<CEmbNode> straight;
    // The arc and spacing are removed from a copy, so the caller's node keeps its own. Nodes
    // without them are drawn directly and cost no copy.
    if (node->GetArcSpacing(&arc, &spacing) && (arc != 0 || spacing != 0)) {
        straight = CopyNode(*node);
        if (!straight)
            return -1;
        straight->SetArcSpacing(0, 0);
    }
    platform::Size size;
    if (!RenderThumbnail(straight ? *straight : *node, item->m_thumbnail, size))
        return -1;
    item->m_thumbnailWidth = size.cx;
    item->m_thumbnailHeight = size.cy;
    FillItemTexts(item.get());
    return insertRow(index, std::move(item));
}

// The picture's side is half the design's longer extent, and the drawing is at 45 per cent, so the
// design fills about nine tenths of it: 1,000 units wide gives a side of 500 units and a drawing
// of 450. Below 280 units the side stops shrinking, so small designs look small. On failure
// neither output is changed.
bool CEmbListCtrl::RenderThumbnail(const CEmbNode& node, std::unique_ptr<platform::ImageSurface>& bitmap,
    platform::Size& size)
{
    const RECT rect = node.CalcRect(0, FALSE, FALSE, 100);
    // The difference of two int coordinates may not fit in an int, so it is taken in 64 bits.
    const int halfWidth = int(std::max<std::int64_t>((std::int64_t(rect.right) - rect.left) / 2, MIN_HALF_EXTENT));
    const int halfHeight = int(std::max<std::int64_t>((std::int64_t(rect.top) - rect.bottom) / 2, MIN_HALF_EXTENT));
    platform::SurfaceMapping metric(m_screen);
    metric.mode = platform::MappingMode::Metric;
    const int side = std::max(metric.toDeviceLengthX(halfWidth), metric.toDeviceLengthY(halfHeight));

    auto image = std::make_unique<platform::ImageSurface>(side, side, m_screen);
    if (image->isNull())
        return false;
    // Filled while the surface still measures in pixels, as side is a pixel length.
    image->fillRect({0, 0, side, side}, AreAllColorsLight(node) ? LIGHT_DESIGN_BACKGROUND : RGB(255, 255, 255));

    const platform::SurfaceState saved = image->saveState();
    image->setMappingMode(platform::MappingMode::Metric);
    image->setViewportOrigin({side / 2, side / 2});
    if (const CEmbData* data = node.AsData()) {
        // The stitches as stored: unrotated, unmirrored, at 100 %, centred.
        m_painter.m_atNodePosition = false;
        m_painter.DrawData(*data, *image, THUMBNAIL_ZOOM);
    } else if (const CEmbGroup* group = node.AsGroup()) {
        // A group is drawn where it stands, so the window origin is moved to its centre, scaled
        // like the drawing: a centre at x = 1000 becomes 450. Without this a group far from the
        // origin would fall outside the picture.
        const POINT center = node.GetCenter();
        image->setWindowOrigin({int(std::int64_t(center.x) * THUMBNAIL_ZOOM / 100),
            int(std::int64_t(center.y) * THUMBNAIL_ZOOM / 100)});
        m_painter.m_atNodePosition = true;
        m_painter.DrawGroup(*group, *image, THUMBNAIL_ZOOM);
    }
    // Back to pixel units, in which onDrawRow gives the source rectangle when it copies the
    // picture.
    image->restoreState(saved);
    image->endPainting();

    bitmap = std::move(image);
    size = {side, side};
    return true;
}

int CEmbListCtrl::CompareItems(const platform::ListItemData* a, const platform::ListItemData* b, LPARAM)
{
    const int orderA = static_cast<const tagEmbListItem*>(a)->m_order;
    const int orderB = static_cast<const tagEmbListItem*>(b)->m_order;
    // Two ordinary records, or two of order 0, compare by difference: 3 against 1 gives 2. If just
    // one has order 0 it goes last, so 0 against 5 gives 1.
    if ((orderA == 0) == (orderB == 0))
        return orderA - orderB;
    return orderA == 0 ? 1 : -1;
}

// The cast is unchecked, so every row's data has to be a tagEmbListItem.
tagEmbListItem* CEmbListCtrl::GetItem(int row) const { return static_cast<tagEmbListItem*>(model().data(row)); }

void CEmbListCtrl::onDrawRow(platform::Surface& dc, const RECT& rect, int row, bool selected)
{
    const tagEmbListItem* item = GetItem(row);
    if (!item)
        return;
    if (selected) {
        dc.fillRect(rect, platform::systemColor(platform::SystemColor::Highlight));
        dc.setPen({platform::PenStyle::Dot, 1, platform::systemColor(platform::SystemColor::ButtonFace)});
        dc.setBrush({platform::BrushStyle::Null});
        dc.drawRectangle({rect.left + 1, rect.top, rect.right - 1, rect.bottom - 1});
    } else {
        dc.fillRect(rect, backgroundColor());
    }
    if (item->m_thumbnail) {
        // Centres the thumbnail in the row: 112 pixels less 96 leaves 8 above and 8 below.
        const int top = rect.top + (rect.bottom - rect.top - m_thumbnailHeight) / 2;
        const int left = rect.left + THUMBNAIL_LEFT;
        dc.copyFrom(*item->m_thumbnail, {0, 0, item->m_thumbnailWidth, item->m_thumbnailHeight},
            {left, top, left + m_thumbnailWidth, top + m_thumbnailHeight});
    }
    dc.setTextColor(platform::systemColor(platform::SystemColor::HighlightText));
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const int x = rect.left + m_thumbnailWidth + TEXT_GAP;
    dc.drawText({x, rect.top + TEXT_TOP}, item->m_texts[0]);
    for (int line = 1; line < 4; ++line) {
        // Only the fourth line depends on having text; the others keep their places at 28 and 48
        // pixels below the row's top.
        if (line == 3 && item->m_texts[3].empty())
            break;
        dc.drawText({x + TEXT_INDENT, rect.top + TEXT_TOP + line * TEXT_LINE}, item->m_texts[std::size_t(line)]);
    }
}
