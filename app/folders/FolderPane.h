#pragma once
// The "Folders" docking pane: its toolbar on top and the Folders tree below it, inset by one
// pixel with a frame around it. The main frame makes it; the design-select view shows and
// hides it and links the tree with its design browser.

#include "desktop/CommandTarget.h"
#include "desktop/DockPane.h"
#include "folders/EmbFolderTreeCtrl.h"
#include "folders/FolderToolBar.h"

class CFolderPane : public platform::DockPane, public platform::CommandTarget {
public:
    static constexpr UINT TREE_ID = 1140;
    static constexpr COLORREF TREE_BACKGROUND = RGB(0xFC, 0xFC, 0xFC);

    explicit CFolderPane(platform::Window* parent = nullptr, CEmbFolderTreeCtrl::MachineProbe machineOpen = {});

    // Makes the tree and its roots; false when it cannot be (the pane is then not used).
    bool Create();
    void AdjustLayout();

    CEmbFolderTreeCtrl& GetTree() { return m_tree; }
    CFolderToolBar& GetToolBar() { return m_toolBar; }

    // The window that takes the focus when the pane closes while the tree has it.
    void SetFrameWindow(HWND frame) { m_frame = frame; }
    // Before the frame saves its docking state: the saved layout has the pane hidden.
    void PrepareSaveState();

protected:
    void onSize(int width, int height) override;
    void onPaint(platform::WindowSurface& dc) override;
    void onFocus(bool gained) override;
    void onShowWindow(bool shown) override;

private:
    CFolderToolBar m_toolBar;
    CEmbFolderTreeCtrl m_tree;
    HWND m_frame = 0;
};
