#pragma once
// The design-select screen: a title line above the design browser. A design opened in the list
// is inserted into the document and the edit view comes back; entering the screen offers the
// import of the built-in designs and points the list's Design Folder at the imported ones.

#include "browser/EmbFileListCtrl.h"
#include "browser/InsertDesign.h"
#include "desktop/Document.h"
#include "desktop/Window.h"

#include <memory>
#include <string>

class CFolderPane;
class CHemlarkApp;
class CHemlarkDoc;
namespace platform {
class FrameWindow;
}

class CEmbSelectView : public platform::Window, public platform::DocumentView {
public:
    static constexpr COLORREF BACKGROUND = 0xFCFCFC;
    static constexpr int TITLE_FONT_HEIGHT = 22;

    CEmbSelectView(platform::Window& parent, CHemlarkApp& app, CHemlarkDoc& document);
    ~CEmbSelectView() override;

    CEmbFileListCtrl& GetList() { return *m_list; }
    const CEmbFileListCtrl& GetList() const { return *m_list; }
    // The title line: the place's caption in brackets, then the folders below the place.
    std::u16string GetTitle() const;

    // The main frame's Folders pane, which shows and hides with this view and whose tree drives
    // the list while this view is active.
    void SetFoldersPane(platform::FrameWindow* frame, CFolderPane* pane);

    // Before the screen is shown: the import offer, then the list's Design Folder.
    void CheckBuiltInDesigns();
    void InsertDesign(const tagInsertDesign& design);

    // The select screen's commands of the main frame: "Hoops", "Next", "Previous", "Large",
    // "Attribute" and "Up". Next and Previous page only in group view; Large and Attribute keep
    // the list's scroll position as the same fraction of its range.
    void OnHoops();
    void OnNextHoop();
    void OnPreviousHoop();
    void OnLarge();
    void OnAttribute();
    void OnUp();

    void onUpdate(platform::DocumentView* sender, LPARAM hint) override;
    void onActivate(bool active) override;

protected:
    void onPaint(platform::WindowSurface& dc) override;
    void onSize(int width, int height) override;
    void onShowWindow(bool shown) override;
    // The keys go to the list.
    void onFocus(bool gained) override;

private:
    void LinkFoldersTree();
    void StepHoopPage(bool next);
    // Refreshes the list and scrolls it back to where it was, in proportion.
    void RefreshKeepingScroll();

    CHemlarkApp& m_app;
    CHemlarkDoc& m_document;
    std::unique_ptr<CEmbFileListCtrl> m_list;
    platform::FrameWindow* m_frame = nullptr;
    CFolderPane* m_foldersPane = nullptr;
};
