#pragma once
// Tavelnor's application object: the settings defaults, the interface language, the folders
// and data files, the machine type and the hoops it offers, the automatic choice of a hoop for a
// design, and the switch between the edit view and the design-select view.

#include "hoops/MachineHoopTable.h"
#include "system/types.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class DocumentApplication;
class DocumentTemplate;
class DocumentView;
class LanguageLibrary;
class RecentFileList;
class Settings;
class SingleInstance;
class Window;
}
class CMainFrame;

constexpr WORD LANGUAGE_ENGLISH = 1033;
constexpr WORD LANGUAGE_JAPANESE = 1041;
// The pane id of the shown view; the hidden one carries the next.
constexpr UINT FIRST_PANE_ID = 59648;
constexpr UINT SECOND_PANE_ID = 59649;

// A view of the view switch: the document view that commands reach and the window it shows.
struct tagSwitchView {
    platform::DocumentView* view = nullptr;
    platform::Window* window = nullptr;
};

// What the view switch asks of the main frame.
class CViewSwitchFrame {
public:
    virtual ~CViewSwitchFrame() = default;
    virtual void SetActiveSwitchView(platform::DocumentView* view) = 0;
    // Lays out the shown view over the view area.
    virtual void RecalcLayout() = 0;
    virtual bool IsRibbonSelectMode() const = 0;
    // The select-screen flag and the ribbon's select mode together.
    virtual void SetSelectScreen(bool select) = 0;
    virtual bool IsPrintPreview() const = 0;
    virtual void UpdateEditBoxes() = 0;
};

class CHemlarkDoc;

// A context menu registered by name: its title's string id and its commands.
struct tagContextMenu {
    UINT titleId;
    std::vector<UINT> commands;
};

// The name of the single-instance lock and of the first instance's pipe.
constexpr char SINGLE_INSTANCE_NAME[] = "QUELLSYNC_P2V_MUTEX";

class CHemlarkApp {
public:
    explicit CHemlarkApp(platform::Settings& settings);
    virtual ~CHemlarkApp();
    CHemlarkApp(const CHemlarkApp&) = delete;
    CHemlarkApp& operator=(const CHemlarkApp&) = delete;

    platform::Settings& GetSettings() const { return m_settings; }

    // Start-up: false ends the program with GetExitCode. The design file, when given, is an
    // absolute path.
    bool InitInstance(const std::optional<std::filesystem::path>& designFile);
    // Shut-down: the main frame and the document, the libraries, the pipe, the lock last.
    int ExitInstance();
    int GetExitCode() const { return m_exitCode; }

    // Null before start-up has made them and after shut-down.
    CMainFrame* GetMainFrame() const { return m_frame.get(); }
    CHemlarkDoc* GetDocument() const { return m_document.get(); }
    platform::DocumentApplication* GetDocumentApplication() const { return m_application.get(); }
    platform::RecentFileList* GetRecentFileList() const { return m_recent.get(); }

    // Binds the transfer dialogs when they are not bound yet and tells them the language; a
    // missing or incomplete library is reported and leaves the data manager off.
    void BindFerrydesk();

    void PreLoadState();
    const tagContextMenu* FindContextMenu(std::u16string_view name) const;
    void OnAppAbout();
    void OnHelp();

    // Settings defaults: "Language" and "MachineType" for a new key; false only when the key
    // cannot be created.
    bool InitRegistryDefaults();
    void CreateSettingsKey();
    // "DesignVersion" and "NotDownloadMsg" of both editions, read and written back.
    bool InitEditionSettings();
    std::u16string GetEditionSettingsKey() const;
    bool WriteRegistryDword(std::u16string_view subkey, std::u16string_view name, DWORD value);

    // Reads "Language"; for Japanese loads the language library from the library folder and
    // makes its texts current. Undone by FreeLanguage.
    void LoadLanguage();
    void FreeLanguage();
    WORD GetLanguage() const { return m_language; }
    bool IsJapaneseInterface() const;

    // Folders and files; empty when their base folder is not available.
    std::filesystem::path GetCommonFilesFolder() const;
    std::filesystem::path GetBuiltinDataFilePath() const;
    std::filesystem::path GetEditionFolder() const;
    void GetCategoryFolderNames(std::vector<std::u16string>& out) const;
    bool GetDataFilesFolder(std::filesystem::path& out) const;
    // The edition folders in Documents/"Tavelnor", hidden; the "Tavelnor" folder must exist.
    bool CreateEditionFolders() const;
    // Documents/"Tavelnor", created when missing; false when it is not a folder afterwards.
    bool CreateTavelnorFolder() const;
    // The help file beside the program, English or Japanese.
    std::filesystem::path GetHelpPath() const;

    // The view switch. The select view is the hidden second view of the frame.
    void AddSelectView(CViewSwitchFrame& frame, CHemlarkDoc& document, tagSwitchView editView, tagSwitchView selectView);
    platform::DocumentView* SwitchView(int index);
    void ShowDesignSelect();
    void ShowEditView();
    int GetShownView() const { return m_shownView; }

    // Reads "MachineType" (5 when missing or not a number) and refills the hoop table.
    void LoadMachineSettings();
    int GetMachineType() const { return m_machineType; }
    // The machine id of the machine link for the current machine type.
    std::uint8_t GetMachineDeviceId() const;
    const std::vector<machine_hoop_info>& GetHoopTable() const { return m_hoopTable; }
    // -1 until the first fill.
    std::int32_t GetHoopImageList() const { return m_hoopImageList; }
    int GetDefaultHoop() const { return m_defaultHoop; }

    // The hoop for a design whose edges lie these distances (0.1 mm) from the hoop centre: a
    // code of the table is kept as it is; any other goes through the automatic choice.
    int SelectHoopForExtents(int hoopCode, int left, int top, int right, int bottom) const;
    // "name : size" of the row with this code; empty when no row has it.
    std::u16string GetHoopCaption(int hoopCode) const;

private:
    const machine_hoop_info* FindRow(int hoopCode) const;
    const machine_hoop_info* FindAutoRow(std::uint32_t order) const;

    void RegisterCommands();
    bool CreateMainFrame(const std::optional<std::filesystem::path>& designFile);
    bool CloseRequested();

    platform::Settings& m_settings;
    int m_exitCode = 0;
    std::unique_ptr<platform::SingleInstance> m_instance;
    std::unique_ptr<platform::RecentFileList> m_recent;
    std::unique_ptr<CHemlarkDoc> m_document;
    std::unique_ptr<platform::DocumentTemplate> m_template;
    std::unique_ptr<platform::DocumentApplication> m_application;
    std::unique_ptr<CMainFrame> m_frame;
    std::vector<std::pair<std::u16string, tagContextMenu>> m_contextMenus;
    WORD m_language = LANGUAGE_ENGLISH;
    std::unique_ptr<platform::LanguageLibrary> m_languageLibrary;
    CViewSwitchFrame* m_switchFrame = nullptr;
    CHemlarkDoc* m_switchDocument = nullptr;
    tagSwitchView m_views[2];
    int m_shownView = 0;
    std::vector<machine_hoop_info> m_hoopTable;
    int m_machineType = MACHINE_TYPE_R5XAU;
    std::int32_t m_hoopImageList = -1;
    int m_defaultHoop = -1;
};
