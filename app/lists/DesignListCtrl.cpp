#include "lists/DesignListCtrl.h"

#include "AppMessages.h"
#include "desktop/KeyCodes.h"
#include "desktop/Strings.h"
#include "document/HemlarkFrame.h"
#include "model/stitch/EmbNode.h"
#include "resources/StringIds.h"
#include "system/MessageWindow.h"
#include "view/HemlarkView.h"

#include <vector>

namespace {

// "%s : %d" with the label, or the line unchanged when the label is missing.
void SetLine(std::u16string& line, UINT label, long long value)
{
    if (!platform::hasString(label))
        return;
    line = platform::formatText(u"%s : %d", {platform::loadString(label), value});
}

} // namespace

CDesignListCtrl::CDesignListCtrl(platform::Window* parent, platform::Resolution screen)
    : CEmbListCtrl(parent, screen)
{
}

CDesignListCtrl::~CDesignListCtrl() { EndDrag(); }

void CDesignListCtrl::Rebuild(std::span<const std::unique_ptr<CEmbNode>> nodes)
{
    deleteAllRows();
    if (!nodes.empty()) {
        setRedraw(false);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const int row = AddItem(nodes[i].get(), int(i));
            if (row >= 0)
                setSelected(row, nodes[i]->IsSelected());
        }
        sortRows([](const platform::ListItemData* a, const platform::ListItemData* b) {
            return CompareItems(a, b, 0);
        });
        setRedraw(true);
    }
    invalidate();
}

void CDesignListCtrl::RefreshTexts()
{
    setRedraw(false);
    for (int row = 0; row < model().rowCount(); ++row) {
        tagEmbListItem* item = GetItem(row);
        FillItemTexts(item);
        setSelected(row, item->m_node && item->m_node->IsSelected());
    }
    setRedraw(true);
    invalidate();
}

void CDesignListCtrl::FillItemTexts(tagEmbListItem* item)
{
    SetLine(item->m_texts[0], IDS_DESIGN, item->m_order);
    if (!item->m_node)
        return;
    SetLine(item->m_texts[1], IDS_SIZE, item->m_node->GetScale());
    SetLine(item->m_texts[2], IDS_ANGLE, item->m_node->GetAngle());
    item->m_texts[3] = item->m_node->GetKind() == EMB_NODE_GROUP ? u"(Group)" : u"";
}

HWND CDesignListCtrl::EditView() const
{
    return dynamic_cast<CHemlarkView*>(platform::Window::fromHandle(GetLinkedView())) ? GetLinkedView() : 0;
}

void CDesignListCtrl::SendSelection()
{
    const HWND view = EditView();
    if (!view)
        return;
    std::vector<int> rows = model().selectedRows();
    const auto count = LPARAM(rows.size());
    platform::MessagePayload payload;
    if (count != 0)
        payload = platform::MessagePayload::make<std::vector<int>>(std::move(rows));
    platform::sendMessage(view, {WM_SELECT_PATTERNS, 0, count, std::move(payload)});
}

void CDesignListCtrl::onClicked(const platform::ListHit& hit)
{
    const HWND view = EditView();
    if (!view)
        return;
    if (hit.row < 0)
        platform::sendMessage(view, {WM_SELECT_PATTERNS, 0, 0});
    else
        SendSelection();
}

bool CDesignListCtrl::onKeyDown(UINT key)
{
    if (key != platform::KEY_DELETE || model().selectedRows().empty())
        return false;
    if (m_frame)
        m_frame->RunDeleteCommand();
    return true;
}

void CDesignListCtrl::onBeginDrag(int row, POINT start)
{
    const tagEmbListItem* item = GetItem(row);
    if (!item || IsDragging())
        return;
    SendSelection();
    QImage picture(DRAG_IMAGE_SIZE, DRAG_IMAGE_SIZE, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    if (item->m_thumbnail)
        picture = item->m_thumbnail->image()
                      .scaled(m_thumbnailWidth, m_thumbnailHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGB32);
    auto image = std::make_unique<platform::DragImage>();
    if (!image->begin(picture, DRAG_TRANSPARENT, {picture.width() / 2, picture.height() / 2}, *this, start))
        return;
    m_dragImage = std::move(image);
    setCapture();
    m_scrollTimer = DRAG_TIMER;
    setTimer(m_scrollTimer, DRAG_SCROLL_INTERVAL);
}

void CDesignListCtrl::EndDrag()
{
    if (!m_dragImage)
        return;
    if (m_scrollTimer != 0)
        killTimer(m_scrollTimer);
    m_scrollTimer = 0;
    m_dragImage->end();
    m_dragImage.reset();
    if (platform::Window::captureWindow() == handle())
        platform::Window::releaseCapture();
}

void CDesignListCtrl::onCaptureLost() { EndDrag(); }

void CDesignListCtrl::onMouse(const platform::MouseEvent& event)
{
    if (!IsDragging()) {
        CEmbListCtrl::onMouse(event);
        return;
    }
    using Kind = platform::MouseEvent::Kind;
    if (event.kind == Kind::Move) {
        m_dragImage->move(event.point);
    } else if (event.button == platform::MouseButton::Right && event.kind == Kind::Down) {
        EndDrag();
    } else if (event.button == platform::MouseButton::Left && event.kind == Kind::Up) {
        EndDrag();
        OnDrop(event.point);
    }
}

bool CDesignListCtrl::onMouseWheel(bool control, int delta, POINT point)
{
    if (!IsDragging())
        return CEmbListCtrl::onMouseWheel(control, delta, point);
    m_dragImage->hide();
    setRedraw(false);
    CEmbListCtrl::onMouseWheel(control, delta, point);
    setRedraw(true);
    m_dragImage->show(point);
    return true;
}

void CDesignListCtrl::onTimer(UINT id)
{
    if (id == m_scrollTimer && IsDragging())
        AutoScroll();
}

void CDesignListCtrl::AutoScroll()
{
    const POINT point = m_dragImage->position();
    const int row = hitTest(point).row;
    if (row < 0)
        return;
    const int height = rowHeight();
    int target = -1;
    if (point.y < height / 2)
        target = row - 1;
    else if (point.y > clientHeight() - height / 2 && row + 1 < model().rowCount())
        target = row + 1;
    if (target < 0)
        return;
    m_dragImage->hide();
    setRedraw(false);
    ensureVisible(target);
    setRedraw(true);
    m_dragImage->show(point);
}

int CDesignListCtrl::DropTarget(POINT point)
{
    const std::vector<int> selected = model().selectedRows();
    if (selected.empty())
        return -1;
    const int first = selected.front();
    const platform::ListHit hit = hitTest(point);
    if (hit.row < 0) {
        const int count = model().rowCount();
        return hit.below && first != count - 1 ? count : -1;
    }
    if (hit.row == first)
        return -1;
    // The gap nearest to the pointer: before the row over its upper half, after it below.
    const RECT rect = model().rowRect(hit.row);
    return point.y < rect.top + rowHeight() / 2 ? hit.row : hit.row + 1;
}

void CDesignListCtrl::OnDrop(POINT point)
{
    setRedraw(false);
    const int target = DropTarget(point);
    if (target >= 0) {
        if (const HWND view = EditView())
            platform::sendMessage(view, {WM_DROP_PATTERN, WPARAM(target), 0});
        ensureVisible(target);
    }
    setRedraw(true);
}
