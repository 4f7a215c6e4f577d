/*
 * Drives a folder list and a location combo over the user's places and the volumes. Both follow
 * m_folderInfo: level 0 is the top, level 1 a place or the drive list, deeper levels are folders,
 * and locationKind tells the branch. Opening a row, going up and choosing a combo entry lead to a
 * Show method or to FillFromFolder with a step in level. Refresh turns that state into combo
 * entries whose indents OnLocationSelected reads back, so the two must change together.
 */
#include "lists/PcListCtrl.h"

#include "desktop/ComboBox.h"
#include "desktop/Strings.h"
#include "system/Utf16.h"
#include "system/VolumeProvider.h"

#include <memory>

namespace {

constexpr UINT IDS_NAME_COLUMN = 13010;
constexpr UINT IDS_DOCUMENTS = 13020;
constexpr UINT IDS_COMPUTER = 13021;
constexpr UINT IDS_DESKTOP = 13022;
constexpr char16_t PC_ENTRY[] = u"PC";
constexpr char16_t SEPARATOR = u'/';
// The drive list is at level 1 and OpenDrive steps one down. GoUp uses this to return to the drive
// list rather than to the parent of the mount folder.
constexpr int DRIVE_ROOT_LEVEL = 2;

// What an item of the top level or of the drive list leads to.
struct tagPcPlace final : platform::ListItemData {
    tagPcPlace(int k, platform::VolumeId v)
        : kind(k)
        , volume(v)
    {
    }
    int kind; // a PC_LOCATION_*; PC_LOCATION_NONE for a drive
    platform::VolumeId volume;
};

// Asks the provider again on every call, so a drive that has gone since the list was filled gives
// nullopt, as does a missing provider.
std::optional<platform::Volume> FindVolume(platform::VolumeId id)
{
    const auto provider = platform::currentVolumeProvider();
    if (!provider)
        return std::nullopt;
    for (platform::Volume& volume : provider->volumes()) {
        if (volume.id == id)
            return std::move(volume);
    }
    return std::nullopt;
}

// The part of path below base, or nullopt when path is not base or inside it.
std::optional<std::u16string_view> Below(std::u16string_view path, std::u16string_view base)
{
    if (path.substr(0, base.size()) != base)
        return std::nullopt;
    const std::u16string_view rest = path.substr(base.size());
    // A match must end at a folder boundary: with base /media/usb the path /media/usb2 leaves "2"
    // and is refused. A base that ends in the separator, such as /, has already consumed it, so
    // /home leaving "home" is accepted.
    if (!rest.empty() && rest.front() != SEPARATOR && !(base.size() > 0 && base.back() == SEPARATOR))
        return std::nullopt;
    return rest;
}

} // namespace

int CPcListCtrl::DriveImage(platform::VolumeKind kind)
{
    switch (kind) {
    case platform::VolumeKind::Fixed: return LIST_IMAGE_FIXED_DISK;
    case platform::VolumeKind::Removable: return LIST_IMAGE_REMOVABLE;
    case platform::VolumeKind::Optical: return LIST_IMAGE_OPTICAL;
    case platform::VolumeKind::Floppy: return LIST_IMAGE_FLOPPY;
    }
    return LIST_IMAGE_FIXED_DISK;
}

void CPcListCtrl::Init(platform::ComboBox* combo, int listMode)
{
    // Stored before ShowTopLevel runs below, which fills nothing without a combo.
    m_locationCombo = combo;
    m_listMode = listMode;
    insertColumn(0, platform::loadString(IDS_NAME_COLUMN), NAME_COLUMN_WIDTH);
    CreateLocationImages();
    if (m_locationCombo)
        m_locationCombo->setImages(m_locationImages.get());
    CreateImageLists();
    setIconSpacing(75, 85);
    ShowTopLevel();
}

void CPcListCtrl::ShowTopLevel()
{
    if (!m_locationCombo)
        return;
    setRedraw(false);
    UncheckAll();
    deleteAllRows();
    // Emptied along with the kind: PC_LOCATION_NONE also stands for the inside of a drive, and
    // Refresh tells the two apart by the path.
    m_folderInfo.path.clear();
    m_folderInfo.level = 0;
    m_folderInfo.locationKind = PC_LOCATION_NONE;
    m_locationCombo->clear();
    m_locationCombo->add({PC_ENTRY, LIST_IMAGE_COMPUTER, 0});
    m_locationCombo->add({platform::loadString(IDS_DESKTOP), LIST_IMAGE_DESKTOP, 1});
    m_locationCombo->add({platform::loadString(IDS_COMPUTER), LIST_IMAGE_COMPUTER, 1});
    m_locationCombo->add({platform::loadString(IDS_DOCUMENTS), LIST_IMAGE_DOCUMENTS, 1});
    const struct {
        UINT text;
        int image;
        int kind;
    } places[] = {
        {IDS_DESKTOP, LIST_IMAGE_DESKTOP, PC_LOCATION_DESKTOP},
        {IDS_DOCUMENTS, LIST_IMAGE_DOCUMENTS, PC_LOCATION_DOCUMENTS},
        {IDS_COMPUTER, LIST_IMAGE_COMPUTER, PC_LOCATION_COMPUTER},
    };
    // The place travels as item data because SortItems overwrites the item parameters and may move
    // the rows.
    for (const auto& place : places)
        insertItem(model().rowCount(), platform::loadString(place.text), place.image,
            std::make_unique<tagPcPlace>(place.kind, 0));
    m_locationCombo->setCurrent(0);
    SortItems();
    setRedraw(true);
}

void CPcListCtrl::ShowPlace(const std::u16string& path, int kind)
{
    // Set outright because the step passed to FillFromFolder is 0: coming from a folder at level
    // 4, the place is still shown at level 1.
    m_folderInfo.level = 1;
    m_folderInfo.locationKind = kind;
    FillFromFolder(path, 0, 0, FOLDER_FILTER_ALL, true);
}

void CPcListCtrl::ShowDesktop() { ShowPlace(m_folderInfo.desktopPath, PC_LOCATION_DESKTOP); }

void CPcListCtrl::ShowDocuments() { ShowPlace(m_folderInfo.documentsPath, PC_LOCATION_DOCUMENTS); }

void CPcListCtrl::ShowComputer()
{
    m_folderInfo.path.clear();
    m_folderInfo.level = 1;
    m_folderInfo.locationKind = PC_LOCATION_COMPUTER;
    setRedraw(false);
    UncheckAll();
    deleteAllRows();
    if (const auto provider = platform::currentVolumeProvider()) {
        for (const platform::Volume& volume : provider->volumes())
            insertItem(model().rowCount(), volume.displayName, DriveImage(volume.kind),
                std::make_unique<tagPcPlace>(PC_LOCATION_NONE, volume.id));
    }
    SortItems();
    setRedraw(true);
    // The rows were inserted here and not by FillFromFolder, so the combo is rebuilt explicitly,
    // once kind and level are set.
    Refresh();
}

bool CPcListCtrl::OpenDrive(int row)
{
    const auto* item = dynamic_cast<const tagPcPlace*>(model().data(row));
    // The drive may have gone since the list was made.
    const auto volume = item ? FindVolume(item->volume) : std::nullopt;
    if (!volume) {
        ShowComputer();
        return false;
    }
    const std::u16string root = m_folderInfo.GetChildPath(model().text(row), platform::utf8ToUtf16(volume->mountPath));
    // Refresh and OnLocationSelected work from the drive's root, so it is set before the folder is
    // listed. After a failure the values stay, but ShowComputer changes the kind and Refresh then
    // does not read them.
    m_driveImage = model().image(row);
    m_driveRoot = root;
    m_driveName = model().text(row);
    if (FillFromFolder(root, +1, 0, FOLDER_FILTER_ALL, true) >= 0)
        return true;
    ShowComputer();
    return false;
}

BOOL CPcListCtrl::OpenSelected()
{
    const int row = GetSelectedItem();
    if (row < 0 || IsFileSelected() == 1)
        return FALSE;
    // The places are items of the top level only: a folder of the same name below is a folder.
    if (m_folderInfo.level == 0) {
        const auto* place = dynamic_cast<const tagPcPlace*>(model().data(row));
        if (!place)
            return FALSE;
        switch (place->kind) {
        case PC_LOCATION_DESKTOP: ShowDesktop(); return TRUE;
        case PC_LOCATION_DOCUMENTS: ShowDocuments(); return TRUE;
        case PC_LOCATION_COMPUTER: ShowComputer(); return TRUE;
        default: return FALSE;
        }
    }
    if (m_folderInfo.locationKind == PC_LOCATION_COMPUTER)
        return OpenDrive(row);
    const std::u16string child = m_folderInfo.GetChildPath(model().text(row), {});
    // A child that comes back as the current folder would raise the level without going deeper.
    if (platform::equalsIgnoringAsciiCase(child, m_folderInfo.path))
        return FALSE;
    return FillFromFolder(child, +1, 0, FOLDER_FILTER_ALL, true) >= 0;
}

BOOL CPcListCtrl::GoUp()
{
    const int kind = m_folderInfo.locationKind;
    const bool atPlace = m_folderInfo.level <= 1;
    // The drive list leads to the top at any level, Desktop and Documents only from their own
    // folder: below them the kind stays the same and the parent folder is wanted.
    if (kind == PC_LOCATION_COMPUTER || (atPlace && (kind == PC_LOCATION_DESKTOP || kind == PC_LOCATION_DOCUMENTS))) {
        ShowTopLevel();
        return TRUE;
    }
    if (kind == PC_LOCATION_NONE && m_folderInfo.level == DRIVE_ROOT_LEVEL) {
        ShowComputer();
        return TRUE;
    }
    const std::u16string parent = m_folderInfo.GetParentPath();
    if (parent.empty() || parent == m_folderInfo.path)
        return FALSE;
    return FillFromFolder(parent, -1, 0, FOLDER_FILTER_ALL, true) >= 0;
}

int CPcListCtrl::AddChain(const std::u16string& base, int indent)
{
    const auto rest = Below(m_folderInfo.path, base);
    if (!rest)
        return -1;
    int last = -1;
    // With base /home/u, path /home/u/a/b and indent 2, a is added at 2 and b at 3, and the index
    // of b is returned.
    for (const std::u16string& part : PathComponents(*rest, SEPARATOR))
        last = m_locationCombo->add({part, LIST_IMAGE_FOLDER, indent++});
    return last;
}

void CPcListCtrl::Refresh()
{
    if (!m_locationCombo)
        return;
    const int kind = m_folderInfo.locationKind;
    m_locationCombo->clear();
    m_locationCombo->add({PC_ENTRY, LIST_IMAGE_COMPUTER, 0});
    // Entries are only appended below, so an index saved here stays right when later places are
    // added. It remains -1 at the top level.
    int select = -1;
    const int desktop = m_locationCombo->add({platform::loadString(IDS_DESKTOP), LIST_IMAGE_DESKTOP, 1});
    if (kind == PC_LOCATION_DESKTOP)
        select = m_folderInfo.level >= 2 ? AddChain(m_folderInfo.desktopPath, 2) : desktop;
    const int computer = m_locationCombo->add({platform::loadString(IDS_COMPUTER), LIST_IMAGE_COMPUTER, 1});
    if (kind == PC_LOCATION_COMPUTER)
        select = computer;
    if (kind == PC_LOCATION_NONE && !m_folderInfo.path.empty()) {
        select = m_locationCombo->add({m_driveName, m_driveImage, 2});
        // At the drive's root the chain is empty and AddChain returns -1, so the drive's own entry
        // stays selected.
        if (const int last = AddChain(m_driveRoot, 3); last >= 0)
            select = last;
    }
    const int documents = m_locationCombo->add({platform::loadString(IDS_DOCUMENTS), LIST_IMAGE_DOCUMENTS, 1});
    if (kind == PC_LOCATION_DOCUMENTS)
        select = m_folderInfo.level >= 2 ? AddChain(m_folderInfo.documentsPath, 2) : documents;
    m_locationCombo->setCurrent(select);
}

BOOL CPcListCtrl::OnLocationSelected()
{
    if (!m_locationCombo)
        return FALSE;
    const platform::ComboModel& combo = m_locationCombo->model();
    const int index = combo.current();
    const platform::ComboEntry* chosen = combo.entry(index);
    if (!chosen)
        return FALSE;
    if (chosen->indent == 0) {
        ShowTopLevel();
        return TRUE;
    }
    if (chosen->indent == 1) {
        // The places are told apart by text, so these must be the strings that Refresh and
        // ShowTopLevel add. The indent test keeps out a deeper folder of the same name.
        if (chosen->text == platform::loadString(IDS_DESKTOP))
            ShowDesktop();
        else if (chosen->text == platform::loadString(IDS_DOCUMENTS))
            ShowDocuments();
        else if (chosen->text == platform::loadString(IDS_COMPUTER))
            ShowComputer();
        else
            return FALSE;
        return TRUE;
    }
    // A chain entry: its place's base and the folders from the first below it down to it.
    int first = index;
    // Only the current place has a chain, so walking back over indents of 2 and more stops at that
    // place's entry.
    while (first > 0 && combo.entry(first - 1)->indent >= 2)
        --first;
    std::u16string path;
    switch (m_folderInfo.locationKind) {
    case PC_LOCATION_DESKTOP: path = m_folderInfo.desktopPath; break;
    case PC_LOCATION_DOCUMENTS: path = m_folderInfo.documentsPath; break;
    case PC_LOCATION_NONE:
        path = m_driveRoot;
        ++first; // the chain's first entry is the drive itself
        break;
    default: return FALSE;
    }
    for (int i = first; i <= index; ++i)
        path = JoinPcPath(path, combo.entry(i)->text);
    // Each chain entry after the chosen one is a level to climb. With a, b and c at levels 2 to 4
    // and c open, choosing a counts two, so the step is -2, from level 4 to 2.
    int after = 0;
    for (int i = index + 1; i < combo.count() && combo.entry(i)->indent >= 2; ++i)
        ++after;
    return FillFromFolder(path, -after, 0, FOLDER_FILTER_ALL, true) >= 0;
}

bool CPcListCtrl::onBeginLabelEdit(int row)
{
    m_editedName = model().text(row);
    return true;
}

void CPcListCtrl::onEndLabelEdit(int row, const std::optional<std::u16string>& text)
{
    // Rows of the top level and of the drive list are places and volumes, not folders inside the
    // current path, so their new text is not used for a rename.
    if (!text || m_folderInfo.level == 0 || m_folderInfo.locationKind == PC_LOCATION_COMPUTER)
        return;
    RenameOnDisk(row, *text);
}
