/*
 * Stands between the document and a real window: questions are answered from public fields, set
 * requests write to those same fields, and refreshes and commands become counts in one map. A test
 * sets the fields, runs a document call and then reads the map or the fields.
 */
#pragma once
// A main frame for document tests: the screens as the test sets them, and a count of every
// refresh the document asks for.

#include "document/HemlarkFrame.h"

#include <map>
#include <string>

// The defaults describe a normal edit screen, so a test sets just what differs from it.
class FakeFrame : public CHemlarkFrame {
public:
    bool printPreview = false;
    bool editViewShown = true;
    bool activeView = true;
    COLORREF areaColor = 0;
    bool sewingOrderMode = false;
    bool fitMode = false;
    bool minimized = false;
    bool designListSetting = true;
    bool designListShown = false;
    HWND mainWindow = 0;
    // Not owned: the frame hands the pointer out and does not delete it.
    CDesignListCtrl* designList = nullptr;
    // The keys are plain text, so a misspelled one in a test reads as 0 and not as an error.
    std::map<std::string, int> calls;

    HWND GetMainWindow() const override { return mainWindow; }
    void UpdateHoopPane() override { ++calls["hoop pane"]; }
    void UpdateStatusInfo() override { ++calls["status"]; }
    void UpdateEditBoxes() override { ++calls["edit boxes"]; }
    void SyncHoopGallery() override { ++calls["gallery"]; }
    void EndSewingOrderMode() override { ++calls["sewing order off"]; }
    bool IsPrintPreview() const override { return printPreview; }
    bool IsEditViewShown() const override { return editViewShown; }
    // Counts and also switches the state, so the document sees the edit view as shown from then
    // on.
    void ShowEditView() override
    {
        ++calls["show edit view"];
        editViewShown = true;
    }
    bool HasActiveView() const override { return activeView; }
    COLORREF GetAreaColor() const override { return areaColor; }
    void SetAreaColor(COLORREF color) override { areaColor = color; }
    void ClearViewPicture() override { ++calls["clear picture"]; }
    void LoadViewPicture(const tagPictureData&) override { ++calls["load picture"]; }
    void RedrawBuffer() override { ++calls["redraw"]; }
    bool IsSewingOrderMode() const override { return sewingOrderMode; }
    bool IsFitMode() const override { return fitMode; }
    void SetFitMode(bool fit) override { fitMode = fit; }
    bool IsMinimized() const override { return minimized; }
    bool GetDesignListSetting() const override { return designListSetting; }
    void SetDesignListSetting(bool shown) override { designListSetting = shown; }
    // Shown state and setting are kept apart; changing one leaves the other.
    void ShowDesignList(bool shown) override { designListShown = shown; }
    CDesignListCtrl* GetDesignListCtrl() const override { return designList; }
    // Records the request and removes nothing from the document.
    void RunDeleteCommand() override { ++calls["delete"]; }
    void ClearEditBoxes() override { ++calls["clear edit boxes"]; }
    void HideMonogramPane() override { ++calls["hide monogram"]; }
};
