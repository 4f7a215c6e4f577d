/*
 * Shows a machine's memories and the removable drives of the PC as one list with a location combo,
 * and opens, renames, makes and deletes entries on the machine. Init must run first: it builds the
 * images and groups and ends in ShowLocations, the level 0 from which a memory or drive is opened.
 * OpenSelected, OnLocationSelected and GoUp all work out a path and a level and pass them to
 * ListMachineFolder, which asks the machine through a modal dialog, or to ListDiskFolder, which
 * reads a mounted drive. m_folderInfo and m_storage hold where the list stands, with m_storage at
 * 0 once a disk folder is listed. The combo and m_comboPlaces are cleared and filled together, so
 * one index serves both.
 */
#include "lists/MacUsbListCtrl.h"

#include "desktop/ComboBox.h"
#include "desktop/ImageSurface.h"
#include "desktop/Strings.h"
#include "desktop/WaitCursor.h"
#include "model/machine/MachineLink.h"
#include "model/stitch/EmbData.h"
#include "model/workers/CommunicationThread.h"
#include "model/workers/UsbLibrary.h"
#include "resource/FerrydeskPictures.h"
#include "resource/FerrydeskStrings.h"
#include "stx/StxFile.h"
#include "system/CodePage.h"
#include "system/FolderEntries.h"
#include "system/Utf16.h"
#include "system/VolumeProvider.h"
#include "transfer/CommError.h"
#include "transfer/TransferDialog.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

constexpr UINT IDS_NAME_COLUMN = 13010;
constexpr UINT IDS_MACHINE = 13023;
constexpr UINT IDS_BUILT_IN = 13024;
constexpr UINT IDS_USB_FLASH_DRIVE = 13025;
constexpr UINT IDS_NOT_CONNECTED = 13027;
constexpr char16_t PC_GROUP_HEADER[] = u"PC";
constexpr char16_t PC_ENTRY[] = u"PC";
constexpr int COMBO_IMAGE_PC = 1;
constexpr int DRIVE_FOLDER_LIMIT = 5; // folders are listed above this depth only
// Takes the place of DRIVE_FOLDER_LIMIT for stitch patterns in the built-in memory: folders still
// show at level 3, but at level 4 the list holds files alone.
constexpr int STX_BUILT_IN_FOLDER_LIMIT = 4;
constexpr char16_t MACHINE_SEPARATOR = u'\\';
constexpr char16_t PC_SEPARATOR = u'/';

// A storage of 0 marks a row that is no memory, and the code picks the place kind by it. Indent 1
// marks the rows that also become list items in ShowLocations.
struct tagLocationRow {
    UINT text;
    int image; // list image
    int comboImage;
    int indent;
    WORD storage;
};

// The order matters: entry 0 is selected for the machine as a whole, and Refresh uses m_storage
// itself as the combo index of a memory, so each memory has to stand at the index equal to its
// storage value.
constexpr tagLocationRow MACHINE_LOCATIONS[] = {
    {IDS_MACHINE, LIST_IMAGE_MACHINE, LIST_IMAGE_MACHINE, 0, 0},
    {IDS_BUILT_IN, LIST_IMAGE_MACHINE, LIST_IMAGE_DOCUMENTS, 1, STORAGE_BUILT_IN},
    {IDS_USB_FLASH_DRIVE, LIST_IMAGE_MACHINE_USB, LIST_IMAGE_MACHINE_USB, 1, STORAGE_USB_DRIVE},
};

// Used in place of MACHINE_LOCATIONS when there is no device. These rows go to the combo alone,
// without list items, and on the machine side ListMachineFolder selects the second one by its
// index 1.
constexpr tagLocationRow MACHINE_LOCATIONS_OFFLINE[] = {
    {IDS_MACHINE, LIST_IMAGE_MACHINE, LIST_IMAGE_MACHINE, 0, 0},
    {IDS_NOT_CONNECTED, LIST_IMAGE_NOT_CONNECTED, LIST_IMAGE_NOT_CONNECTED, 1, 0},
};

// The position of a type in FILE_TYPES fixes its image pair, while the cell is its place in the
// picture strip, so the two numbers are not interchangeable.
struct tagFileType {
    std::u16string_view extension;
    int cell;
};

// In the order of their pairs from image 16.
constexpr tagFileType FILE_TYPES[] = {
    {u".svd", LIST_IMAGE_SVD},
    {u".svd+", LIST_IMAGE_SVD_PLUS},
    {u".svp", LIST_IMAGE_SVP},
    {u".stx", LIST_IMAGE_STX},
    {u".ord+", LIST_IMAGE_ORD_PLUS},
};

// What a location item leads to.
struct tagLocationItem final : platform::ListItemData {
    tagLocationItem(MacUsbPlace k, WORD s, platform::VolumeId v)
        : kind(k)
        , storage(s)
        , volume(v)
    {
    }
    // A Memory item uses the storage and leaves the volume 0; a Drive item does the reverse.
    MacUsbPlace kind;
    WORD storage;
    // The id is kept instead of the mount path because OpenDrive looks the drive up again: an item
    // whose drive has gone then opens nothing.
    platform::VolumeId volume;
};

fs::path HostPath(const std::u16string& path) { return fs::path(platform::utf16ToUtf8(path)); }

// Adds the separator only where the folder does not end with one, so "\" and "EMB" give "\EMB" and
// not "\\EMB", a form that IsTopFolder treats differently. An empty folder yields a path that
// starts at the root.
std::u16string Join(std::u16string folder, std::u16string_view name, char16_t separator)
{
    if (folder.empty() || folder.back() != separator)
        folder += separator;
    return folder.append(name);
}

// The path without its last part; the root when nothing is left ("\\EMB" gives "\").
std::u16string Parent(const std::u16string& path, char16_t separator)
{
    // For "\EMB\A" the last separator is at 4, which leaves "\EMB". The loop then drops further
    // separators in front of it, so a doubled one does not leave an empty last part. A path with
    // no separator also ends at the root.
    const auto last = path.rfind(separator);
    std::size_t end = last == std::u16string::npos ? 0 : last;
    while (end > 0 && path[end - 1] == separator)
        --end;
    return end == 0 ? std::u16string(1, separator) : path.substr(0, end);
}

// A path that cannot be read counts as no folder, as does a plain file of that name; OpenDrive
// then tries mkdir and reports its error.
bool IsFolder(const std::u16string& path)
{
    struct stat st {};
    return ::stat(HostPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// The mode fields are set before anything else because CreateTypeImages reads m_checkBoxes, and
// ShowLocations reads the device, the transfer mode and the groups' owner side.
void CMacUsbListCtrl::Init(HANDLE device, platform::ComboBox* combo, int listMode, bool machineSide, bool checkBoxes,
    int transferMode)
{
    m_locationCombo = combo;
    m_listMode = listMode;
    m_machineSide = machineSide;
    m_checkBoxes = checkBoxes;
    m_transferMode = transferMode;
    // Off the machine side the handle is dropped, so each later test of m_device also answers
    // whether the machine may be used at all.
    m_device = machineSide ? device : 0;
    insertColumn(0, platform::loadString(IDS_NAME_COLUMN), NAME_COLUMN_WIDTH);
    CreateLocationImages();
    if (m_locationCombo)
        m_locationCombo->setImages(m_locationImages.get());
    // Both groups must exist before ShowLocations assigns items to them.
    addGroup(GROUP_MACHINE, platform::loadString(IDS_MACHINE));
    addGroup(GROUP_PC, PC_GROUP_HEADER);
    CreateTypeImages();
    setIconSpacing(75, 85);
    ShowLocations();
}

// Gives each file type a ready image pair, since the contents of files on the machine are not read
// for a listing. The same number of images goes into the small and the large list in the same
// order, because an item has one image index for both. A second call does nothing.
void CMacUsbListCtrl::CreateTypeImages()
{
    if (m_smallImages)
        return;
    CreateImageLists();
    const QImage small = LoadFerrydeskBitmap(IDB_LIST_SMALL);
    const QImage large = LoadFerrydeskBitmap(IDB_LIST_LARGE);
    const int cell = m_largeImages->height();
    for (const tagFileType& type : FILE_TYPES) {
        // The strip holds cells of 16 pixels side by side, so cell 3 starts at x = 48. Without
        // check boxes both images of the pair are this icon and the pair looks the same checked or
        // not.
        const QImage icon = small.copy(type.cell * SMALL_IMAGE_SIZE, 0, SMALL_IMAGE_SIZE, SMALL_IMAGE_SIZE);
        m_smallImages->add(m_checkBoxes ? LoadFerrydeskBitmap(IDB_UNCHECKED) : icon);
        m_smallImages->add(m_checkBoxes ? LoadFerrydeskBitmap(IDB_CHECKED) : icon);
        platform::ImageSurface framed(large.copy(type.cell * cell, 0, cell, cell), {});
        DrawFrame(framed, cell);
        framed.endPainting();
        AddLargePair(framed.image(), m_checkBoxes, m_checkBoxes);
    }
    // Extends what a fill keeps from the sixteen fixed cells to the type pairs as well; otherwise
    // a fill from a drive would drop the pairs that machine files point to.
    SetFixedImageCount(FIXED_IMAGES);
}

// With pair set, the result is the even, unchecked index: ".stx" is entry 3, so 16 + 2 * 3 = 22,
// and 23 is its checked image. Without it the result is the type's fixed cell. An extension
// missing from the table gives -1.
int CMacUsbListCtrl::GetFileImage(std::u16string_view name, bool pair)
{
    const std::u16string extension = GetExtension(name);
    for (std::size_t i = 0; i < std::size(FILE_TYPES); ++i) {
        if (FILE_TYPES[i].extension == extension)
            return pair ? FIRST_FILE_IMAGE + 2 * int(i) : FILE_TYPES[i].cell;
    }
    return -1;
}

std::u16string CMacUsbListCtrl::GetMachineRoot() const { return GetMachineRoot(m_storage); }

// The storage matters in the stitch pattern mode alone. OpenDrive passes 0 and so gets the plain
// "\ORD" there, since a drive has no "(UserST)" root.
std::u16string CMacUsbListCtrl::GetMachineRoot(WORD storage) const
{
    if (m_listMode == LIST_MODE_DESIGNS)
        return u"\\EMB";
    if (m_listMode == LIST_MODE_STITCH_PATTERNS && storage == STORAGE_BUILT_IN)
        return u"\\ORD\\(UserST)";
    return u"\\ORD";
}

std::u16string CMacUsbListCtrl::GetDriveSubFolder() const
{
    return m_listMode == LIST_MODE_DESIGNS ? u"Embf" : u"Ordf";
}

// A top folder is forced to level 1 by ListMachineFolder, so that GoUp leads from it straight back
// to the locations. The answer depends on m_storage, which must already be that of the path.
bool CMacUsbListCtrl::IsTopFolder(std::u16string_view path) const
{
    // A memory opened from the location level ("\\EMB") keeps the level it was given.
    if (path.size() >= 2 && path[0] == MACHINE_SEPARATOR && path[1] == MACHINE_SEPARATOR)
        return false;
    std::u16string_view top = u"\\ORD";
    if (m_listMode == LIST_MODE_DESIGNS)
        top = m_storage == STORAGE_BUILT_IN ? u"\\EMB\\(TempSave)" : u"\\EMB";
    else if (m_listMode == LIST_MODE_STITCH_PATTERNS && m_storage == STORAGE_BUILT_IN)
        top = u"\\ORD\\(UserST)";
    return platform::equalsIgnoringAsciiCase(path, top);
}

// Compares with the loaded resource strings, exactly and with regard to case, so the result
// follows the language of the resources.
bool CMacUsbListCtrl::IsLocationName(std::u16string_view text)
{
    return std::any_of(std::begin(MACHINE_LOCATIONS), std::end(MACHINE_LOCATIONS),
        [text](const tagLocationRow& row) { return platform::loadString(row.text) == text; });
}

// The one place where combo entries are added, which keeps m_comboPlaces in step with the combo.
// Without a combo nothing is recorded and -1 comes back, so callers must not use the result as an
// index unchecked.
int CMacUsbListCtrl::AddComboEntry(const std::u16string& text, int image, int indent, tagPlace place)
{
    if (!m_locationCombo)
        return -1;
    m_comboPlaces.push_back(place);
    return m_locationCombo->add({text, image, indent});
}

// Fixed volumes and drives that are not ready are left out. Without a volume provider the result
// is empty.
std::vector<platform::Volume> CMacUsbListCtrl::Drives() const
{
    std::vector<platform::Volume> drives;
    const auto provider = platform::currentVolumeProvider();
    if (!provider)
        return drives;
    for (platform::Volume& volume : provider->volumes()) {
        if (volume.kind == platform::VolumeKind::Removable && provider->isReady(volume))
            drives.push_back(std::move(volume));
    }
    return drives;
}

// Reads the volumes afresh on each call, so a drive pulled out since the list was filled gives no
// result although its item may still be shown.
std::optional<platform::Volume> CMacUsbListCtrl::FindDrive(platform::VolumeId id) const
{
    for (platform::Volume& volume : Drives()) {
        if (volume.id == id)
            return std::move(volume);
    }
    return std::nullopt;
}

// Adds the PC entry and its drives to the combo, and to the list as well unless comboOnly is set,
// as in Refresh, where the list already shows a folder. The result is the combo index of the
// current drive or folder, or 0 when no drive matches.
int CMacUsbListCtrl::AddPcDrives(bool comboOnly, int firstItem)
{
    m_pcEntry = AddComboEntry(PC_ENTRY, COMBO_IMAGE_PC, 0, {MacUsbPlace::Pc});
    int current = 0;
    const std::u16string currentDrive = IsOnDisk() ? GetDrive(m_folderInfo.path) : std::u16string();
    for (const platform::Volume& volume : Drives()) {
        if (!comboOnly) {
            const int row = insertItem(firstItem++, volume.displayName, LIST_IMAGE_REMOVABLE,
                std::make_unique<tagLocationItem>(MacUsbPlace::Drive, WORD(0), volume.id));
            setItemGroup(row, GROUP_PC);
        }
        const int entry = AddComboEntry(volume.displayName, LIST_IMAGE_REMOVABLE, 1, {MacUsbPlace::Drive, 0, volume.id});
        const std::u16string mount = platform::utf8ToUtf16(volume.mountPath);
        if (currentDrive != mount)
            continue;
        current = entry;
        if (m_folderInfo.level <= 1)
            continue;
        // The indent doubles as the folder's level when OnLocationSelected reads it back. For
        // mount "/media/usb" and path "/media/usb/EMB/Embf", EMB gets indent 2 and Embf 3, the
        // levels they have when opened from the list; the last one added is the current entry.
        int indent = 2;
        for (const std::u16string& part : PathComponents(std::u16string_view(m_folderInfo.path).substr(mount.size()), PC_SEPARATOR))
            current = AddComboEntry(part, LIST_IMAGE_FOLDER, indent++, {MacUsbPlace::DriveFolder, 0, volume.id});
    }
    return current;
}

// Fills the machine's part of the combo, never the list. With folders asked for, the chain of the
// current path goes directly below its own memory, which OnLocationSelected relies on to rebuild
// the path.
void CMacUsbListCtrl::AddMachineRows(bool withFolders)
{
    if (!m_device) {
        for (const tagLocationRow& row : MACHINE_LOCATIONS_OFFLINE)
            AddComboEntry(platform::loadString(row.text), row.comboImage, row.indent,
                {row.indent == 0 ? MacUsbPlace::Machine : MacUsbPlace::NotConnected});
        return;
    }
    for (const tagLocationRow& row : MACHINE_LOCATIONS) {
        AddComboEntry(platform::loadString(row.text), row.comboImage, row.indent,
            {row.storage ? MacUsbPlace::Memory : MacUsbPlace::Machine, row.storage});
        const bool here = withFolders && row.storage != 0 && row.storage == m_storage && m_folderInfo.level > 1
            && !IsOnDisk() && !m_folderInfo.path.empty();
        if (!here)
            continue;
        int indent = 2;
        int last = -1;
        for (const std::u16string& part : PathComponents(m_folderInfo.path, MACHINE_SEPARATOR))
            last = AddComboEntry(part, LIST_IMAGE_FOLDER, indent++, {MacUsbPlace::MemoryFolder, row.storage});
        // This selection is the sign by which Refresh knows that the current place was found. A
        // result of 0 or more also proves that there is a combo.
        if (last >= 0)
            m_locationCombo->setCurrent(last);
    }
}

// Empties the list and returns to level 0. Transfer mode 0 shows the drives, 1 the machine's
// memories and 2 both; mode 1 without a device leaves list and combo empty with nothing selected.
void CMacUsbListCtrl::ShowLocations()
{
    m_storage = 0;
    setRedraw(false);
    // Must be read before the path and level are cleared below, for after that the list no longer
    // stands in a folder. It decides whether the PC entry is selected again.
    const bool wasOnDisk = IsOnDisk();
    // The checks come off while the rows still exist, so that the count of checked items does not
    // outlive them.
    UncheckAll();
    deleteAllRows();
    m_folderInfo.path.clear();
    m_folderInfo.level = 0;
    m_folderInfo.locationKind = 0;
    m_comboPlaces.clear();
    m_pcEntry = -1;
    if (m_locationCombo)
        m_locationCombo->clear();
    const bool machineModes = m_transferMode == 1 || m_transferMode == 2;
    int select = -1;
    if (machineModes && m_device) {
        for (const tagLocationRow& row : MACHINE_LOCATIONS) {
            AddComboEntry(platform::loadString(row.text), row.comboImage, row.indent,
                {row.storage ? MacUsbPlace::Memory : MacUsbPlace::Machine, row.storage});
            // The machine's own row is a heading in the combo and gets no list item.
            if (row.indent != 1)
                continue;
            const int item = insertItem(model().rowCount(), platform::loadString(row.text), row.image,
                std::make_unique<tagLocationItem>(MacUsbPlace::Memory, row.storage, 0));
            setItemGroup(item, GROUP_MACHINE);
        }
        if (m_transferMode == 2)
            AddPcDrives(false, model().rowCount());
        select = wasOnDisk && m_pcEntry >= 0 ? m_pcEntry : 0;
    } else if (m_transferMode == 2) {
        AddMachineRows(false);
        AddPcDrives(false, 0);
        // The offline machine rows add no items, so a row count above 0 means that a drive was
        // found. The PC entry is then selected, as it is after leaving a disk folder; otherwise
        // entry 0, the machine, is.
        select = (model().rowCount() > 0 || wasOnDisk) ? m_pcEntry : 0;
    } else if (m_transferMode == 0) {
        AddPcDrives(false, 0);
        select = m_pcEntry;
    }
    if (m_locationCombo)
        m_locationCombo->setCurrent(select);
    setGroupView(m_machineSide);
    setRedraw(true);
}

// Rebuilds the combo for the place in m_folderInfo and m_storage and leaves the rows alone. Both
// must be up to date before the call. It also serves to put the combo back after a failed move.
void CMacUsbListCtrl::Refresh()
{
    if (!m_locationCombo)
        return;
    m_locationCombo->clear();
    m_comboPlaces.clear();
    m_pcEntry = -1;
    if (m_machineSide)
        AddMachineRows(true);
    // Read before the drives are added: a selection here comes from AddMachineRows, which found
    // the current folder inside a memory, and must not be overwritten.
    const bool selected = m_locationCombo->model().current() >= 0;
    int drive = 0;
    if (m_transferMode != 1)
        drive = AddPcDrives(true, 0);
    if (selected)
        return;
    // On a drive the entry found by AddPcDrives is taken. An empty path means the location level,
    // with the machine or the PC selected; what remains is a memory's top folder, whose entry is
    // found by its storage value.
    if (IsOnDisk())
        m_locationCombo->setCurrent(drive);
    else if (m_folderInfo.path.empty())
        m_locationCombo->setCurrent(m_device ? 0 : m_pcEntry);
    else
        m_locationCombo->setCurrent(m_storage);
}

bool CMacUsbListCtrl::OpenMemory(WORD storage)
{
    // ListMachineFolder writes m_storage before it knows whether the listing works, so the old
    // value is kept here to be put back.
    const WORD previous = m_storage;
    // Stitch patterns start at level 1, so one step up leaves the memory. The other modes start at
    // 2 because one more folder lies above: going up from "\\EMB" lists "\" at level 1.
    const int level = m_listMode == LIST_MODE_STITCH_PATTERNS ? 1 : 2;
    // "\\EMB": the memory's root is sent with a second separator.
    std::u16string path(1, MACHINE_SEPARATOR);
    path += GetMachineRoot(storage);
    if (ListMachineFolder(storage, path, level))
        return true;
    m_storage = previous;
    Refresh();
    return false;
}

// Opens the root folder of the list mode on the drive and makes it when it is missing. The level
// is 2 when opened from the list and 1 from the combo. False means that the drive is gone, a
// folder could not be made or the listing failed.
bool CMacUsbListCtrl::OpenDrive(platform::VolumeId volume, int level)
{
    const auto drive = FindDrive(volume);
    if (!drive)
        return false;
    // When a later step fails, OnLocationSelected puts the old value back; at the location level,
    // where OpenSelected calls this, it is 0 already.
    m_storage = 0;
    const std::u16string mount = platform::utf8ToUtf16(drive->mountPath);
    // The root folder's name: one that exists, matched without regard to case (a vfat drive
    // may show it in any case), else the machine's own.
    std::u16string rootName = GetMachineRoot(0).substr(1);
    std::vector<platform::FolderEntry> entries;
    platform::listFolder(drive->mountPath, entries);
    // Taking over the spelling found on the drive avoids a second root beside it where case
    // matters: an existing "emb" is used and no "EMB" is made.
    for (const platform::FolderEntry& entry : entries) {
        if (entry.folder && platform::equalsIgnoringAsciiCase(entry.name, rootName))
            rootName = entry.name;
    }
    const std::u16string root = Join(mount, rootName, PC_SEPARATOR);
    const std::u16string subFolder = Join(root, GetDriveSubFolder(), PC_SEPARATOR);
    bool makeSubFolder = false;
    if (!IsFolder(root)) {
        if (::mkdir(HostPath(root).c_str(), 0777) != 0)
            return ShowLastError();
        makeSubFolder = true;
    } else {
        std::vector<platform::FolderEntry> inside;
        platform::listFolder(HostPath(root), inside);
        // Files do not count: a root that holds files but no folder still gets its subfolder. An
        // empty drive in the design mode ends up with EMB/Embf, in the other modes with ORD/Ordf.
        makeSubFolder = std::none_of(inside.begin(), inside.end(), [](const platform::FolderEntry& e) { return e.folder; });
    }
    if (makeSubFolder && ::mkdir(HostPath(subFolder).c_str(), 0777) != 0)
        return ShowLastError();
    // The count is 0 for an empty folder, which is a success; only a negative one is a failure.
    return ListDiskFolder(root, level, m_checkBoxes) >= 0;
}

// At level 0 the target comes from the item's data, because the text there is a display name.
// Deeper down the item's text is the folder's name and is joined to the current path. Files and a
// missing selection are ignored.
void CMacUsbListCtrl::OpenSelected()
{
    const int row = GetSelectedItem();
    if (!m_locationCombo || row < 0 || IsFileSelected() == 1)
        return;
    if (m_folderInfo.level == 0) {
        const auto* place = dynamic_cast<const tagLocationItem*>(model().data(row));
        if (place && place->kind == MacUsbPlace::Memory)
            OpenMemory(place->storage);
        else if (place && place->kind == MacUsbPlace::Drive)
            OpenDrive(place->volume, 2);
        return;
    }
    // This refers to the text inside the model. Join copies it into the new path before the
    // listing deletes the rows, so it must not be used after that.
    const std::u16string& name = model().text(row);
    if (IsOnDisk())
        ListDiskFolder(Join(m_folderInfo.path, name, PC_SEPARATOR), m_folderInfo.level + 1, m_checkBoxes);
    else
        ListMachineFolder(m_storage, Join(m_folderInfo.path, name, MACHINE_SEPARATOR), m_folderInfo.level + 1);
}

// Level 1 is the top of a memory or drive, so the step up from there is the location level. In the
// built-in memory "\\EMB" at level 2 goes to "\" at level 1, and the next step shows the
// locations.
bool CMacUsbListCtrl::GoUp()
{
    if (!m_locationCombo)
        return false;
    if (m_folderInfo.level <= 1) {
        ShowLocations();
        return true;
    }
    const int level = m_folderInfo.level - 1;
    if (IsOnDisk())
        return ListDiskFolder(Parent(m_folderInfo.path, PC_SEPARATOR), level, m_checkBoxes) >= 0;
    return ListMachineFolder(m_storage, Parent(m_folderInfo.path, MACHINE_SEPARATOR), level);
}

// Moves the list to the entry chosen in the combo. When the move fails the combo already shows the
// new choice, so it is rebuilt for the folder that the list still shows.
bool CMacUsbListCtrl::OnLocationSelected()
{
    if (!m_locationCombo)
        return false;
    const int index = m_locationCombo->model().current();
    if (index < 0 || std::size_t(index) >= m_comboPlaces.size())
        return false;
    // A copy, because ShowLocations and Refresh clear m_comboPlaces while the place is still
    // needed.
    const tagPlace place = m_comboPlaces[std::size_t(index)];
    const WORD previous = m_storage;
    bool listed = true;
    switch (place.kind) {
    case MacUsbPlace::Machine:
        ShowLocations();
        // ShowLocations may have selected the PC entry after a disk folder; the user's own choice
        // goes first.
        m_locationCombo->setCurrent(0);
        return true;
    case MacUsbPlace::Pc:
        ShowLocations();
        m_locationCombo->setCurrent(m_pcEntry);
        return true;
    case MacUsbPlace::NotConnected: return false;
    // Returns directly since OpenMemory restores the storage and the combo by itself.
    case MacUsbPlace::Memory: return OpenMemory(place.storage);
    case MacUsbPlace::Drive: listed = OpenDrive(place.volume, 1); break;
    case MacUsbPlace::DriveFolder:
    case MacUsbPlace::MemoryFolder: {
        // The chain's entries from the first below the drive or memory down to the chosen one.
        int first = index;
        // Folders of one chain stand next to each other and are all of one kind. With Machine,
        // Built-in, A, B and B chosen at index 3, first stops at 2 and the path becomes "\A\B".
        while (first > 0 && m_comboPlaces[std::size_t(first) - 1].kind == place.kind)
            --first;
        const bool disk = place.kind == MacUsbPlace::DriveFolder;
        const auto drive = disk ? FindDrive(place.volume) : std::nullopt;
        if (disk && !drive)
            return false;
        std::u16string path = disk ? platform::utf8ToUtf16(drive->mountPath) : std::u16string(1, MACHINE_SEPARATOR);
        for (int i = first; i <= index; ++i)
            path = Join(path, m_locationCombo->model().entry(i)->text, disk ? PC_SEPARATOR : MACHINE_SEPARATOR);
        // Chain entries were added with their level as indent, so B above is opened at level 3.
        const int level = m_locationCombo->model().entry(index)->indent;
        listed = disk ? ListDiskFolder(path, level, m_checkBoxes) >= 0 : ListMachineFolder(place.storage, path, level);
        break;
    }
    }
    if (!listed) {
        m_storage = previous;
        Refresh();
    }
    return listed;
}

// Lists a folder of the machine and makes it the current one. A failed dialog or an unreadable
// block returns with path, level and rows as they were, but m_storage is already the new one;
// OpenMemory and OnLocationSelected put it back.
bool CMacUsbListCtrl::ListMachineFolder(WORD storage, const std::u16string& path, int level)
{
    // Set first because IsTopFolder and FillFromMachineList both decide by m_storage.
    m_storage = storage;
    if (path.empty() || !m_device) {
        m_folderInfo.path = path;
        m_folderInfo.level = 1;
        m_folderInfo.locationKind = 0;
        Refresh();
        if (m_locationCombo)
            m_locationCombo->setCurrent(1);
        return false;
    }
    CTransferDialog dialog(m_device, storage, path.c_str(), COMM_OP_LIST, this);
    if (dialog.DoModal() != platform::DIALOG_OK) {
        ShowCommError(handle(), dialog.GetResult());
        return false;
    }
    // The block is read before anything changes: a malformed one leaves the list as it was.
    std::optional<std::vector<tagMachineListItem>> entries;
    if (dialog.GetItemCount() > 0) {
        const std::vector<BYTE> block = dialog.GetItemData(0);
        entries = ParseMachineFolderList(block);
        if (!entries)
            return false;
    }
    UncheckAll();
    m_folderInfo.path = path;
    // Overrides the caller's level: "\EMB" on the USB drive, chosen in the combo with indent 2,
    // becomes level 1.
    if (IsTopFolder(path)) {
        m_folderInfo.level = 1;
        m_folderInfo.locationKind = storage;
    } else {
        m_folderInfo.level = level;
    }
    if (!entries) {
        Refresh();
        return false;
    }
    if (!FillFromMachineList(*entries))
        return false;
    Refresh();
    // The machine and PC groups belong to the location level, where ShowLocations turns them on
    // again.
    setGroupView(false);
    return true;
}

// Replaces the rows with the entries that may be shown. The path, level and storage must already
// be those of the new folder, as they decide which folders appear; checks must have been taken off
// before.
bool CMacUsbListCtrl::FillFromMachineList(const std::vector<tagMachineListItem>& entries)
{
    if (!m_locationCombo || m_folderInfo.level < 0 || m_folderInfo.path.empty())
        return false;
    setRedraw(false);
    deleteAllRows();
    // The doubled separator would spoil the comparison of full paths below: with "\EMB" in front,
    // "(TempSave)" gives "\EMB\(TempSave)" and is recognised.
    const std::u16string prefix = m_folderInfo.path == u"\\\\EMB" ? u"\\EMB" : m_folderInfo.path;
    const int folderLimit = m_listMode == LIST_MODE_STITCH_PATTERNS && m_storage == STORAGE_BUILT_IN
        ? STX_BUILT_IN_FOLDER_LIMIT
        : DRIVE_FOLDER_LIMIT;
    for (const tagMachineListItem& entry : entries) {
        const std::u16string name = platform::ansiToUtf16(entry.name);
        // A name that no path can address would name another entry when acted on.
        if (!IsAddressableName(name))
            continue;
        const std::u16string full = Join(prefix, name, MACHINE_SEPARATOR);
        if (entry.IsFolder()) {
            // The built-in memory's own working folders are kept out of the list; on the USB drive
            // the same names are shown.
            const bool hidden = m_storage == STORAGE_BUILT_IN && (full == u"\\ORD\\(UserST)" || full == u"\\EMB\\(TempSave)");
            if (m_folderInfo.level < folderLimit && !hidden)
                insertItem(model().rowCount(), name, LIST_IMAGE_FOLDER);
        } else if (IsListedFile(name)) {
            // Even indices mean unchecked, so each file starts without a check mark.
            insertItem(model().rowCount(), name, GetFileImage(full, true));
        }
    }
    SortItems();
    setRedraw(true);
    return true;
}

// Returns the count of FillFromFolder, negative when the folder could not be entered.
int CMacUsbListCtrl::ListDiskFolder(const std::u16string& path, int level, bool checkBoxes)
{
    platform::WaitCursor wait;
    // Deep folders list their files only.
    const int filter = level >= DRIVE_FOLDER_LIMIT ? FOLDER_FILTER_FILES : FOLDER_FILTER_ALL;
    // The fill takes a change of level, not the level itself: from level 1 to level 3 it gets 2.
    const int count = FillFromFolder(path, level - m_folderInfo.level, 0, filter, checkBoxes);
    // After a failed fill the old list stays, so a memory that was shown must keep its storage.
    if (count >= 0)
        m_storage = 0;
    return count;
}

// Decides whether a name may be edited. The old label is noted first, because the rename needs it
// later to find the entry and its side file.
bool CMacUsbListCtrl::onBeginLabelEdit(int row)
{
    m_editedName = model().text(row);
    if (m_folderInfo.level == 0)
        return false;
    if (m_storage == STORAGE_BUILT_IN && m_folderInfo.path == u"\\EMB\\(TempSave)")
        return false;
    // At level 1 of a memory "EMB" is the root folder that OpenMemory addresses by this fixed
    // name, so renaming it would cut off the designs.
    return !(m_storage != 0 && m_folderInfo.level == 1 && m_editedName == u"EMB");
}

// Without a text the item keeps its label. Otherwise the place decides who renames: the disk
// through the base class, or the machine if it is connected.
void CMacUsbListCtrl::onEndLabelEdit(int row, const std::optional<std::u16string>& text)
{
    if (!text)
        return;
    if (IsOnDisk()) {
        if (m_folderInfo.level > 0)
            RenameOnDisk(row, *text);
        return;
    }
    if (m_storage != 0 && m_device)
        RenameOnMachine(row, *text);
}

// Sends the new name to the machine and changes the label only afterwards, so a refused name does
// not stay in the list. An unchanged name sends nothing.
void CMacUsbListCtrl::RenameOnMachine(int row, const std::u16string& text)
{
    std::u16string name(Trimmed(text));
    if (name == m_editedName)
        return;
    // Folder images lie below the type icons, file images at or above them, so the image tells the
    // two apart without asking the machine.
    const bool folder = model().image(row) < FIRST_TYPE_ICON_IMAGE;
    // A file keeps its extension: XYZ.svp for ABC.svd becomes XYZ.svp.svd.
    const std::u16string oldExtension = GetExtension(m_editedName);
    if (!folder && GetExtension(name) != oldExtension)
        name += oldExtension;
    // The name checked is the one the machine will get.
    if (const UINT message = ValidateName(name)) {
        RefuseName(row, message);
        return;
    }
    CTransferDialog dialog(m_device, m_storage, m_folderInfo.path.c_str(),
        folder ? COMM_OP_RENAME_FOLDER : COMM_OP_RENAME_FILE, this);
    dialog.AddRename(m_editedName.c_str(), name.c_str());
    const std::u16string oldSide = GetSideFileName(m_editedName);
    const std::u16string newSide = GetSideFileName(name);
    const bool sideFiles = m_listMode == LIST_MODE_DESIGNS || m_listMode == LIST_MODE_STITCH_PATTERNS;
    // A side file is renamed in the same transfer so that it keeps matching its file. It is left
    // out when either name has no side name.
    if (!folder && sideFiles && !oldSide.empty() && !newSide.empty())
        dialog.AddRename(oldSide.c_str(), newSide.c_str());
    if (dialog.DoModal() != platform::DIALOG_OK) {
        // A failure of the side file alone still renames the file.
        bool failed = folder;
        // A side file's name is not a listed one in these modes, so finding a listed name among
        // the failed ones means that the file itself was not renamed.
        for (int i = 0; i < dialog.GetFailedCount() && !failed; ++i)
            failed = IsListedFile(dialog.GetFailedName(i));
        if (failed) {
            ShowCommError(handle(), dialog.GetResult());
            return;
        }
    }
    setItemText(row, name);
    setSingleSelection(true);
}

// Makes a folder with a free name in the current machine folder and adds its row without listing
// again. It does nothing at the location level, on a disk or without a device.
void CMacUsbListCtrl::MakeFolder()
{
    if (m_folderInfo.path.empty() || IsOnDisk() || !m_device)
        return;
    const std::u16string base = platform::loadString(IDS_NEW_FOLDER);
    // The machine is asked again instead of reading the rows, since the list leaves out hidden
    // folders and those beyond the depth limit, whose names are taken all the same.
    CTransferDialog list(m_device, m_storage, m_folderInfo.path.c_str(), COMM_OP_LIST, this);
    if (list.DoModal() != platform::DIALOG_OK) {
        ShowCommError(handle(), list.GetResult());
        return;
    }
    std::vector<std::u16string> folders;
    if (list.GetItemCount() > 0) {
        const auto entries = ParseMachineFolderList(list.GetItemData(0));
        if (!entries)
            return;
        for (const tagMachineListItem& entry : *entries) {
            if (entry.IsFolder())
                folders.push_back(platform::ansiToUtf16(entry.name));
        }
    }
    // Names that differ in case alone count as taken, so an existing "NEW FOLDER" blocks "New
    // Folder".
    const std::u16string name = ::MakeUniqueName(base, [&](const std::u16string& candidate) {
        return std::any_of(folders.begin(), folders.end(),
            [&](const std::u16string& f) { return platform::equalsIgnoringAsciiCase(f, candidate); });
    }, folders.size());
    const tagMachineLinkExports* library = GetUsbLibrary();
    // A library that is not loaded or lacks the function becomes an error code too, so each
    // failure is reported in the same way below.
    const int result = library && library->CreateFolder
        ? library->CreateFolder(m_device, m_storage, m_folderInfo.path.c_str(), name.c_str())
        : COMM_LIBRARY_NOT_BOUND;
    if (result != 0) {
        ShowCommError(handle(), result);
        return;
    }
    insertItem(model().rowCount(), name, LIST_IMAGE_FOLDER);
    SortItems();
}

// Erases the given rows' files on the machine in one transfer and removes the rows that are gone.
// The rows must be in ascending order, because they are deleted from the back. After a partial
// failure it returns false although some rows were removed.
bool CMacUsbListCtrl::EraseRows(const std::vector<int>& rows, bool withSideFiles)
{
    CTransferDialog dialog(m_device, m_storage, m_folderInfo.path.c_str(), COMM_OP_ERASE_FILES, this);
    for (int row : rows) {
        dialog.AddName(model().text(row).c_str());
        const std::u16string side = withSideFiles ? GetSideFileName(model().text(row)) : std::u16string();
        if (!side.empty())
            dialog.AddName(side.c_str());
    }
    const bool erased = dialog.DoModal() == platform::DIALOG_OK;
    if (!erased)
        ShowCommError(handle(), dialog.GetResult());
    // Exactly the names that did not fail are gone from the machine.
    std::vector<std::u16string> failed;
    for (int i = 0; i < dialog.GetFailedCount(); ++i)
        failed.push_back(dialog.GetFailedName(i));
    // Back to front, so the indices still to come stay valid: deleting row 5 does not move row 2.
    // Only the row's own name is looked up, so a side file that failed alone does not keep the
    // row.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (std::find(failed.begin(), failed.end(), model().text(*it)) != failed.end())
            continue;
        // An odd image from 16 on is a checked file, and the count has to be lowered before the
        // row with its image disappears.
        if (model().image(*it) >= FIRST_FILE_IMAGE && model().image(*it) % 2 == 1)
            --m_checkedCount;
        deleteRow(*it);
    }
    SortItems();
    return erased;
}

// Finds the checked files by their odd image index and erases them without their side files. False
// stands for the answer No as well as for a failed transfer.
bool CMacUsbListCtrl::DeleteChecked()
{
    if (!ConfirmDelete())
        return false;
    std::vector<int> rows;
    for (int row = 0; row < model().rowCount(); ++row) {
        const int image = model().image(row);
        if (image >= FIRST_FILE_IMAGE && image % 2 == 1)
            rows.push_back(row);
    }
    return EraseRows(rows, false);
}

// Works on the selection instead of the check marks, includes the side files and asks no question
// itself.
void CMacUsbListCtrl::DeleteSelectedFiles() { EraseRows(model().selectedRows(), true); }

// The folder to delete is passed as the path of the transfer, not as a name within the current
// folder. Its row goes only after the machine has reported success.
void CMacUsbListCtrl::DeleteSelectedFolder()
{
    const int row = GetSelectedItem();
    if (row < 0)
        return;
    const std::u16string folder = Join(m_folderInfo.path, model().text(row), MACHINE_SEPARATOR);
    CTransferDialog dialog(m_device, m_storage, folder.c_str(), COMM_OP_DELETE_FOLDER, this);
    if (dialog.DoModal() != platform::DIALOG_OK) {
        ShowCommError(handle(), dialog.GetResult());
        return;
    }
    deleteRow(row);
}

// Makes the image pair for a design already in memory and returns the index to show: the even one,
// or one more when checked, so 26 becomes 27. The result is -1 outside the design mode or for a
// design that cannot be drawn.
int CMacUsbListCtrl::AddDataThumbnail(const CEmbData* design, bool checked, int fileKind)
{
    static constexpr int KIND_CELLS[] = {LIST_IMAGE_SVD, LIST_IMAGE_SVD_PLUS, LIST_IMAGE_SVP};
    if (m_listMode != LIST_MODE_DESIGNS || !m_smallImages || !m_largeImages || !design || !design->IsUsable())
        return -1;
    // Drawn before any image is added, so a failure leaves both lists equally long and the shared
    // indices valid.
    const QImage picture = DesignPicture(*design);
    if (picture.isNull())
        return -1;
    if (m_checkBoxes) {
        m_smallImages->add(LoadFerrydeskBitmap(IDB_UNCHECKED));
        m_smallImages->add(LoadFerrydeskBitmap(IDB_CHECKED));
    } else {
        // Kinds 1 to 3 select the svd, svd+ and svp icons through index 0 to 2; another value
        // falls back to svd.
        const int cell = fileKind >= 1 && fileKind <= 3 ? KIND_CELLS[fileKind - 1] : LIST_IMAGE_SVD;
        const QImage icon = LoadFerrydeskBitmap(IDB_LIST_SMALL).copy(cell * SMALL_IMAGE_SIZE, 0, SMALL_IMAGE_SIZE, SMALL_IMAGE_SIZE);
        m_smallImages->add(icon);
        m_smallImages->add(icon);
    }
    return AddLargePair(picture, m_checkBoxes, m_checkBoxes) + (checked ? 1 : 0);
}

// The counterpart for a stitch pattern in memory. The pair gets check boxes whatever m_checkBoxes
// says, and data that cannot be read adds nothing and gives -1.
int CMacUsbListCtrl::AddStxDataThumbnail(const void* data, UINT size, bool checked)
{
    CStxFile pattern;
    if (!m_smallImages || !m_largeImages || !pattern.ReadFromMemory(data, size))
        return -1;
    m_smallImages->add(LoadFerrydeskBitmap(IDB_UNCHECKED));
    m_smallImages->add(LoadFerrydeskBitmap(IDB_CHECKED));
    return AddLargePair(StxPicture(pattern), true, true) + (checked ? 1 : 0);
}

// Adds one plain picture to the large list alone. It is no pair and has no small image, so its
// index must not be read as a check mark by being even or odd.
int CMacUsbListCtrl::AddStxDataImage(const void* data, UINT size)
{
    CStxFile pattern;
    if (!m_largeImages || !pattern.ReadFromMemory(data, size))
        return -1;
    return m_largeImages->add(StxPicture(pattern));
}
