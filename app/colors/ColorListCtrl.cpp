/*
 * Shows colour rows as an owner-drawn report list and passes user input on through optional
 * callbacks. A caller sets the columns, then for each row makes a swatch with AddSwatch and hands
 * its index to AppendItem. Those indexes count into the current swatch list, so ResetSwatches has
 * to go together with deleting the rows. Drawing takes widths, texts and swatch numbers from the
 * model and the alignment from m_rightAligned.
 */
#include "colors/ColorListCtrl.h"

#include "desktop/SystemColors.h"
#include "system/Surface.h"

#include <QImage>

namespace {

constexpr int TEXT_MARGIN = 4;

} // namespace

CColorListCtrl::CColorListCtrl(platform::Window* parent)
    : platform::ListView(parent)
    , m_swatches(std::make_unique<platform::ImageList>(SWATCH_SIZE, SWATCH_SIZE))
{
    setColumnHeaderVisible(true);
    setSmallImages(m_swatches.get());
}

void CColorListCtrl::SetColumns(const std::vector<tagColumn>& columns)
{
    deleteAllColumns();
    m_rightAligned.clear();
    for (const tagColumn& column : columns) {
        // The size so far serves as the new column's index, so the insert comes before the push
        // that raises it.
        insertColumn(int(m_rightAligned.size()), column.title, column.width);
        m_rightAligned.push_back(column.rightAligned);
    }
}

void CColorListCtrl::ResetSwatches()
{
    // This frees the old list, to which the view was given a bare pointer, so the new one must be
    // handed over at once.
    m_swatches = std::make_unique<platform::ImageList>(SWATCH_SIZE, SWATCH_SIZE);
    setSmallImages(m_swatches.get());
}

int CColorListCtrl::AddSwatch(COLORREF color)
{
    QImage swatch(SWATCH_SIZE, SWATCH_SIZE, QImage::Format_RGB32);
    if (swatch.isNull())
        return -1;
    swatch.fill(Qt::black);
    const QColor fill(GetRValue(color), GetGValue(color), GetBValue(color));
    // The loops stop one pixel short on each side: the inner 22 x 22 takes the colour and the
    // black rim stays.
    for (int y = 1; y < SWATCH_SIZE - 1; ++y)
        for (int x = 1; x < SWATCH_SIZE - 1; ++x)
            swatch.setPixelColor(x, y, fill);
    return m_swatches->add(swatch);
}

int CColorListCtrl::AppendItem(const Texts& texts, int swatch, const tagColorData& record)
{
    const int row = insertItem(model().rowCount(), texts[0], swatch, std::make_unique<tagColorListItem>(record));
    for (int column = 1; column < int(texts.size()); ++column)
        setSubItemText(row, column, texts[std::size_t(column)]);
    return row;
}

void CColorListCtrl::SelectOnly(int row)
{
    for (int selected : model().selectedRows())
        setSelected(selected, false);
    // An out-of-range row clears selection and mark but leaves the focus row alone; HandleListKey
    // sets that back itself.
    if (row < 0 || row >= model().rowCount()) {
        setSelectionMark(-1);
        return;
    }
    setSelected(row, true);
    setSelectionMark(row);
    setFocusRow(row);
}

void CColorListCtrl::onDrawRow(platform::Surface& dc, const RECT& rect, int row, bool selected)
{
    dc.fillRect(rect, selected ? platform::systemColor(platform::SystemColor::Highlight) : backgroundColor());
    dc.setTextColor(platform::systemColor(selected ? platform::SystemColor::HighlightText : platform::SystemColor::WindowText));
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    int left = rect.left;
    for (int column = 0; column < model().columnCount(); ++column) {
        const int width = model().columnWidth(column);
        if (width <= 0)
            continue;
        int textLeft = left + TEXT_MARGIN;
        if (column == NAME_COLUMN) {
            m_swatches->draw(dc, model().image(row), {textLeft, rect.top + (rect.bottom - rect.top - SWATCH_SIZE) / 2});
            textLeft += SWATCH_SIZE + TEXT_MARGIN;
        }
        const std::u16string text = model().subText(row, column);
        // In a column 60 wide, a text of 20 pixels starts at 36, which leaves the 4-pixel margin
        // on the right.
        if (std::size_t(column) < m_rightAligned.size() && m_rightAligned[std::size_t(column)])
            textLeft = left + width - TEXT_MARGIN - dc.textWidth(text);
        dc.drawText({textLeft, rect.top + TEXT_MARGIN}, text);
        left += width;
    }
}

void CColorListCtrl::onClicked(const platform::ListHit& hit)
{
    if (clicked)
        clicked(hit.row);
}

void CColorListCtrl::onDoubleClicked(const platform::ListHit& hit) { onClicked(hit); }

bool CColorListCtrl::onKeyDown(UINT key)
{
    if (keyDown)
        keyDown(key);
    // False leaves the key to the list, whose own handling then moves the selection.
    return false;
}

void CColorListCtrl::onColumnClick(int column)
{
    if (columnClicked)
        columnClicked(column);
}
