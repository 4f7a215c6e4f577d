#pragma once
// The File Manager: the PC's folders on the left, the machine's memories or a flash drive on
// the right, files checked on one side sent or received to the other, and the folders of both
// sides opened, renamed, deleted and made. It follows the machine's device notices and the PC's
// volumes, and holds those notices while a transfer dialog or a transfer runs.

#include "desktop/ComboBox.h"
#include "desktop/DialogWindow.h"
#include "lists/MacUsbListCtrl.h"
#include "lists/PcListCtrl.h"
#include "manage/ManageList.h"
#include "manage/ManageTransfers.h"
#include "system/CurrentDirectory.h"
#include "system/Volume.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
struct tagMachineLinkExports;

namespace platform {
struct Message;
}

class CDesignManageDlg : public platform::DialogWindow {
public:
    static constexpr UINT IDD = 2005;
    static constexpr UINT IDC_PC_LIST = 3103;
    static constexpr UINT IDC_MACHINE_LIST = 3104;
    static constexpr UINT IDC_SEND = 3105;
    static constexpr UINT IDC_RECEIVE = 3106;
    static constexpr UINT IDC_MACHINE_DELETE = 3107;
    static constexpr UINT IDC_PC_LOCATION = 3108;
    static constexpr UINT IDC_MACHINE_LOCATION = 3109;
    static constexpr UINT IDC_PC_STYLE = 3110;
    static constexpr UINT IDC_MACHINE_STYLE = 3111;
    static constexpr UINT IDC_MACHINE_UP = 3112;
    static constexpr UINT IDC_PC_CHECK_PICTURE = 3113;
    static constexpr UINT IDC_PC_UP = 3114;
    static constexpr UINT IDC_MACHINE_OPEN = 3115;
    static constexpr UINT IDC_PC_OPEN = 3116;
    static constexpr UINT IDC_MACHINE_CHECK_PICTURE = 3117;
    static constexpr UINT IDC_MACHINE_COUNTER = 3118;
    static constexpr UINT IDC_CONNECTION = 3128;
    static constexpr UINT IDC_PC_COUNTER = 3130;
    static constexpr UINT IDC_PC_DELETE = 3131;
    static constexpr UINT IDC_PC_MAKE_FOLDER = 3132;
    static constexpr UINT IDC_MACHINE_MAKE_FOLDER = 3133;
    static constexpr UINT IDC_BUTTON1 = 2000;
    // The size of the template in pixels (471 x 228 dialog units of an 8-point font).
    static constexpr int WIDTH = 707;
    static constexpr int HEIGHT = 371;

    // The device becomes the dialog's: it may be replaced on a reconnect and is closed with the
    // dialog.
    CDesignManageDlg(HANDLE device, int listMode, bool usesMachineLink, platform::Window* parent, int transferMode,
        bool nameMode, BYTE machineId);
    ~CDesignManageDlg() override;

    int DoModal() { return runModal(); }

    void UpdateControls();
    // The buttons and the location changes by their control ids, the menu items by their ids.
    void OnCommand(UINT id);
    void OnPcClick();
    void OnMachineClick();
    void OnPcMenu(POINT screen);
    void OnMachineMenu(POINT screen);
    // A device-interface notice: the machine that is there, opened again when it is gone.
    void Reconnect();
    // The lists after volumes came or went; ids are the notice's volumes.
    void OnVolumeChange(const std::vector<platform::VolumeId>& ids);
    void OnDeviceChange(const platform::Message& message);
    // Runs the action with device and volume notices held; those that arrived meanwhile are
    // handled once when the outermost action is done.
    void Held(const std::function<void()>& action);

    CPcListCtrl& PcList() { return m_pcList; }
    CMacUsbListCtrl& MachineList() { return m_machineList; }
    platform::ComboBox& PcLocation() { return m_pcCombo; }
    platform::ComboBox& MachineLocation() { return m_machineCombo; }
    // The dialog's button by its control id (1, 2 and the image buttons); null for another id.
    QPushButton* Button(UINT id) const;
    QLabel* Static(UINT id) const;
    HANDLE GetDevice() const { return m_device; }
    bool IsDetailsView(bool machineSide) const { return machineSide ? m_machineView : m_pcView; }
    // The exports to call instead of the process's bound library (tests).
    void SetExports(const tagMachineLinkExports* exports);

protected:
    bool onInitDialog() override;

private:
    const tagMachineLinkExports* Exports() const;
    void CreateControls();
    QPushButton* AddButton(UINT id, UINT text, int x, int y, int width, int height);
    QLabel* AddStatic(UINT id, int x, int y, int width, int height);
    void LoadButtonIcons();
    void SetDevice(HANDLE device);
    void ToggleStyle(bool machineSide);
    void OnSend();
    void OnReceive();
    void OnMachineOpen();
    void OnMachineDelete();
    void OnMachineMakeFolder();
    void OnButton1();
    void DeletePcSelected();
    void DeleteMachineSelected();
    // Fetches a machine file to draw its thumbnail; false when nothing arrived.
    bool FetchThumbnail(int row);
    void HandleNotice(bool device, const std::vector<platform::VolumeId>& ids);

    HANDLE m_device = 0;
    int m_menuItem = -1;
    const int m_listMode;
    const bool m_usesMachineLink;
    const int m_transferMode;
    const bool m_nameMode;
    const BYTE m_machineId;
    bool m_machineView = false;
    bool m_pcView = false;
    CManageList<CPcListCtrl> m_pcList;
    platform::ComboBox m_pcCombo;
    CManageList<CMacUsbListCtrl> m_machineList;
    platform::ComboBox m_machineCombo;
    CManageTransfers m_transfers;
    std::map<UINT, QPushButton*> m_buttons; // owned by the dialog's widget
    std::map<UINT, QLabel*> m_statics;
    QLabel* m_pcPicture = nullptr;
    std::optional<platform::CurrentDirectoryScope> m_startDirectory;
    HANDLE m_deviceNotification = 0;
    HANDLE m_volumeNotification = 0;
    const tagMachineLinkExports* m_exports = nullptr;
    // Notices held while an action runs.
    int m_holdDepth = 0;
    bool m_heldNotice = false;
    bool m_heldDevice = false;
    std::vector<platform::VolumeId> m_heldVolumes;
};
