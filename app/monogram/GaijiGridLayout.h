#pragma once
// Where the extra-character grid puts things: a column of kana-row labels, then five rows of ten
// cells. The grid is drawn into a buffer inside its control, 4 pixels in from its corner;
// everything here is in the buffer's pixels.

#include "system/types.h"

struct tagGaijiGridLayout {
    int width = 0; // of the drawing area: the control less its scroll bar and margins
    int height = 0;
    int labelWidth = 0;
    int cellSize = 0; // side of a drawn character
    int bitmapSize = 0; // side of a cached character, twice the cell size

    // A control too small for cells of a pixel draws no characters.
    bool HasCells() const { return cellSize >= 1; }
    // The character square of a cell (0..49) and its frame, 3 pixels round it.
    RECT CharRect(int cell) const;
    RECT FrameRect(int cell) const;
    // The top of a row's characters.
    int RowTop(int row) const;
    // The cell under a point of the buffer; -1 beside the cells.
    int HitCell(POINT point) const;
};

constexpr int GAIJI_GRID_MARGIN = 4; // between the control's corner and the buffer's

tagGaijiGridLayout GaijiGridLayout(int controlWidth, int controlHeight, int scrollBarWidth);
