#pragma once
// The edit view: the document's designs in the hoop, selected, moved, rotated and resized with
// the mouse, the arrow keys, the wheel and the rotation gesture, each finished edit recorded
// as an undo step. It keeps the design list in step and follows the document's hoop, picture
// and background, and prints the designs through the print sequence and the print preview.

#include "desktop/Document.h"
#include "desktop/PrintJob.h"
#include "desktop/view/EmbView.h"

#include <memory>
#include <vector>

class CDesignListCtrl;
class CEmbCtrl;
class CEmbNode;
class CHemlarkDoc;
class CHemlarkFrame;

namespace platform {
class PrintPreview;
}

class CHemlarkView : public CEmbView, public platform::DocumentView, public platform::PrintHooks {
public:
    enum DragState { DRAG_NONE = 0, DRAG_MOVE = 1, DRAG_ROTATE = 2, DRAG_RESIZE = 3, DRAG_BAND = 4 };

    static constexpr int SNAP_LOW = 80; // resize limits of one drag, per cent
    static constexpr int SNAP_HIGH = 120;
    static constexpr int WHEEL_ZOOM_STEP = 10;
    static constexpr COLORREF LIGHT_AREA_COLOR = RGB(180, 180, 180);

    explicit CHemlarkView(CHemlarkDoc& document, platform::Window* parent = nullptr,
        platform::Resolution screen = {platform::SCREEN_DPI, platform::SCREEN_DPI});
    ~CHemlarkView() override;

    CHemlarkDoc& GetDocument() const;

    void onInitialUpdate() override;
    void onUpdate(platform::DocumentView* sender, LPARAM hint) override;
    // Links the frame's design list and this view to each other.
    void onActivate(bool active) override;

    void ClearBackgroundPicture();
    void UpdateBackgroundColor();
    // Refreshes or rebuilds the design list as the document's update kind says.
    void SyncDesignList();
    // The hoop fitted into the window.
    void FitToWindow(int hoopCode);
    CDesignListCtrl* GetDesignListCtrl() const;

    int GetDragState() const { return m_dragState; }
    const RECT& GetDragRect() const { return m_dragRect; }
    // The background picture shown behind the designs (when the view has one).
    bool IsPictureShown() const { return m_showPicture; }
    void ShowPicture(bool show)
    {
        m_showPicture = show;
        RedrawBuffer();
        invalidate();
    }
    COLORREF GetAreaColor() const { return m_areaColor; }
    void SetAreaColor(COLORREF color) { m_areaColor = color; }
    // The background picture's centre from the hoop centre, design units.
    POINT GetPicturePosition() const { return {m_picturePositionX, m_picturePositionY}; }
    // The value of the last resize drag step, kept from one drag to the next.
    static int GetLastResizeValue();
    static void ResetLastResizeValue();

    // Printing (ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW are the view's
    // commands). The steps of the print sequence:
    bool preparePrinting(platform::PrintInfo& info) override;
    bool beginPrinting(platform::PrinterSurface& dc, platform::PrintInfo& info) override;
    void printPage(platform::PrinterSurface& dc, const platform::PrintInfo& info) override;
    void endPrinting(platform::PrinterSurface& dc, const platform::PrintInfo& info) override;
    void endPrintPreview() override;
    // The same steps on any surface. Begin: the designs pushed inside the hoop, flattened and
    // rendered; the last page is the tiling's. False (no canvas) stops the job.
    bool OnBeginPrinting(const platform::Surface& dc, platform::PrintInfo& info);
    // One page: the canvas part, the caption (the document title while no header
    // text is set) and the size line.
    void OnPrint(platform::Surface& dc, const platform::PrintInfo& info);
    // The preview's commands, for the frame: close (ID_PREVIEW_CLOSE) and print
    // (ID_PREVIEW_PRINT: closes the preview, then prints as ID_FILE_PRINT does).
    platform::PrintPreview* GetPrintPreview() const { return m_preview.get(); }
    void ClosePrintPreview();
    bool PrintFromPreview();

protected:
    bool HasDocument() const override { return true; }
    void DrawOverBuffer(platform::Surface& front) override;

    void onPaint(platform::WindowSurface& dc) override;
    void onClientSize(int width, int height) override;
    void onMouse(const platform::MouseEvent& event) override;
    bool onMouseWheel(bool control, int delta, POINT point) override;
    bool onKey(const platform::KeyEvent& event) override;
    bool onSetCursor(POINT point) override;
    void onCaptureLost() override;
    void onRotateGesture(const platform::RotateGesture& gesture) override;
    void onShowWindow(bool shown) override;

private:
    CEmbCtrl& Nodes() const;
    CHemlarkFrame* Frame() const;
    // The design point under a pixel's centre of the current node, in client pixels.
    POINT CurrentNodeCenter() const;
    void OnLeftDown(const platform::MouseEvent& event);
    void OnRightDown(const platform::MouseEvent& event);
    void OnMove(POINT point);
    void MoveStep(POINT point);
    void RotateStep(POINT point);
    void ResizeStep(POINT point);
    void BandStep(POINT point);
    // After a rotation or resize step: a refused one puts the edit boxes back; an applied one
    // redraws and updates the selection's texts. Returns applied.
    bool TransformStep(bool applied);
    // The end of a move, rotation or resize: its undo step when a step was applied.
    void FinishDrag();
    void EndDrag();
    // After a change of the selection or a transform: boxes, list texts.
    void SelectionChanged();
    void Record(int kind);
    void Status();
    void ShowForbidden(bool forbidden);
    LRESULT OnSelectPatterns(const platform::Message& message);
    LRESULT OnDropPattern(const platform::Message& message);
    void AddPrintCommands();
    void OnFilePrintPreview();
    void FitZoom(int hoopCode);

    POINT m_pressPoint {};
    RECT m_dragRect {};
    bool m_moved = false;
    bool m_applied = false; // a step of this drag changed the designs
    int m_dragState = DRAG_NONE;
    POINT m_pivot {};
    int m_startValue = 0;
    bool m_bufferStale = false;
    bool m_keyMoved = false; // an arrow key moved the selection since the last key-up
    bool m_fitting = false; // inside FitToWindow
    std::unique_ptr<platform::PrintPreview> m_preview;
    // Closed previews wait here to be deleted once the calls that closed them have returned.
    std::vector<std::unique_ptr<platform::PrintPreview>> m_closedPreviews;
};
