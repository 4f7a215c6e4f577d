#pragma once
// A tree control with buttons, lines (also at the root) and a selection that stays shown
// without the focus: the window shows its TreeModel with the pictures of an image list and
// turns clicks and keys into the model's expansion and selection. Derived trees hear of
// expansion and selection changes and may take over the click.

#include "desktop/TreeModel.h"
#include "desktop/Window.h"
#include "system/Surface.h"

#include <memory>

class QScrollBar;

namespace platform {

class ImageList;
class ImageSurface;

class TreeView : public Window {
public:
    explicit TreeView(Window* parent = nullptr);
    ~TreeView() override;

    TreeModel& model() { return m_model; }
    const TreeModel& model() const { return m_model; }

    // The pictures that items' image indexes name; not owned, null for none.
    void setImageList(const ImageList* images);
    const ImageList* imageList() const { return m_images; }

    void setBackgroundColor(COLORREF color);
    COLORREF backgroundColor() const { return m_background; }
    void setTextColor(COLORREF color);
    COLORREF textColor() const { return m_text; }
    // The labels' font (pixel heights); bold items draw it bold.
    void setFont(const Font& font);

    // Opens the item's ancestors and scrolls to it, and repaints.
    void ensureVisible(TreeItem item);
    TreeHit hitTest(POINT point) const { return m_model.hitTest(point); }

protected:
    // Notices of the model, delivered while the change is made.
    virtual void onItemExpanding(TreeItem item, bool expand);
    virtual void onSelectionChanged(TreeItem previous, TreeItem selected);
    // A left press: true when the derived tree handled it. By default a press on the button
    // opens or closes the item, and one on the item selects it.
    virtual bool onClicked(const TreeHit& hit);

    void onPaint(WindowSurface& dc) override;
    void onSize(int width, int height) override;
    void onMouse(const MouseEvent& event) override;
    bool onMouseWheel(bool control, int delta, POINT point) override;
    bool onKey(const KeyEvent& event) override;

private:
    void layout();
    void drawItem(WindowSurface& dc, TreeItem item, int row);
    void drawLines(WindowSurface& dc, TreeItem item, int row);
    void drawButton(WindowSurface& dc, TreeItem item, int row);
    void drawPicture(WindowSurface& dc, TreeItem item, int row);
    int labelWidth(TreeItem item) const;
    void moveSelection(int rows);

    TreeModel m_model;
    QScrollBar* m_vertical; // a child of the widget
    bool m_syncing = false;
    const ImageList* m_images = nullptr;
    COLORREF m_background;
    COLORREF m_text;
    Font m_font;
    std::unique_ptr<ImageSurface> m_measure; // measures labels outside a paint
};

} // namespace platform
