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

class CHemlarkApp;
class CHemlarkDoc;

class CEmbSelectView : public platform::Window, public platform::DocumentView {
public:
    static constexpr COLORREF BACKGROUND = 0xFCFCFC;
    static constexpr int TITLE_FONT_HEIGHT = 22;

    CEmbSelectView(platform::Window& parent, CHemlarkApp& app, CHemlarkDoc& document);
    ~CEmbSelectView() override;

    CEmbFileListCtrl& GetList() { return *m_list; }
    const std::u16string& GetTitle() const { return m_title; }

    // Before the screen is shown: the import offer, then the list's Design Folder.
    void CheckBuiltInDesigns();
    void InsertDesign(const tagInsertDesign& design);

    // The select screen's commands of the main frame: "Hoops", "Next", "Previous", "Large",
    // "Attribute" and "Up".
    void OnHoops();
    void OnNextHoop();
    void OnPreviousHoop();
    void OnLarge();
    void OnAttribute();
    void OnUp();

    void onUpdate(platform::DocumentView* sender, LPARAM hint) override;

protected:
    void onPaint(platform::WindowSurface& dc) override;
    void onSize(int width, int height) override;

private:
    CHemlarkApp& m_app;
    CHemlarkDoc& m_document;
    std::unique_ptr<CEmbFileListCtrl> m_list;
    std::u16string m_title;
};
