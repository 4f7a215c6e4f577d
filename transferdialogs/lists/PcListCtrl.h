#pragma once
// The File Manager's left-hand list: the user's own folders. Three places at the top level
// (Desktop, Documents and the Computer with its drives, the system's volumes), the folders
// below them, and a location combo that shows the chain of the current folder.

#include "lists/FolderListCtrl.h"
#include "resource/FerrydeskPictures.h"
#include "system/Volume.h"

#include <optional>
#include <string>

class CPcListCtrl : public CFolderListCtrl {
public:
    static constexpr int NAME_COLUMN_WIDTH = 239;

    using CFolderListCtrl::CFolderListCtrl;

    void Init(platform::ComboBox* combo, int listMode);
    void ShowTopLevel();
    void ShowDesktop();
    void ShowDocuments();
    // The drive list: every volume, ready or not, by its kind's image.
    void ShowComputer();
    // Rebuilds the location combo for the current folder.
    void Refresh() override;
    BOOL OpenSelected();
    BOOL GoUp();
    // The combo's selection changed.
    BOOL OnLocationSelected();

    int GetDriveImage() const { return m_driveImage; }
    // The list image of a volume's kind.
    static int DriveImage(platform::VolumeKind kind);

protected:
    bool onBeginLabelEdit(int row) override;
    void onEndLabelEdit(int row, const std::optional<std::u16string>& text) override;

private:
    // Fills from a place's folder at level 1.
    void ShowPlace(const std::u16string& path, int kind);
    bool OpenDrive(int row);
    // The combo entries of the folders from base down to the current one, from indent; the
    // index of the last, or -1 when there is none.
    int AddChain(const std::u16string& base, int indent);

    int m_driveImage = LIST_IMAGE_FIXED_DISK;
    std::u16string m_driveRoot; // the mount folder of the drive whose folders are shown
    std::u16string m_driveName;
};
