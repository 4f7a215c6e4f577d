#pragma once
// A list control: the window shows its ListModel in the details view (a line per item, report
// columns under an optional header) or the icon view (cells of the icon spacing), with group
// headers when group view is on, and turns the pointer and keys into the model's selection and
// the list's notices (click, double click, right click, key down, column click, drag start,
// label editing). Items draw their image from the small image list in the details view and
// from the normal one in the icon view, with their text; owner-drawn lists draw the rows
// themselves and answer the measure call.

#include "desktop/ListModel.h"
#include "desktop/Window.h"

#include <optional>
#include <string>

class QLineEdit;
class QScrollBar;

namespace platform {

class ImageList;
class Surface;

class ListView : public Window {
public:
    // Wider clients never show a horizontal bar.
    static constexpr int HORIZONTAL_BAR_LIMIT = 200;
    static constexpr int COLUMN_HEADER_HEIGHT = 22;

    explicit ListView(Window* parent = nullptr);
    ~ListView() override;

    const ListModel& model() const { return m_model; }
    // The height of an item's line, asked of onMeasureRow on first use.
    int rowHeight();

    int insertRow(int index, std::unique_ptr<ListItemData> data);
    int insertItem(int index, std::u16string text, int image = -1, std::unique_ptr<ListItemData> data = {});
    bool deleteRow(int row);
    void deleteAllRows();
    bool setItemText(int row, std::u16string text);
    bool setItemImage(int row, int image);
    bool setItemParam(int row, LPARAM param);
    bool setItemData(int row, std::unique_ptr<ListItemData> data);
    bool setSubItemText(int row, int column, std::u16string text);
    void setSelected(int row, bool selected);
    void setFocusRow(int row);
    void setSelectionMark(int row);
    // A label edit in progress follows its item.
    void sortRows(const ListModel::Compare& compare);
    void sortItems(const ListModel::RowCompare& compare);
    bool ensureVisible(int row);
    bool scrollRows(int rows);
    ListHit hitTest(POINT point);

    // Styles.
    void setSingleSelection(bool single);
    void setSortedByText(bool sorted);
    // F2 starts a label edit on the focused item.
    void setLabelEditing(bool on) { m_labelEditing = on; }

    void setViewMode(ListViewMode mode);
    void setIconSpacing(int width, int height);
    // Not owned; null for none. Small images serve the details view, normal ones the icon view.
    void setSmallImages(const ImageList* images);
    void setNormalImages(const ImageList* images);
    const ImageList* smallImages() const { return m_small; }
    const ImageList* normalImages() const { return m_normal; }

    void setColumnWidth(int pixels);
    int insertColumn(int index, std::u16string title, int width);
    void deleteAllColumns();
    // The titles above the report columns, clickable.
    void setColumnHeaderVisible(bool visible);

    void addGroup(int id, std::u16string header);
    void removeAllGroups();
    bool setItemGroup(int row, int group);
    void setGroupView(bool on);

    // Starts a label edit on the item unless onBeginLabelEdit refuses it; false when refused
    // or the item does not exist. An edit in progress ends first, as cancelled.
    bool editLabel(int row);
    // The item being edited, -1 when none.
    int editingRow() const { return m_editRow; }
    // The editor's text while an edit is in progress.
    std::u16string editText() const;
    // Ends the edit in progress as Enter (accept) or Esc does.
    void endLabelEdit(bool accept);

    // The rows' area beside the bars and below the column header.
    int clientWidth() const;
    int clientHeight() const;

    void setBackgroundColor(COLORREF color);
    COLORREF backgroundColor() const { return m_background; }
    void setTextColor(COLORREF color) { m_text = color; }
    COLORREF textColor() const { return m_text; }
    void setTextBackgroundColor(COLORREF color) { m_textBackground = color; }
    COLORREF textBackgroundColor() const { return m_textBackground; }

protected:
    // The height of every line in the details view, asked once.
    virtual int onMeasureRow();
    // An item on the surface in the pixel mapping; rect is its line or cell in client pixels.
    // The default draws its image and text.
    virtual void onDrawRow(Surface& dc, const RECT& rect, int row, bool selected);
    // After a left click that started no drag.
    virtual void onClicked(const ListHit& hit);
    virtual void onDoubleClicked(const ListHit& hit);
    // A right button release; point in client pixels.
    virtual void onRightClicked(const ListHit& hit, POINT point);
    // A key went down while the list had the focus, before the list's own keys (arrows, Home,
    // End, F2); true when it was used, which leaves them out.
    virtual bool onKeyDown(UINT key);
    // The pointer moved far enough with the left button held on an item.
    virtual void onBeginDrag(int row, POINT start);
    virtual void onColumnClick(int column);
    // True allows the edit.
    virtual bool onBeginLabelEdit(int row);
    // The edit ended: the text on Enter or when the editor lost the focus, nothing on Esc. The
    // list never applies the text; the handler may set it or reopen the edit.
    virtual void onEndLabelEdit(int row, const std::optional<std::u16string>& text);

    void onPaint(WindowSurface& dc) override;
    void onSize(int width, int height) override;
    void onMouse(const MouseEvent& event) override;
    // Three lines a notch.
    bool onMouseWheel(bool control, int delta, POINT point) override;
    bool onKey(const KeyEvent& event) override;

    // The default drawing of an item.
    void drawItem(Surface& dc, const RECT& rect, int row, bool selected);

private:
    void layout();
    void changed();
    void sorted(const std::vector<int>& order);
    int inserted(int row);
    void placeEditor();
    bool moveFocus(UINT key);
    int headerHeight() const;
    void paintColumnHeader(Surface& dc);
    void paintGroupHeaders(Surface& dc);

    ListModel m_model;
    bool m_measured = false;
    QScrollBar* m_vertical; // children of the widget
    QScrollBar* m_horizontal;
    bool m_syncing = false;
    COLORREF m_background;
    COLORREF m_text;
    COLORREF m_textBackground;
    const ImageList* m_small = nullptr;
    const ImageList* m_normal = nullptr;
    bool m_columnHeader = false;
    bool m_labelEditing = false;
    QLineEdit* m_editor = nullptr; // a child of the widget while an edit is in progress
    int m_editRow = -1;
    // A left press on an item that may still become a click or a drag.
    int m_pressRow = -1;
    POINT m_pressPoint;
    bool m_pressPending = false; // a plain press on a selected row selects it alone on release
    bool m_leftDown = false;
};

} // namespace platform
