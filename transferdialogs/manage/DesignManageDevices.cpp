// The File Manager's answers to machines and flash drives that come and go. Notices that arrive
// while a command runs (a transfer dialog's loop delivers them) wait until it is done: a
// reconnect would close the handle the transfer's worker uses, and a volume change would rebuild
// the lists a transfer walks.

#include "manage/DesignManageDlg.h"

#include "model/workers/UsbLibrary.h"
#include "system/DeviceNotifier.h"
#include "system/Message.h"
#include "system/Utf16.h"
#include "system/VolumeNotifier.h"
#include "transfer/MachineReconnect.h"

#include <algorithm>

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
    if (!library)
        return;
    const HANDLE device = ReconnectMachine(*library, m_device, m_machineId, handle());
    if (device != m_device)
        SetDevice(device);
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
