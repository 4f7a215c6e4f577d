// The File Manager's answers to machines and flash drives that come and go. Notices that arrive
// while a command runs (a transfer dialog's loop delivers them) wait until it is done: a
// reconnect would close the handle the transfer's worker uses, and a volume change would rebuild
// the lists a transfer walks.

#include "manage/DesignManageDlg.h"

#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"
#include "resource/FerrydeskStrings.h"
#include "system/DeviceInterface.h"
#include "system/DeviceNotifier.h"
#include "system/Message.h"
#include "system/Utf16.h"
#include "system/VolumeNotifier.h"

#include <algorithm>

namespace {

constexpr UINT IDS_UNSUPPORTED_MACHINE = 12502;

} // namespace

void CDesignManageDlg::Held(const std::function<void()>& action)
{
    ++m_holdDepth;
    action();
    --m_holdDepth;
    if (m_holdDepth > 0 || !m_heldNotice || isEnded())
        return;
    const bool device = m_heldDevice;
    const std::vector<platform::VolumeId> volumes = std::move(m_heldVolumes);
    m_heldNotice = false;
    m_heldDevice = false;
    m_heldVolumes.clear();
    HandleNotice(device, volumes);
}

void CDesignManageDlg::OnDeviceChange(const platform::Message& message)
{
    if (message.wParam != platform::DEVICE_ARRIVED && message.wParam != platform::DEVICE_REMOVED)
        return;
    if (isEnded())
        return;
    const bool device = message.payload.get<platform::DeviceNotice>() != nullptr;
    std::vector<platform::VolumeId> volumes;
    if (const auto* notice = message.payload.get<platform::VolumeNotice>())
        volumes = notice->volumes;
    if (m_holdDepth == 0) {
        HandleNotice(device, volumes);
        return;
    }
    m_heldNotice = true;
    m_heldDevice = m_heldDevice || device;
    m_heldVolumes.insert(m_heldVolumes.end(), volumes.begin(), volumes.end());
}

void CDesignManageDlg::HandleNotice(bool device, const std::vector<platform::VolumeId>& volumes)
{
    Held([&] {
        if (device)
            Reconnect();
        OnVolumeChange(volumes);
        // Nothing left to show on the right side.
        if (m_machineList.model().rowCount() == 0 && m_machineList.GetFolderInfo().path.empty())
            end(platform::DIALOG_CANCEL);
    });
}

void CDesignManageDlg::Reconnect()
{
    const tagMachineLinkExports* library = m_usesMachineLink ? Exports() : nullptr;
    if (!library || !library->GetConnectedDevice || !library->GetMachineType)
        return;
    if (m_device) {
        // The handle was opened for the expected machine id, so a machine that names another
        // id is still the one opened.
        const int type = library->GetMachineType(m_device, nullptr);
        if (type == COMM_OK || type == COMM_UNSUPPORTED_MACHINE)
            return;
        const HANDLE gone = m_device;
        SetDevice(0);
        platform::closeDevice(gone);
    }
    BYTE info[MACHINE_DEVICE_INFO_SIZE] = {};
    int state = MACHINE_SCAN_NONE;
    const HANDLE device = library->GetConnectedDevice(info, MACHINE_LOCK_INFINITE, &state, m_machineId);
    if (state == MACHINE_SCAN_OTHER) {
        platform::MessageBoxRequest request;
        request.owner = handle();
        request.stringId = IDS_UNSUPPORTED_MACHINE;
        request.text = platform::loadString(IDS_UNSUPPORTED_MACHINE);
        request.caption = platform::loadString(IDS_CAPTION_CONFIRM);
        request.icon = platform::MessageIcon::Information;
        platform::showMessageBox(request);
    }
    SetDevice(device == INVALID_HANDLE_VALUE ? 0 : device);
}

void CDesignManageDlg::OnVolumeChange(const std::vector<platform::VolumeId>& volumes)
{
    CMacUsbListCtrl& right = m_machineList;
    if (right.GetFolderInfo().level == 0) {
        right.ShowLocations();
    } else if (!right.IsOnDisk() && !m_device) {
        right.ShowLocations();
        UpdateControls();
    }
    const std::vector<platform::Volume> drives = right.Drives();
    // A notice that names a ready flash drive tells of its arrival.
    const bool arrived = std::any_of(drives.begin(), drives.end(), [&volumes](const platform::Volume& drive) {
        return std::find(volumes.begin(), volumes.end(), drive.id) != volumes.end();
    });
    if (arrived || !right.IsOnDisk()) {
        right.Refresh();
    } else if (platform::volumeOfPath(drives, platform::utf16ToUtf8(right.GetFolderInfo().path))) {
        right.Refresh();
    } else {
        right.ShowLocations();
        UpdateControls();
    }
    if (m_pcList.GetFolderInfo().locationKind == PC_LOCATION_COMPUTER)
        m_pcList.ShowComputer();
}
