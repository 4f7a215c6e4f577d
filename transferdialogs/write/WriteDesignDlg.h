#pragma once
// "Write a Design": writes one design or user stitch pattern that the caller holds in memory
// into a memory of the machine (a transfer, optionally opened ready to sew) or into a folder
// of a flash drive. The user picks the place in the machine and flash-drive list, may rename
// the file, manages folders and files there and presses ">>". Without being shown, the same
// object writes to and erases from the machine's temporary folder.

#include "desktop/DialogWindow.h"
#include "lists/MacUsbListCtrl.h"
#include "system/CurrentDirectory.h"
#include "system/Message.h"
#include "system/Volume.h"
#include "system/types.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace platform {
class ComboBox;
}

constexpr UINT IDD_WRITE_DESIGN = 3003;
constexpr UINT IDC_WRITE_NAME = 3000;
constexpr UINT IDC_WRITE_SEND = 3119;
constexpr UINT IDC_WRITE_OPEN = 3120;
constexpr UINT IDC_WRITE_UP = 3121;
constexpr UINT IDC_WRITE_STYLE = 3122;
constexpr UINT IDC_WRITE_LIST = 3123;
constexpr UINT IDC_WRITE_LOCATION = 3124;
constexpr UINT IDC_WRITE_MAKE_FOLDER = 3125;
constexpr UINT IDC_WRITE_RENAME = 3126;
constexpr UINT IDC_WRITE_MODE_ICON = 3128;
constexpr UINT IDC_WRITE_READY_TO_SEW = 3129;

// The dialog's kinds, as the list modes.
constexpr int WRITE_KIND_DESIGN = 0;
constexpr int WRITE_KIND_STITCH_PATTERN = 1;
constexpr int WRITE_KIND_OTHER = 2;

// The machine's temporary folder and the design the quick exports write there.
constexpr char16_t TEMPORARY_FOLDER[] = u"\\EMB\\(TempSave)";
constexpr char16_t TEMPORARY_DESIGN[] = u"kanihozon.svd";

// The list with its notices passed to the dialog.
class CWriteDesignList : public CMacUsbListCtrl {
public:
    using CMacUsbListCtrl::CMacUsbListCtrl;

    std::function<void(const platform::ListHit&)> onClick;
    std::function<void(const platform::ListHit&)> onDoubleClick;
    std::function<void(const platform::ListHit&, POINT)> onRightClick;
    std::function<bool(UINT key)> onKey;

protected:
    void onClicked(const platform::ListHit& hit) override;
    void onDoubleClicked(const platform::ListHit& hit) override;
    void onRightClicked(const platform::ListHit& hit, POINT point) override;
    bool onKeyDown(UINT key) override;
};

class CWriteDesignDlg : public platform::DialogWindow {
public:
    // The device is the dialog's: it is closed when the dialog goes. folder, storageInOut and
    // readyToSewInOut may be null.
    CWriteDesignDlg(HANDLE device, const void* data, DWORD size, const char16_t* fileName, int kind, BOOL machineFlag,
        BOOL offerReadyToSew, BYTE machineId, const char16_t* folder, int* storageInOut, int* readyToSewInOut,
        platform::Window* parent, int mode);
    ~CWriteDesignDlg() override;

    // 1 when a write succeeded, 2 when the user closed the dialog or it did not start.
    int DoModal() { return runModal(); }
    // The folder written to (after 1), else the remembered folder that stayed.
    const std::u16string& GetFolder() const { return m_folder; }
    const std::u16string& GetName() const { return m_name; }

    // The temporary design written to the machine's temporary folder and opened ready to
    // sew; 1 written, -1 failed.
    int AutoSend(HWND parent);
    // The temporary design erased from the machine's temporary folder; 1 erased, -1 failed
    // or nothing to erase.
    int EasyDelete(HWND parent);

    CWriteDesignList& List() const { return *m_list; }
    platform::ComboBox& Combo() const { return *m_combo; }
    HANDLE GetDevice() const { return m_device; }
    // The result the dialog ended with; 0 while it runs.
    int GetEndResult() const { return m_endResult; }

protected:
    bool onInitDialog() override;
    void onDestroy() override;

    // ---- Commands, as the buttons and menus run them ----
    void OnWrite();
    void OnRename();
    void OnOpen();
    void OnUp();
    void OnStyle();
    void OnMakeFolder();
    void OnLocationSelected();
    void OnDelete();
    void OnMenuRename();
    void OnDeviceChange(const platform::Message& message);

private:
    // While a command runs, transfers may be running in nested dialogs: device and volume
    // notices wait for its end.
    class CommandScope;
    // What waits, merged: a device-interface notice and the volumes that arrived or went.
    struct tagHeldNotices {
        bool deviceInterface = false;
        bool volumes = false;
        std::vector<platform::VolumeId> arrived;
    };

    void BuildControls();
    void Command(const std::function<void()>& command);
    void EndDialog(int result);
    bool KeepRememberedFolder();
    void UpdateButtons();
    void ShowHint();
    int ShowBox(UINT stringId, std::u16string text, UINT captionId, platform::MessageIcon icon,
        platform::MessageButtons buttons = platform::MessageButtons::Ok, HWND owner = 0);
    int WriteToMachine();
    int WriteToDrive(const std::u16string& name);
    void OnListClick(const platform::ListHit& hit);
    void OnListRightClick(const platform::ListHit& hit, POINT point);
    void FetchThumbnail(int row);
    void Reconnect();
    void HandleNotices(const tagHeldNotices& notices);
    bool ShowsDrive(platform::VolumeId* volume) const;
    void CollectDrives();
    // The temporary folder's ready check for the quick exports: false (after its box) when
    // the machine is not there or not ready.
    bool ReadyForQuickExport(HWND parent);

    HANDLE m_device = 0;
    std::span<const BYTE> m_data;
    int m_kind = WRITE_KIND_DESIGN;
    bool m_machineFlag = false;
    bool m_offerReadyToSew = false;
    int m_readyToSew = 0;
    int m_mode = 0;
    int* m_storageInOut = nullptr;
    int* m_readyToSewInOut = nullptr;
    std::u16string m_folder;
    std::u16string m_name;
    BYTE m_machineId = 0;
    int m_rememberedItem = -1;
    HDEVNOTIFY m_notification = 0;
    HANDLE m_volumeNotification = 0;
    std::vector<platform::VolumeId> m_removableDrives;
    std::optional<platform::CurrentDirectoryScope> m_savedDirectory;
    bool m_reportStyle = false;
    int m_endResult = 0;
    int m_commandDepth = 0;
    std::optional<tagHeldNotices> m_held;

    std::unique_ptr<CWriteDesignList> m_list;
    std::unique_ptr<platform::ComboBox> m_combo;
    QLabel* m_nameLabel = nullptr; // owned by the window's widget, as are the others
    QLabel* m_modeIcon = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_style = nullptr;
    QPushButton* m_makeFolder = nullptr;
    QCheckBox* m_readyCheck = nullptr;
};
