#pragma once
// The far side of a transfer: the machine's memories and their folders, and the flash drives
// of the PC (volumes) with their folders, driven together with a location combo. Machine
// folders are read through the transfer dialog; machine paths begin with "\" and join with "\",
// drive paths are absolute PC paths.

#include "lists/FolderListCtrl.h"
#include "model/machine/MachineFolderList.h"
#include "system/Volume.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class ComboBox;
}

// Where an entry of the location level or of the combo leads.
enum class MacUsbPlace { Machine, Memory, NotConnected, MemoryFolder, Pc, Drive, DriveFolder };

class CMacUsbListCtrl : public CFolderListCtrl {
public:
    static constexpr int NAME_COLUMN_WIDTH = 239;
    static constexpr int GROUP_MACHINE = 0;
    static constexpr int GROUP_PC = 1;
    // Images 16 to 25: the type pairs of svd, svd+, svp, stx and ord+ files.
    static constexpr int FIXED_IMAGES = 26;

    using CFolderListCtrl::CFolderListCtrl;

    void Init(HANDLE device, platform::ComboBox* combo, int listMode, bool machineSide, bool checkBoxes,
        int transferMode);
    void ShowLocations();
    // Rebuilds the location combo for the current folder.
    void Refresh() override;
    void OpenSelected();
    bool GoUp();
    // The combo's selection changed.
    bool OnLocationSelected();
    // Lists a machine folder through the transfer dialog; false when nothing was listed.
    bool ListMachineFolder(WORD storage, const std::u16string& path, int level);
    // Lists a flash-drive folder; the number of items, or -1 when it cannot be entered.
    int ListDiskFolder(const std::u16string& path, int level, bool checkBoxes);
    // Fills the list from a parsed listing; false without a combo, at a negative level or for
    // an empty path.
    bool FillFromMachineList(const std::vector<tagMachineListItem>& entries);

    // A new folder "New Folder" (" (n)" when taken) in the machine folder.
    void MakeFolder();
    // Erases the checked files after asking; false when the answer was No or the erase failed.
    bool DeleteChecked();
    // Erases the selected files with their side files; the caller asks first.
    void DeleteSelectedFiles();
    void DeleteSelectedFolder();

    // Image pairs from data received from the machine: the first index, or the second when
    // checked; -1 when they cannot be made. fileKind 1 svd, 2 svd+, 3 svp.
    int AddDataThumbnail(const CEmbData* design, bool checked, int fileKind);
    int AddStxDataThumbnail(const void* data, UINT size, bool checked);
    // One framed picture in the large list only.
    int AddStxDataImage(const void* data, UINT size);

    // The image of a file by its extension without regard to case: the unchecked image of its
    // type pair, or with pair false its type cell; -1 for any other name.
    static int GetFileImage(std::u16string_view name, bool pair);
    bool IsTopFolder(std::u16string_view path) const;
    std::u16string GetMachineRoot() const;
    std::u16string GetDriveSubFolder() const;
    // The texts of the machine's location rows.
    static bool IsLocationName(std::u16string_view text);

    WORD GetStorage() const { return m_storage; }
    // The flash drives of the PC: the ready removable volumes.
    std::vector<platform::Volume> Drives() const;
    // A storage that a failed listing leaves behind is set back with this.
    void SetStorage(WORD storage) { m_storage = storage; }
    // The machine that the list's operations address from now on; 0 for none.
    void SetDevice(HANDLE device) { m_device = m_machineSide ? device : 0; }
    HANDLE GetDevice() const { return m_device; }

protected:
    bool onBeginLabelEdit(int row) override;
    void onEndLabelEdit(int row, const std::optional<std::u16string>& text) override;

private:
    struct tagPlace {
        MacUsbPlace kind = MacUsbPlace::Machine;
        WORD storage = 0;
        platform::VolumeId volume = 0;
    };

    void CreateTypeImages();
    int AddComboEntry(const std::u16string& text, int image, int indent, tagPlace place);
    void AddMachineRows(bool withFolders);
    // The combo entries (and, unless comboOnly, the items from firstItem) of the ready
    // removable volumes; the combo index of the current position.
    int AddPcDrives(bool comboOnly, int firstItem);
    std::optional<platform::Volume> FindDrive(platform::VolumeId id) const;
    bool OpenMemory(WORD storage);
    // Opens a drive's root folder, made with its sub-folder when missing, at the level.
    bool OpenDrive(platform::VolumeId volume, int level);
    std::u16string GetMachineRoot(WORD storage) const;
    // Erases the names through the transfer dialog and removes the rows whose names did not
    // fail; false when the erase failed.
    bool EraseRows(const std::vector<int>& rows, bool withSideFiles);
    void RenameOnMachine(int row, const std::u16string& text);

    HANDLE m_device = 0;
    WORD m_storage = 0;
    bool m_machineSide = true;
    bool m_checkBoxes = true;
    int m_transferMode = 0;
    std::vector<tagPlace> m_comboPlaces; // beside the combo's entries
    int m_pcEntry = -1;
};
