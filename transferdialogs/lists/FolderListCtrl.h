#pragma once
// What the PC list and the machine and flash-drive list share: where the list stands, the
// file filter of the list mode, a check mark per file kept in its image index (even unchecked,
// the next odd checked), two image lists with an image pair per listed file, and the disk
// operations on a folder of the PC.

#include "desktop/ImageList.h"
#include "desktop/MessageBoxes.h"
#include "lists/FileNameRules.h"
#include "lists/FolderInfo.h"
#include "lists/SortListCtrl.h"
#include "system/SurfaceMapping.h"

#include <memory>
#include <string>
#include <vector>

class CEmbData;
class CStxFile;

namespace platform {
class ComboBox;
}

constexpr int FOLDER_FILTER_ALL = 0;
constexpr int FOLDER_FILTER_FILES = 1;
constexpr int FOLDER_FILTER_FOLDERS = 2;

// Image indices below this are the fixed cells; file pairs follow.
constexpr int FIRST_FILE_IMAGE = 16;
constexpr int FIRST_TYPE_ICON_IMAGE = 11;

class CFolderListCtrl : public CSortListCtrl {
public:
    static constexpr int SMALL_IMAGE_SIZE = 16;
    static constexpr int LARGE_IMAGE_SIZE = 48;
    static constexpr int THUMBNAIL_ZOOM = 40;
    // The design's square is drawn at most this wide; the zoom shrinks alike.
    static constexpr int THUMBNAIL_MAX_SIDE = 1024;
    static constexpr COLORREF LIGHT_DESIGN_BACKGROUND = RGB(136, 155, 155);
    static constexpr POINT CHECK_BOX_AT {32, 32};
    static constexpr POINT STX_ORIGIN {20, 6};
    static constexpr int STX_HEIGHT_PERCENT = 80;

    explicit CFolderListCtrl(platform::Window* parent = nullptr,
        platform::Resolution screen = {platform::SCREEN_DPI, platform::SCREEN_DPI});
    ~CFolderListCtrl() override;

    // After a fill from a folder: the derived lists update their combo and counters.
    virtual void Refresh();

    tagFolderInfo GetFolderInfo() const { return m_folderInfo; }
    int GetSelectedItem() const { return model().firstSelected(); }
    // -1 without a selection; 1 when the first selected item is a file or type icon, else 0.
    int IsFileSelected() const;
    void ToggleCheck();
    void CheckAll();
    void UncheckAll();
    int GetCheckedCount() const { return m_checkedCount; }
    // The checked items in list order.
    std::vector<int> GetCheckedItems() const;
    // Unchecks one item; nothing for an item that is not checked.
    void UncheckItem(int row);
    int GetListMode() const { return m_listMode; }

    bool IsListedFile(std::u16string_view name) const { return ::IsListedFile(m_listMode, name); }
    static std::u16string GetExtension(std::u16string_view name) { return ::GetExtension(name); }
    static std::u16string GetSideFileName(std::u16string_view name) { return ::GetSideFileName(name); }
    static UINT ValidateName(std::u16string_view name) { return ::ValidateName(name); }
    static bool HasValidChars(std::u16string_view name) { return ::HasValidChars(name); }
    static bool IsNotReservedName(std::u16string_view name) { return ::IsNotReservedName(name); }

    // Fills the list from a PC folder, which becomes the current folder; the index after the
    // last inserted item, or -1 (the list unchanged) when the folder cannot be entered.
    int FillFromFolder(const std::u16string& path, int levelDelta, int firstIndex, int filter, bool withCheckBoxes);
    // One file's image pair in each list; the even index, or -1 when the file cannot be read.
    int AddDesignThumbnail(const std::u16string& path, bool withCheckBoxes);
    int AddStxThumbnail(const std::u16string& path, bool withCheckBoxes);
    // The list mode's type icon for the name, added to the small list.
    void AddTypeIcon(std::u16string_view name);

    // Finishes a label edit on a PC folder with the editor's text: true when the entry was
    // renamed (with its side file) and the item shows the new name.
    bool RenameOnDisk(int item, const std::u16string& editText);
    // Deletes the checked files of the folder after asking; false when nothing was checked or
    // the answer was No.
    bool DeleteCheckedOnDisk();
    // A new folder "New Folder" (" (n)" when taken) with its label edit open.
    void MakeFolderOnDisk();
    // The system's text for the last error under "Error"; always false.
    bool ShowLastError();
    // The mount folder of the volume that holds the path; empty when none does.
    static std::u16string GetDrive(const std::u16string& path);
    // The list shows a folder of the PC or of a flash drive.
    bool IsOnDisk() const;

    const platform::ImageList* GetSmallImages() const { return m_smallImages.get(); }
    const platform::ImageList* GetLargeImages() const { return m_largeImages.get(); }
    const platform::ImageList* GetLocationImages() const { return m_locationImages.get(); }

protected:
    // The small and large lists with their sixteen fixed cells, given to the list, when missing.
    void CreateImageLists();
    // The location combo's images (white transparent), when missing.
    void CreateLocationImages();
    // Images a fill keeps: the fixed cells and any fixed pairs a derived list adds after them.
    void SetFixedImageCount(int count) { m_fixedImages = count; }
    // The system's text for the error under "Error" with the information icon.
    void ShowError(int error);
    // A box owned by the list; the answer.
    int ShowBox(UINT stringId, std::u16string text, UINT captionId, platform::MessageIcon icon,
        platform::MessageButtons buttons = platform::MessageButtons::Ok);
    // Asks before deleting; true for Yes.
    bool ConfirmDelete();
    // The name rule's message under "Confirm", then the label edit again; always false.
    bool RefuseName(int item, UINT message);
    // Adds the unchecked and the checked large image, each with its box laid on when asked;
    // the first's index.
    int AddLargePair(const QImage& picture, bool uncheckedBox, bool checkedBox);
    // The framed 48 x 48 pictures of a design (null when it cannot be drawn) and of a pattern.
    QImage DesignPicture(const CEmbData& design) const;
    static QImage StxPicture(const CStxFile& pattern);
    // A one-pixel black frame on the outermost pixels of a square.
    static void DrawFrame(platform::Surface& dc, int side);

    int m_listMode = LIST_MODE_DESIGNS;
    int m_checkedCount = 0;
    tagFolderInfo m_folderInfo;
    std::unique_ptr<platform::ImageList> m_smallImages;
    std::unique_ptr<platform::ImageList> m_largeImages;
    std::unique_ptr<platform::ImageList> m_locationImages;
    std::u16string m_editedName; // the label when the edit began
    platform::ComboBox* m_locationCombo = nullptr; // not owned

private:
    // Adds the two small images of a file whose large images were made.
    void AddSmallPair(std::u16string_view name, bool withCheckBoxes);

    const platform::Resolution m_screen;
    int m_fixedImages = FIRST_FILE_IMAGE;
};
