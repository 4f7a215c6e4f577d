/*
 * Works out where labels, cells and frames lie in the grid's buffer, and which cell a point hits.
 * Painting and hit testing share the same cell size and gaps, so a change to one must be matched
 * in the other.
 */
#include "monogram/GaijiGridLayout.h"

#include "model/lettering/GaijiTable.h"

#include <algorithm>

namespace {

constexpr int LABEL_SHARE = 40; // of 505 pixels of width
constexpr int LABEL_SHARE_OF = 505;
constexpr int CELL_GAP_X = 6;
constexpr int CELL_GAP_Y = 8;
constexpr int FRAME_GAP = 3;
constexpr int FIRST_CELL_AFTER_LABELS = 6;
constexpr int FIRST_ROW_TOP = 4;

} // namespace

tagGaijiGridLayout GaijiGridLayout(int controlWidth, int controlHeight, int scrollBarWidth)
{
    tagGaijiGridLayout layout;
    const int width = controlWidth - scrollBarWidth - 2 * GAIJI_GRID_MARGIN;
    layout.width = std::max(width, 0);
    layout.height = std::max(controlHeight - 2 * GAIJI_GRID_MARGIN, 0);
    layout.labelWidth = layout.width * LABEL_SHARE / LABEL_SHARE_OF;
    // A width of 505 gives a label column of 40 and cells of (505 - 40 - 5) / 10 - 6 = 40 pixels.
    // A width of 0 gives -6.
    layout.cellSize = (layout.width - layout.labelWidth - 5) / GAIJI_ROW_CELLS - CELL_GAP_X;
    layout.bitmapSize = 2 * layout.cellSize;
    return layout;
}

// With those sizes cell 12 is column 2 of row 1, at x = 40 + 6 + 46 * 2 = 138 and y = 52.
RECT tagGaijiGridLayout::CharRect(int cell) const
{
    const int column = cell % GAIJI_ROW_CELLS;
    const int x = labelWidth + FIRST_CELL_AFTER_LABELS + (cellSize + CELL_GAP_X) * column;
    const int y = RowTop(cell / GAIJI_ROW_CELLS);
    return {x, y, x + cellSize, y + cellSize};
}

RECT tagGaijiGridLayout::FrameRect(int cell) const
{
    const RECT c = CharRect(cell);
    return {c.left - FRAME_GAP, c.top - FRAME_GAP, c.right + FRAME_GAP, c.bottom + FRAME_GAP};
}

int tagGaijiGridLayout::RowTop(int row) const { return (cellSize + CELL_GAP_Y) * row + FIRST_ROW_TOP; }

int tagGaijiGridLayout::HitCell(POINT point) const
{
    if (!HasCells())
        return -1;
    // Columns begin where the frames do, rows at the buffer's top.
    const int x = point.x - (labelWidth + FIRST_CELL_AFTER_LABELS - FRAME_GAP);
    // Division rounds towards zero, so a point just left of the cells would otherwise count as
    // column 0.
    if (x < 0 || point.y < 0)
        return -1;
    const int column = x / (cellSize + CELL_GAP_X);
    const int cell = column + GAIJI_ROW_CELLS * (point.y / (cellSize + CELL_GAP_Y));
    // Without the column test a point right of the last column would hit the first cell of the
    // next row.
    return column < GAIJI_ROW_CELLS && cell < GAIJI_PAGE_CELLS ? cell : -1;
}
