#pragma once
// The rows of the "Design List" pane: one per design in sewing order, with its number, size,
// angle and group mark. It edits nothing itself: clicks, drops and the Delete key go to the
// linked edit view and to the main frame, and the edit view rebuilds or refreshes the rows.

#include "desktop/DragImage.h"
#include "desktop/lists/EmbListCtrl.h"

#include <memory>
#include <span>

class CHemlarkFrame;

class CDesignListCtrl : public CEmbListCtrl {
public:
    static constexpr UINT DRAG_TIMER = 1;
    static constexpr platform::Milliseconds DRAG_SCROLL_INTERVAL {250};
    static constexpr int DRAG_IMAGE_SIZE = 96;
    static constexpr COLORREF DRAG_TRANSPARENT = RGB(255, 0, 255);

    explicit CDesignListCtrl(platform::Window* parent = nullptr,
        platform::Resolution screen = {platform::SCREEN_DPI, platform::SCREEN_DPI});
    ~CDesignListCtrl() override;

    // The frame that runs the delete command.
    void SetFrame(CHemlarkFrame* frame) { m_frame = frame; }

    // Rows for the nodes in list order, each selected as its node is.
    void Rebuild(std::span<const std::unique_ptr<CEmbNode>> nodes);
    // The texts and selection of every row from its node.
    void RefreshTexts();
    void FillItemTexts(tagEmbListItem* item) override;

    bool IsDragging() const { return m_dragImage != nullptr; }
    const platform::DragImage* GetDragImage() const { return m_dragImage.get(); }

protected:
    void onClicked(const platform::ListHit& hit) override;
    bool onKeyDown(UINT key) override;
    void onBeginDrag(int row, POINT start) override;
    void onMouse(const platform::MouseEvent& event) override;
    bool onMouseWheel(bool control, int delta, POINT point) override;
    void onTimer(UINT id) override;
    void onCaptureLost() override;

private:
    // The selected rows to the edit view, when the list is linked to one.
    void SendSelection();
    void OnDrop(POINT point);
    // The drop position for the pointer, or -1 when the drop changes nothing.
    int DropTarget(POINT point);
    void AutoScroll();
    // Timer, image and capture gone.
    void EndDrag();
    HWND EditView() const;

    CHemlarkFrame* m_frame = nullptr;
    std::unique_ptr<platform::DragImage> m_dragImage; // while a drag is in progress
    UINT m_scrollTimer = 0;
};
