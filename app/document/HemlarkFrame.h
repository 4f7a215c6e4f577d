#pragma once
// What the document asks of the main frame and its views. The main frame implements it; a
// document without one has no main frame.

#include "model/undo/PictureData.h"
#include "system/types.h"

class CDesignListCtrl;

namespace platform {
class PrintPreview;
}

class CHemlarkFrame {
public:
    virtual ~CHemlarkFrame() = default;

    // The main window, owner of the document's message boxes.
    virtual HWND GetMainWindow() const = 0;

    // Status bar and ribbon.
    virtual void UpdateHoopPane() = 0;
    virtual void UpdateStatusInfo() = 0;
    // The Resize and Rotate boxes.
    virtual void UpdateEditBoxes() = 0;
    // Selects the document's hoop in the hoop gallery.
    virtual void SyncHoopGallery() = 0;
    virtual void EndSewingOrderMode() = 0;

    // The screens.
    virtual bool IsPrintPreview() const = 0;
    virtual bool IsEditViewShown() const = 0;
    virtual void ShowEditView() = 0;

    // The active view, for the undo records.
    virtual bool HasActiveView() const = 0;
    virtual COLORREF GetAreaColor() const = 0;
    virtual void SetAreaColor(COLORREF color) = 0;
    virtual void ClearViewPicture() = 0;
    virtual void LoadViewPicture(const tagPictureData& picture) = 0;
    virtual void RedrawBuffer() = 0;

    // The edit view's modes and panes.
    virtual bool IsSewingOrderMode() const = 0;
    virtual bool IsFitMode() const = 0;
    virtual void SetFitMode(bool fit) = 0;
    virtual bool IsMinimized() const = 0;
    // The "Design List" pane: its setting, shown with the edit view, and its list.
    virtual bool GetDesignListSetting() const = 0;
    virtual void SetDesignListSetting(bool shown) = 0;
    virtual void ShowDesignList(bool shown) = 0;
    virtual CDesignListCtrl* GetDesignListCtrl() const = 0;
    // ID_DATA_DELETE.
    virtual void RunDeleteCommand() = 0;
    // The Resize and Rotate boxes emptied.
    virtual void ClearEditBoxes() = 0;
    // Hides the Monogram pane when it is visible.
    virtual void HideMonogramPane() = 0;
    // The edit view's print preview shown in the central area in place of the view (the frame
    // is then in print preview); null shows the view again. The view owns the preview: the frame
    // places its widget and gives it back (unparented) when told null.
    virtual void ShowPrintPreview(platform::PrintPreview*) {}
};
