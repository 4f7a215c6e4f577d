#pragma once
// The main frame: the window of the document with its two views, the edit view and the
// design-select view. Ribbon, status bar and panes are not part of it yet; what the document
// and the view switch ask of them does nothing.

#include "application/HemlarkApp.h"
#include "desktop/CommandTarget.h"
#include "desktop/FrameWindow.h"
#include "document/HemlarkFrame.h"
#include "frame/ShellViews.h"

#include <memory>

namespace platform {
class DocumentTemplate;
}

class CMainFrame : public platform::FrameWindow,
                   public platform::CommandTarget,
                   public CHemlarkFrame,
                   public CViewSwitchFrame {
public:
    // Makes the edit view, the template's active view.
    CMainFrame(CHemlarkApp& app, CHemlarkDoc& document, platform::DocumentTemplate& documentTemplate);
    ~CMainFrame() override;

    CEditViewShell& GetEditView() const { return *m_editView; }
    // The design-select view, hidden, handed to the view switch.
    void AddSelectView();
    CSelectViewShell* GetSelectView() const { return m_selectView.get(); }

    // Write a Design and File Manager need the transfer dialogs library.
    void SetDataManager(bool available) { m_dataManager = available; }
    bool HasDataManager() const { return m_dataManager; }
    bool IsSelectScreen() const { return m_selectScreen; }

    // CHemlarkFrame.
    HWND GetMainWindow() const override { return handle(); }
    void UpdateHoopPane() override {}
    void UpdateStatusInfo() override {}
    void UpdateEditBoxes() override {}
    void SyncHoopGallery() override {}
    void EndSewingOrderMode() override {}
    bool IsPrintPreview() const override { return false; }
    bool IsEditViewShown() const override;
    void ShowEditView() override;
    bool HasActiveView() const override;
    COLORREF GetAreaColor() const override;
    void SetAreaColor(COLORREF color) override;
    void ClearViewPicture() override;
    void LoadViewPicture(const tagPictureData& picture) override;
    void RedrawBuffer() override;
    // The edit view's modes and panes: no panes yet.
    bool IsSewingOrderMode() const override { return false; }
    bool IsFitMode() const override { return m_fitMode; }
    void SetFitMode(bool fit) override { m_fitMode = fit; }
    bool IsMinimized() const override;
    bool GetDesignListSetting() const override { return false; }
    void SetDesignListSetting(bool) override {}
    void ShowDesignList(bool) override {}
    CDesignListCtrl* GetDesignListCtrl() const override { return nullptr; }
    void RunDeleteCommand() override {}
    void ClearEditBoxes() override {}
    void HideMonogramPane() override {}

    // CViewSwitchFrame.
    void SetActiveSwitchView(platform::DocumentView* view) override;
    void RecalcLayout() override { recalcLayout(); }
    bool IsRibbonSelectMode() const override { return m_selectScreen; }
    void SetSelectScreen(bool select) override { m_selectScreen = select; }

private:
    CHemlarkApp& m_app;
    CHemlarkDoc& m_document;
    platform::DocumentTemplate& m_template;
    std::unique_ptr<CEditViewShell> m_editView;
    std::unique_ptr<CSelectViewShell> m_selectView;
    bool m_dataManager = false;
    bool m_selectScreen = false;
    bool m_fitMode = false;
};
