#pragma once
// The main frame: Tavelnor's one top-level window, with the ribbon, the status bar with the
// design's hoop, size, stitch and colour counts, the Monogram, Design List and Folders panes and
// the two views, the edit view and the design-select view. It starts the pipe server and the USB
// manager, routes device notices to them and to the views, and stops them when it goes.

#include "application/HemlarkApp.h"
#include "browser/EmbSelectView.h"
#include "desktop/CommandTarget.h"
#include "desktop/DockPane.h"
#include "desktop/FrameWindow.h"
#include "desktop/Looks.h"
#include "desktop/StatusBar.h"
#include "document/HemlarkFrame.h"
#include "folders/FolderPane.h"
#include "frame/CustomRibbonBar.h"
#include "frame/FrameState.h"
#include "monogram/MonogramPane.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {
class DocumentTemplate;
class Settings;
class RibbonBar;
class StatusBarWidget;
}
class CDesignListPane;
class CEmbData;
class CEmbNode;
class CUsbManager;
class CHemlarkView;
class CLetterHost;

// Status bar elements.
constexpr UINT ID_STATUS_HOOP = 220;
constexpr UINT ID_STATUS_DIMENSIONS = 221;
constexpr UINT ID_STATUS_STITCHES = 222;
constexpr UINT ID_STATUS_COLORS = 223;
constexpr UINT ID_STATUS_PROGRESS = 144;
// Panes.
constexpr UINT ID_PANE_MONOGRAM = 23823;
constexpr UINT ID_PANE_DESIGN_LIST = 133;
constexpr UINT ID_PANE_FOLDERS = 134;
// The transfer indicator's text and progress animation.
constexpr UINT ID_STATUS_TRANSFER = 120;
constexpr UINT TIMER_PROGRESS = 2;
// Ends an exchange chain that waited too long for the digitizing application.
constexpr UINT TIMER_CONVERT_WATCHDOG = 3;
constexpr DWORD DEFAULT_CONVERT_ANSWER_SECONDS = 120;
constexpr int MIN_TRACK_WIDTH = 320;
constexpr int MIN_TRACK_HEIGHT = 410;
constexpr DWORD DEFAULT_APPLICATION_LOOK = 216;

class CMainFrame : public platform::FrameWindow,
                   public platform::CommandTarget,
                   public CHemlarkFrame,
                   public CViewSwitchFrame {
public:
    // Makes the ribbon, the edit view (the template's active view) and the panes; OnCreate
    // starts the rest.
    CMainFrame(CHemlarkApp& app, CHemlarkDoc& document, platform::DocumentTemplate& documentTemplate);
    ~CMainFrame() override;

    // The window's creation: ribbon, status bar, look, panes, pipe server, USB manager. False
    // ends start-up.
    bool OnCreate();
    // Stops the USB manager and the pipe server, the progress timer, empties the status bar.
    // Handlers of the workers' messages do nothing from here on.
    void DestroyWindow();
    bool IsClosing() const { return m_closing; }
    // The close box: false keeps the window (the select screen goes back to the edit screen,
    // or the document's save question said no).
    bool OnClose();

    CHemlarkView& GetEditView() const { return *m_editView; }
    // The design-select view, hidden, handed to the view switch.
    void AddSelectView();
    CEmbSelectView* GetSelectView() const { return m_selectView.get(); }

    CCustomRibbonBar& GetRibbon() { return m_ribbon; }
    platform::StatusBar& GetStatusBar() { return m_statusBar; }
    CMonogramPane& GetMonogramPane() { return *m_monogramPane; }
    CFolderPane& GetFoldersPane() { return m_foldersPane; }
    CDesignListPane& GetDesignListPane() const { return *m_designListPane; }

    // Write a Design and File Manager need the transfer dialogs library.
    void SetDataManager(bool available) { m_dataManager = available; }
    bool HasDataManager() const { return m_dataManager; }
    bool IsSelectScreen() const { return m_selectScreen; }

    // "ApplicationLook" of the profile, 216 when missing or out of range.
    static UINT ReadApplicationLook(const platform::Settings& settings);
    // The look of the ids 205 to 219, kept in the profile.
    void OnApplicationLook(UINT id);
    UINT GetApplicationLook() const { return m_look; }
    // The palette and style sheet shown.
    platform::Look GetShownLook() const;
    void OnSelectModel();
    bool IsSelectModelEnabled() const;
    // At most 200,000 stitches and 200 colour blocks; else the message and false.
    bool CheckWriteLimits(const CEmbData& flat) const;
    void CreateStatusPanes();
    // A device notice: volumes to the active view, the machine's to the USB manager.
    void OnDeviceChange(const platform::Message& message);

    // CHemlarkFrame.
    HWND GetMainWindow() const override { return handle(); }
    void UpdateHoopPane() override;
    void UpdateStatusInfo() override;
    void UpdateEditBoxes() override;
    void SyncHoopGallery() override;
    void EndSewingOrderMode() override { m_sewingOrderMode = false; }
    bool IsPrintPreview() const override { return m_ribbon.isPrintPreview(); }
    bool IsEditViewShown() const override;
    void ShowEditView() override;
    bool HasActiveView() const override;
    COLORREF GetAreaColor() const override;
    void SetAreaColor(COLORREF color) override;
    void ClearViewPicture() override;
    void LoadViewPicture(const tagPictureData& picture) override;
    void RedrawBuffer() override;
    bool IsSewingOrderMode() const override { return m_sewingOrderMode; }
    bool IsFitMode() const override { return m_fitMode; }
    void SetFitMode(bool fit) override { m_fitMode = fit; }
    bool IsMinimized() const override;
    bool GetDesignListSetting() const override { return m_designListShown; }
    void SetDesignListSetting(bool shown) override { m_designListShown = shown; }
    void ShowDesignList(bool show) override;
    CDesignListCtrl* GetDesignListCtrl() const override;
    void RunDeleteCommand() override;
    void ClearEditBoxes() override;
    void HideMonogramPane() override;

    // The commands' state, read by the update rules.
    FrameState CommandSnapshot() const;
    // The exchange chain that runs (0 none, 1 ends in Write a Design, 2 returns to the machine);
    // Write a Design, File Manager and Design refuse while one does.
    int GetExchangeChainKind() const { return m_chainKind; }
    void SetExchangeChainKind(int kind) { m_chainKind = kind; }
    // The designs of the running chain, in file order.
    const std::vector<std::unique_ptr<CEmbNode>>& GetExchangeDesigns() const { return m_chainDesigns; }
    // The files the digitizing application named, deleted when the chain ends.
    const std::vector<std::u16string>& GetExchangeFiles() const { return m_exchangeFiles; }
    // The private folder under the temporary folder where the chain's designs are named; made
    // when missing. Empty when it cannot be.
    std::filesystem::path GetExchangeFolder() const;

    // The transfer indicator in the status bar (text 120, progress 144 when there is room).
    void ShowTransferBusy(bool on);
    bool IsTransferBusyShown() const { return m_busyShown; }
    // The exchange chain's steps and the machine's answers, as their messages call them.
    LRESULT OnMachineBusy(const platform::Message& message);
    LRESULT OnCommFinished(const platform::Message& message);
    LRESULT OnConvertAndWrite(const platform::Message& message);
    LRESULT OnConvertAndReturn(const platform::Message& message);
    LRESULT OnConvertNext(const platform::Message& message);
    LRESULT OnPipeReceived(const platform::Message& message);
    LRESULT OnShowConvertErrors(const platform::Message& message);
    LRESULT OnConvertDone(const platform::Message& message);
    LRESULT OnConvertEnd(const platform::Message& message);
    LRESULT OnShowPipeError(const platform::Message& message);
    void ClearExchangeDesigns();
    void DeleteExchangeFiles();
    // The window that hears how an inserted lettering went: the Monogram pane's text control.
    void SetMonogramTextWindow(HWND window) { m_monogramText = window; }
    // The font gallery's item last chosen.
    int GetFontGalleryItem() const { return m_fontGalleryItem; }
    // What Write a Design remembers from one dialog to the next.
    const char16_t* GetLastFolder() const { return m_lastFolder; }
    int GetLastStorage() const { return m_lastStorage; }
    int GetLastReadyToSew() const { return m_lastReadyToSew; }
    void ShowPrintPreview(platform::PrintPreview* preview) override;

    // CViewSwitchFrame.
    void SetActiveSwitchView(platform::DocumentView* view) override;
    void RecalcLayout() override { recalcLayout(); }
    bool IsRibbonSelectMode() const override { return m_ribbon.IsSelectMode(); }
    void SetSelectScreen(bool select) override;

protected:
    void onTimer(UINT id) override;
    void onSize(int width, int height) override;
    // The wait cursor while a transfer is shown or a chain runs.
    bool onSetCursor(POINT point) override;

private:
    bool CreatePanes();
    void StartPipeServer();
    // Gets or makes the USB manager and connects it for the machine type; 10534 when the
    // machine link cannot be loaded.
    void StartUsbManager();
    void RegisterCommands();
    // The command table's handlers and update rules.
    void RegisterFrameCommands();
    void RegisterExchangeHandlers();
    // The name a design written from the document gets: its title without the last extension
    // (a leading full stop alone is none).
    static std::u16string TitleWithoutExtension(const std::u16string& title);
    void OnOpenDesignShop();
    // A chain of kind 1 or 2 from a design file's bytes; a start while one runs is dropped.
    void StartExchangeChain(int kind, std::span<const BYTE> data);
    // The designs of a svp file into the chain; false (and none) when it does not read.
    bool LoadExchangeDesigns(std::span<const BYTE> data);
    // One design's document to the digitizing application; false when it cannot go.
    bool SendExchangeDesign(CEmbNode& node, const std::filesystem::path& name);
    // A modified design in place of the chain's current one.
    void ReplaceExchangeDesign(std::span<const BYTE> data, int type);
    // The chain moves to its next design, or to its end when none remains.
    void AdvanceExchangeChain();
    // What WM_CONVERT_END does; also the close of the window.
    void EndExchangeChain();
    // Clears the chain after its end or its last step; the wait cursor goes.
    void FinishExchangeChain();
    void StopConvertWatchdog();
    void OnConvertWatchdog();
    void PostFrameCommand(UINT id);
    // Design, Exit and the select screen's commands on the design-select view.
    void RegisterBrowserCommands();
    // The browser's group view, fit to design and show information.
    void SnapshotBrowser(FrameState& state) const;
    // The USB manager, and false after the busy message when it runs a command or a chain runs.
    bool CheckLinkIdle(CUsbManager*& manager);
    void OnFileNew();
    void OnHoopSelect();
    void OnInsertDesign();
    void OnWriteDesign();
    void OnFileManager();
    void OnCopy();
    void OnDelete();
    void OnDeleteAll();
    void OnUndoRedo(bool undo);
    void OnMirror(bool horizontal);
    void OnResizeBox();
    void OnRotateBox();
    void OnArcSpacing(bool arc, int delta);
    void OnCenter();
    void OnCorner();
    void OnSewingOrder();
    void OnZoom(int step);
    void OnZoomFit();
    void OnColorChange();
    void OnBackgroundColor();
    void OnBackgroundDefault();
    void OnBackgroundImage();
    void OnPrintSetup();
    LRESULT OnInsertLettering(const platform::Message& message);
    // The two- or three-letter monogram dialog (MONOGRAM_MODE_TWO / _THREE); its OK posts the
    // lettering back to this frame.
    void OnInsertMonogram(int mode);
    // What the letter tools ask of the application.
    std::unique_ptr<CLetterHost> MakeLetterHost();
    // The Monogram pane's commands: font, size, layout, space size, the pattern fonts.
    void RegisterMonogramCommands();
    // The font of the gallery item for the Monogram pane, with its size; the pane shows.
    void OnFontChoice(int item);
    // The letter size, remembered for the fonts other than Micro Gothic.
    void StoreFontSize(int size);
    void OnFontSize();
    void OnSpaceSize();
    // Border or Normal Sew: the pane's font, and its Keyboard button pressed.
    void OnPatternFont(int font);
    // False with the limit's message when the selection cannot be added that many times.
    bool CheckCopyLimits(int copies) const;
    // The refresh steps after an edit: update hint, views, undo step, modified, boxes, status.
    void AfterEdit(int hint, int undoKind, bool modified);
    void ListenToCommandStates();
    void ShowRecentFiles();
    HWND ActiveViewWindow() const;
    void SetEditBoxText(UINT id, std::u16string text);

    CHemlarkApp& m_app;
    CHemlarkDoc& m_document;
    platform::DocumentTemplate& m_template;
    CCustomRibbonBar m_ribbon;
    platform::StatusBar m_statusBar;
    platform::RibbonBar* m_ribbonBar = nullptr; // owned by the window
    platform::StatusBarWidget* m_statusBarWidget = nullptr; // owned by the window
    std::unique_ptr<CLetterHost> m_letterHost;
    std::unique_ptr<CMonogramPane> m_monogramPane;
    CFolderPane m_foldersPane;
    std::unique_ptr<CDesignListPane> m_designListPane;
    std::unique_ptr<CHemlarkView> m_editView;
    std::unique_ptr<CEmbSelectView> m_selectView;
    std::vector<int> m_stateListeners;
    HANDLE m_volumeNotification = 0;
    UINT m_look = DEFAULT_APPLICATION_LOOK;
    UINT m_officeStyle = DEFAULT_APPLICATION_LOOK;
    bool m_dataManager = false;
    bool m_selectScreen = false;
    int m_progress = -1;
    bool m_busyShown = false;
    bool m_designListShown = true;
    bool m_sewingOrderMode = false;
    bool m_fitMode = false;
    bool m_created = false;
    bool m_closing = false;
    int m_chainKind = 0;
    int m_chainHoop = 0;
    int m_chainIndex = 0;
    std::vector<std::unique_ptr<CEmbNode>> m_chainDesigns;
    std::vector<BYTE> m_chainPicture;
    std::int32_t m_chainPictureA = 0;
    std::int32_t m_chainPictureB = 0;
    bool m_chainWaiting = false; // a design went out and its answer has not come
    std::deque<std::u16string> m_convertErrors;
    bool m_showingConvertErrors = false;
    std::vector<std::u16string> m_exchangeFiles;
    HWND m_monogramText = 0;
    int m_fontGalleryItem = 0;
    platform::PrintPreview* m_preview = nullptr; // the view's, shown in its place
    char16_t m_lastFolder[260] {};
    int m_lastStorage = -1;
    int m_lastReadyToSew = 1;
};
