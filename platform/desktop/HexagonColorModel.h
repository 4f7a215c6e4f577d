#pragma once
// The colour picker of hexagon type without a window: a honeycomb of 217 colours (white in the
// middle, the pure hues on the outer ring) above a strip of 39 greys, white to black. Its 256
// colours are the fixed palette that both colour pickers share.

#include "system/types.h"

#include <array>
#include <span>

namespace platform {

constexpr int COLOR_PALETTE_SIZE = 256;

// The 256 colours: the honeycomb's cells ring by ring, then the greys.
std::span<const COLORREF, COLOR_PALETTE_SIZE> colorPalette();

class HexagonColorModel {
public:
    static constexpr int RINGS = 8;
    static constexpr int HEXAGON_CELLS = 1 + 3 * RINGS * (RINGS + 1);
    static constexpr int GREY_CELLS = COLOR_PALETTE_SIZE - HEXAGON_CELLS;

    struct Cell {
        double x = 0; // centre, in the picker's pixels
        double y = 0;
        double radius = 0; // of a honeycomb cell; a grey is a rectangle of 2 x radius height
        double width = 0; // of a grey
    };

    // The colour shown; the cell of that colour is selected, or none when no cell has it.
    void setColor(COLORREF color);
    COLORREF color() const { return m_color; }
    int selectedCell() const { return m_selected; }

    // Where cell index lies in a picker of width x height pixels.
    static Cell cellGeometry(int index, int width, int height);
    // The cell under the point, or -1.
    static int cellAt(POINT point, int width, int height);
    // A press on the point selects the cell there and takes its colour; false when there is none.
    bool click(POINT point, int width, int height);

private:
    COLORREF m_color = RGB(255, 255, 255);
    int m_selected = 0;
};

} // namespace platform
