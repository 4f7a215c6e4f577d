#pragma once
// The extra-character palette "Gaiji" (dialog 358): the characters of "gaiji.idx" by reading,
// five rows of ten at a time in kana rows (あ行 .. わ行), each drawn from its strokes in
// "minchou.exd", its readings shown under the mouse; a click types the character into the
// monogram text control, which also takes the editing keys, spaces, letter size and layout.

#include "desktop/DialogWindow.h"
#include "desktop/ImageSurface.h"
#include "desktop/ScrollBarModel.h"
#include "desktop/Window.h"
#include "model/lettering/GaijiStrokes.h"
#include "model/lettering/GaijiTable.h"
#include "monogram/GaijiGlyphCache.h"
#include "monogram/GaijiGridLayout.h"
#include "monogram/LetterToolButtons.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class QLabel;

namespace platform {
class ComboBox;
class RadioGroup;
class ScrollBar;
class SpinEdit;
}

// The grid's window: shows the dialog's buffer and hands the mouse to the dialog; the cursor
// over it is the arrow.
class CGaijiGrid : public platform::Window {
public:
    explicit CGaijiGrid(platform::Window* parent)
        : platform::Window(parent)
    {
    }

    const platform::ImageSurface* buffer = nullptr;
    std::function<void(const platform::MouseEvent&)> onMouseEvent;

protected:
    void onPaint(platform::WindowSurface& dc) override;
    void onMouse(const platform::MouseEvent& event) override;
};

class CGaijiDlg : public platform::DialogWindow {
public:
    static constexpr int IDD = 358;
    static constexpr int IDC_GRID = 1541;
    static constexpr int IDC_SCROLL = 1542;
    static constexpr int IDC_KANA_ROWS = 1543;
    static constexpr int IDC_INFO = 1544;
    static constexpr int IDC_SIZE = 1051;
    static constexpr int IDC_LAYOUT_TIGHT = 1052;
    static constexpr int IDC_LAYOUT_SPREAD = 1048;
    static constexpr UINT TIMER_HOVER = 1;
    // Control 1541 in pixels, its scroll bar included.
    static constexpr int GRID_CONTROL_WIDTH = 560;
    static constexpr int GRID_CONTROL_HEIGHT = 262;

    // letterControl is the monogram text control, the parent and the receiver of what is typed.
    CGaijiDlg(std::u16string fontName, platform::Window* letterControl);
    ~CGaijiDlg() override;

    // Set before the dialog runs and read after it.
    CSpaceSize m_space;
    int m_sizeIndex = 1;
    int m_layout = 0;

    // Reads the two files, indexes the rows and shows the first page; false (the dialog ends with
    // Cancel) when a file is missing or a character of the page has no strokes. Public so that
    // tests drive the dialog without its loop.
    bool onInitDialog() override;

    // Control 1541's size for the layout; before onInitDialog.
    void SetGridControlSize(int width, int height);

    const std::u16string& GetFontName() const { return m_fontName; }
    const std::u16string& GetChosenText() const { return m_chosen; }
    const tagGaijiGridLayout& GetGeometry() const { return m_geometry; }
    const CGaijiTable& GetTable() const { return m_table; }
    // The display row at the top of the page.
    int GetTopRow() const { return m_topRow; }
    const std::array<tagGaijiCell, GAIJI_PAGE_CELLS>& GetCells() const { return m_cells; }
    int GetHoverCell() const { return m_hover; }
    // What the grid shows, drawn afresh.
    const platform::ImageSurface& GetBuffer() const { return *m_buffer; }

    CGaijiGrid& Grid() const { return *m_grid; }
    platform::ScrollBar& ScrollBar() const { return *m_scroll; }
    platform::ComboBox& KanaRows() const { return *m_kanaRows; }
    platform::ComboBox& Sizes() const { return *m_sizes; }
    QLabel& Info() const { return *m_info; }

    // What the scroll bar asks for: a line or page either way, the thumb, the top or the bottom.
    void OnScroll(platform::ScrollAction action, int thumb);
    // Kana row i of the combo.
    void OnKanaRow(int kanaRow);
    // Paints the grid as its buffer shows it.
    void PaintGrid(platform::Surface& dc) const;

protected:
    void onTimer(UINT id) override;

private:
    void BuildControls();
    // False when a character of the page has no strokes.
    bool ShowPage(int row);
    void Redraw();
    void OnGridMouse(const platform::MouseEvent& event);
    void SetHover(int cell);
    bool CursorInGrid() const;
    void Close();

    std::u16string m_fontName;
    platform::Window* m_letter;
    std::u16string m_chosen;
    CGaijiTable m_table;
    CGaijiStrokes m_strokes;
    CGaijiGlyphCache m_glyphs;
    std::array<tagGaijiCell, GAIJI_PAGE_CELLS> m_cells;
    int m_topRow = 0;
    int m_gridWidth = GRID_CONTROL_WIDTH;
    int m_gridHeight = GRID_CONTROL_HEIGHT;
    tagGaijiGridLayout m_geometry;
    std::unique_ptr<platform::ImageSurface> m_buffer;
    int m_hover = -1;
    int m_pressed = -1;
    bool m_isPressed = false;
    bool m_timerRunning = false;

    std::unique_ptr<CGaijiGrid> m_grid;
    platform::ScrollBar* m_scroll = nullptr;
    std::unique_ptr<platform::ComboBox> m_kanaRows;
    std::unique_ptr<platform::ComboBox> m_sizes;
    QLabel* m_info = nullptr;
    platform::SpinEdit* m_spaceEdit = nullptr;
    std::unique_ptr<platform::RadioGroup> m_layouts;
};
