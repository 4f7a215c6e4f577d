#pragma once
// A list control in report mode with one column and owner-drawn rows of a fixed height: the
// window shows its ListModel and turns the pointer and keys into the model's selection and the
// list's notices (click, key down, drag start). Derived lists draw the rows and answer the
// measure call.

#include "desktop/ListModel.h"
#include "desktop/Window.h"

class QScrollBar;

namespace platform {

class Surface;

class ListView : public Window {
public:
    // Wider clients never show a horizontal bar.
    static constexpr int HORIZONTAL_BAR_LIMIT = 200;

    explicit ListView(Window* parent = nullptr);
    ~ListView() override;

    const ListModel& model() const { return m_model; }
    // The row height, asked of onMeasureRow on first use.
    int rowHeight();

    int insertRow(int index, std::unique_ptr<ListItemData> data);
    bool deleteRow(int row);
    void deleteAllRows();
    void setSelected(int row, bool selected);
    void sortRows(const ListModel::Compare& compare);
    bool ensureVisible(int row);
    bool scrollRows(int rows);
    void setColumnWidth(int pixels);
    ListHit hitTest(POINT point);

    // The rows' area beside the bars.
    int clientWidth() const;
    int clientHeight() const;

    void setBackgroundColor(COLORREF color);
    COLORREF backgroundColor() const { return m_background; }
    void setTextColor(COLORREF color) { m_text = color; }
    COLORREF textColor() const { return m_text; }
    void setTextBackgroundColor(COLORREF color) { m_textBackground = color; }
    COLORREF textBackgroundColor() const { return m_textBackground; }

protected:
    // The height of every row, asked once.
    virtual int onMeasureRow();
    // A row on the surface in the pixel mapping; rect is the row in client pixels.
    virtual void onDrawRow(Surface& dc, const RECT& rect, int row, bool selected);
    // After a left click that started no drag.
    virtual void onClicked(const ListHit& hit);
    // A key went down while the list had the focus; true when it was used.
    virtual bool onKeyDown(UINT key);
    // The pointer moved far enough with the left button held on a row.
    virtual void onBeginDrag(int row, POINT start);

    void onPaint(WindowSurface& dc) override;
    void onSize(int width, int height) override;
    void onMouse(const MouseEvent& event) override;
    // Three rows a notch.
    bool onMouseWheel(bool control, int delta, POINT point) override;
    bool onKey(const KeyEvent& event) override;

private:
    void layout();

    ListModel m_model;
    bool m_measured = false;
    QScrollBar* m_vertical; // children of the widget
    QScrollBar* m_horizontal;
    bool m_syncing = false;
    COLORREF m_background;
    COLORREF m_text;
    COLORREF m_textBackground;
    // A left press on a row that may still become a click or a drag.
    int m_pressRow = -1;
    POINT m_pressPoint;
    bool m_pressPending = false; // a plain press on a selected row selects it alone on release
    bool m_leftDown = false;
};

} // namespace platform
