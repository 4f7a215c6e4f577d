#include "colors/ColorListCtrl.h"

#include "desktop/SystemColors.h"

namespace {

constexpr int TEXT_MARGIN = 4;
constexpr int NAME_COLUMN = 2;

} // namespace

CColorListCtrl::CColorListCtrl(platform::Window* parent)
    : platform::ListView(parent)
{
}

void CColorListCtrl::SetColumns(std::vector<tagColumn> columns)
{
    m_columns = std::move(columns);
    int width = 0;
    for (const tagColumn& column : m_columns)
        width += column.width;
    setColumnWidth(width);
}

int CColorListCtrl::AddSwatch(COLORREF color)
{
    auto swatch = std::make_unique<platform::ImageSurface>(SWATCH_SIZE, SWATCH_SIZE);
    if (swatch->isNull())
        return -1;
    swatch->fillRect({0, 0, SWATCH_SIZE, SWATCH_SIZE}, RGB(0, 0, 0));
    swatch->fillRect({1, 1, SWATCH_SIZE - 1, SWATCH_SIZE - 1}, color);
    swatch->endPainting();
    m_swatches.push_back(std::move(swatch));
    return int(m_swatches.size()) - 1;
}

const platform::ImageSurface* CColorListCtrl::Swatch(int index) const
{
    return index >= 0 && index < int(m_swatches.size()) ? m_swatches[std::size_t(index)].get() : nullptr;
}

void CColorListCtrl::SelectOnly(int row)
{
    for (int selected : model().selectedRows())
        setSelected(selected, false);
    if (row < 0 || row >= model().rowCount()) {
        m_selectionMark = -1;
        return;
    }
    setSelected(row, true);
    m_selectionMark = row;
}

int CColorListCtrl::SelectedRow() const
{
    const auto rows = model().selectedRows();
    return rows.empty() ? -1 : rows.front();
}

void CColorListCtrl::onDrawRow(platform::Surface& dc, const RECT& rect, int row, bool selected)
{
    const tagColorListItem* item = GetItem(row);
    if (!item)
        return;
    dc.fillRect(rect, selected ? platform::systemColor(platform::SystemColor::Highlight) : backgroundColor());
    dc.setTextColor(platform::systemColor(selected ? platform::SystemColor::HighlightText : platform::SystemColor::WindowText));
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    int left = rect.left;
    for (std::size_t column = 0; column < m_columns.size() && column < item->texts.size(); ++column) {
        const tagColumn& c = m_columns[column];
        if (c.width <= 0)
            continue;
        int textLeft = left + TEXT_MARGIN;
        if (int(column) == NAME_COLUMN) {
            if (const platform::ImageSurface* swatch = Swatch(item->image)) {
                const int top = rect.top + (rect.bottom - rect.top - SWATCH_SIZE) / 2;
                dc.copyFrom(*swatch, {0, 0, SWATCH_SIZE, SWATCH_SIZE}, {textLeft, top, textLeft + SWATCH_SIZE, top + SWATCH_SIZE});
            }
            textLeft += SWATCH_SIZE + TEXT_MARGIN;
        }
        const std::u16string& text = item->texts[column];
        if (c.rightAligned)
            textLeft = left + c.width - TEXT_MARGIN - dc.textWidth(text);
        dc.drawText({textLeft, rect.top + TEXT_MARGIN}, text);
        left += c.width;
    }
}

void CColorListCtrl::onClicked(const platform::ListHit& hit)
{
    if (hit.row >= 0)
        m_selectionMark = hit.row;
    if (clicked)
        clicked(hit.row);
}

bool CColorListCtrl::onKeyDown(UINT key)
{
    if (!keyDown)
        return false;
    keyDown(key);
    return true;
}
