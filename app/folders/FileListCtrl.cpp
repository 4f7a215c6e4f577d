/*
 * Shows the contents of one place and moves between places. SetFolder records the kind, path and
 * depth, tells the linked tree and calls Refresh, which gathers folders and files, turns them into
 * rows and sorts them. Clicks and keys reach OpenItem or GoUp, which work out the next place and
 * call SetFolder again. Device notices either refresh a root page or leave a place that has gone.
 * Several steps do nothing here and are left to a derived list.
 */
#include "folders/FileListCtrl.h"

#include "desktop/KeyCodes.h"
#include "desktop/WaitCursor.h"
#include "folders/FolderTreeCtrl.h"
#include "folders/PlacePaths.h"
#include "system/FileRangeRead.h"
#include "system/FolderEntries.h"
#include "system/Paths.h"
#include "system/Utf16.h"
#include "system/VolumeProvider.h"

#include <QWidget>

#include <algorithm>
#include <system_error>

namespace {

bool IsFolder(const std::u16string& path)
{
    // With the error code the test does not throw for a missing or unreadable path; it just counts
    // as no folder.
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(ToFileSystemPath(path), error);
}

// Asks the provider afresh each time, so a volume that has been removed gives nothing. The result
// is a copy and does not depend on the provider's list.
std::optional<platform::Volume> VolumeById(platform::VolumeId id)
{
    for (const auto& volume : platform::currentVolumeProvider()->volumes())
        if (volume.id == id)
            return volume;
    return std::nullopt;
}

// "/designs/rose.dst" gives "rose.dst"; a path without a slash is returned whole.
std::u16string NameOf(const std::u16string& path)
{
    const std::size_t cut = path.find_last_of(u'/');
    return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

} // namespace

CFileListCtrl::CFileListCtrl(platform::Window* parent)
    : platform::ListView(parent)
{
    // Items are inserted in text order without regard to case; the sort by CompareItems is
    // stable, so equal items keep that order.
    setSortedByText(true);
}

CFileListCtrl::~CFileListCtrl()
{
    // The tree may have been linked to another list since, so its link is cleared only when it
    // still points here.
    if (CFolderTreeCtrl* tree = Tree(); tree && tree->GetList() == handle())
        tree->SetList(0);
    ClearItems();
}

CFolderTreeCtrl* CFileListCtrl::Tree() const
{
    // Looked up by handle at each call instead of keeping a pointer. The result is null when there
    // is no such window or it is not a folder tree, so callers must check it.
    return dynamic_cast<CFolderTreeCtrl*>(platform::Window::fromHandle(m_tree));
}

bool CFileListCtrl::ChooseDesignFolder() { return false; }

void CFileListCtrl::Refresh()
{
    const platform::WaitCursor wait;
    ClearItems();
    // Only PC places are read from disk here; for a machine place the lists stay empty unless an
    // override adds to them.
    if (IsPcPlace(m_kind))
        EnumerateFolder(m_path);
    // Comes after the item lists are filled and before FillItems reads each item's m_image.
    StartThumbnails();
    deleteAllRows();
    // An empty folder keeps its cleared list. A root page goes on even without items, since its
    // rows come from FillRoot and not from the two lists.
    if (!m_folders.empty() || !m_files.empty() || IsRootPage(m_kind)) {
        setRedraw(false);
        if (IsRootPage(m_kind))
            FillRoot();
        else
            FillItems();
        SortItems();
        setRedraw(true);
        invalidate();
    }
    if (QWidget* parent = widget().parentWidget())
        parent->update();
}

bool CFileListCtrl::SetFolder(int kind, const std::u16string& path, int depth)
{
    if (kind < 0)
        return false;
    m_depth = depth;
    m_kind = kind;
    m_path = path;
    // The Design Folder may be opened by kind alone. The tree is still given the path as it was
    // passed in.
    if (kind == FOLDER_KIND_DESIGN_FOLDER && m_path.empty())
        m_path = m_designFolder;
    // Cleared first so that the id of an earlier drive does not stay with the new place. GoUp and
    // OnVolumesChanged rely on it to find the drive again.
    m_volume = 0;
    if (IsDrivePlace(kind))
        if (const auto volume = platform::volumeOfPath(platform::currentVolumeProvider()->volumes(), platform::utf16ToUtf8(m_path)))
            m_volume = volume->id;
    if (CFolderTreeCtrl* tree = Tree())
        tree->SelectFolder(kind, path, depth);
    Refresh();
    return true;
}

bool CFileListCtrl::GoUp()
{
    // Depth 0 is the top of a place, so the next step up is the root page of the machine or of the
    // PC.
    if (m_depth == 0) {
        if (IsMachinePlace(m_kind))
            return SetFolder(FOLDER_KIND_MACHINE, {}, 0);
        if (IsPcPlace(m_kind))
            return SetFolder(FOLDER_KIND_PC, {}, 0);
        return false;
    }
    if (!IsMachinePlace(m_kind) && !IsPcPlace(m_kind))
        return false;
    std::u16string base;
    // The volume id goes along because the base of a drive is found by id, not by kind. The base
    // gives ParentPlacePath the top of the place to measure against.
    const FOLDER_ITEM_DATA place(m_kind, m_volume);
    GetFolderPath(&place, &base);
    const std::optional<std::u16string> parent = ParentPlacePath(m_kind, m_path, base);
    if (!parent)
        return false;
    // The kind stays the same and the depth falls by one: from depth 2 the list goes to the parent
    // folder at depth 1.
    return SetFolder(m_kind, *parent, m_depth - 1);
}

bool CFileListCtrl::AddFile(const std::u16string& name, int hoop)
{
    m_files.push_back(std::make_unique<CFileItem>(CFileItem::STATE_FILE, hoop, name));
    return true;
}

bool CFileListCtrl::AddFileByPath(const std::u16string& path)
{
    // Only a regular file opens, and without blocking: a FIFO under a design's name is refused.
    platform::FileRangeReader file;
    if (file.open(ToFileSystemPath(path)) != platform::FileError::None)
        return false;
    // The file was opened only as a test and nothing was read from it, so the hoop is stored as 0.
    // The name is kept without its folder.
    m_files.push_back(std::make_unique<CFileItem>(CFileItem::STATE_FILE, 0, NameOf(path)));
    return true;
}

bool CFileListCtrl::AddFolder(const std::u16string& name)
{
    m_folders.push_back(std::make_unique<CFileItem>(CFileItem::STATE_FOLDER, 0, name));
    return true;
}

void CFileListCtrl::ClearItems()
{
    m_files.clear();
    m_folders.clear();
}

// Nothing to do in the plain list; Refresh calls this step at the right moment for a derived list.
void CFileListCtrl::StartThumbnails() {}
bool CFileListCtrl::ShowReceivedFile(const BYTE*, UINT, const std::u16string&) { return false; }

void CFileListCtrl::FillItems()
{
    // Rows get just the text, picture and kind. The kind in the record is what CompareItems sorts
    // by and what OpenItem uses to tell a folder from a file.
    for (const auto& folder : m_folders)
        InsertItem(folder->m_name, folder->m_image, std::make_unique<FOLDER_ITEM_DATA>(FOLDER_KIND_FOLDER));
    for (const auto& file : m_files)
        InsertItem(file->m_name, file->m_image, std::make_unique<FOLDER_ITEM_DATA>(FOLDER_KIND_FILE));
}

void CFileListCtrl::FillRoot() {}
void CFileListCtrl::OpenFile(const std::u16string&) {}

std::u16string CFileListCtrl::GetExistingDesignFolder() const
{
    return IsFolder(m_designFolder) ? m_designFolder : std::u16string();
}

bool CFileListCtrl::GetFolderPath(const FOLDER_ITEM_DATA* place, std::u16string* out) const
{
    // Emptied before anything else, so a kind without a base never leaves an old path behind. The
    // pointer out must not be null, whereas place may be.
    out->clear();
    if (!place)
        return false;
    const platform::Paths& paths = platform::processPaths();
    switch (place->kind) {
    // Both storages share the one root path, and the answer is true even when that path is empty.
    case FOLDER_KIND_BUILT_IN:
    case FOLDER_KIND_MACHINE_USB:
        *out = m_rootPath;
        return true;
    case FOLDER_KIND_DESKTOP:
        *out = FromFileSystemPath(paths.desktop);
        return !out->empty();
    case FOLDER_KIND_DOCUMENTS:
        *out = FromFileSystemPath(paths.documents);
        return !out->empty();
    case FOLDER_KIND_DESIGN_FOLDER:
        *out = GetExistingDesignFolder();
        return !out->empty();
    case FOLDER_KIND_FIXED_DRIVE:
    case FOLDER_KIND_CDROM_DRIVE:
    case FOLDER_KIND_REMOVABLE_DRIVE: {
        const auto volume = VolumeById(place->volume);
        if (!volume)
            return false;
        *out = platform::utf8ToUtf16(volume->mountPath);
        // The root path of a removable drive is a folder below its mount folder.
        std::u16string below = m_rootPath;
        // The root path may use backslashes and start with separators. "\DESIGNS" becomes
        // "DESIGNS", ready to be joined to the mount folder, and a lone "\" becomes empty, which
        // leaves the mount folder itself.
        std::replace(below.begin(), below.end(), u'\\', u'/');
        while (!below.empty() && below.front() == u'/')
            below.erase(below.begin());
        if (place->kind == FOLDER_KIND_REMOVABLE_DRIVE && !below.empty())
            *out = JoinPlacePath(place->kind, *out, below);
        return true;
    }
    default:
        return false;
    }
}

// Either result pointer may be null when the caller needs only the other; both stay untouched when
// no volume holds the path.
bool CFileListCtrl::GetDriveDisplayName(const std::u16string& path, std::u16string* out, platform::VolumeKind* kind) const
{
    const auto volume = platform::volumeOfPath(platform::currentVolumeProvider()->volumes(), platform::utf16ToUtf8(path));
    if (!volume)
        return false;
    if (kind)
        *kind = volume->kind;
    if (out)
        *out = volume->displayName;
    return true;
}

bool CFileListCtrl::GetCurrentPath(std::u16string* out) const
{
    *out = m_path;
    return !m_path.empty();
}

// Adds to the lists without clearing them, so Refresh calls ClearItems first. A folder that is
// missing or cannot be listed adds nothing.
void CFileListCtrl::EnumerateFolder(const std::u16string& path)
{
    if (!IsFolder(path))
        return;
    std::vector<platform::FolderEntry> entries;
    if (platform::listFolder(ToFileSystemPath(path), entries) != platform::FileError::None)
        return;
    for (const auto& entry : entries) {
        // System entries are skipped everywhere; hidden ones are shown in the Design Folder and
        // left out of other places.
        if (entry.system || (entry.hidden && m_kind != FOLDER_KIND_DESIGN_FOLDER))
            continue;
        // Folders are added by name, but files by their full path, because AddFileByPath has to
        // open them.
        if (entry.folder)
            AddFolder(entry.name);
        else
            AddFileByPath(JoinPlacePath(m_kind, path, entry.name));
    }
}

void CFileListCtrl::OpenItem(int index)
{
    const FOLDER_ITEM_DATA* data = GetItemData(index);
    if (!data)
        return;
    // Copied now because SetFolder rebuilds the rows, which ends the life of the row's text and
    // record.
    const std::u16string text = GetItemText(index);
    const platform::WaitCursor wait;
    if (IsRootPage(m_kind) || m_kind >= FOLDER_KIND_FAVORITES) {
        // On these pages the row itself names the place to open. The record is copied because the
        // row it belongs to is deleted during SetFolder.
        const FOLDER_ITEM_DATA place = *data;
        std::u16string path;
        // The result is not needed: a kind without a base path is opened with an empty one.
        GetFolderPath(&place, &path);
        SetFolder(place.kind, path, 0);
    } else if (data->kind != FOLDER_KIND_FILE) {
        // A folder inside a place keeps the place's kind and goes one deeper: from depth 0,
        // opening "roses" leads to depth 1.
        SetFolder(m_kind, JoinPlacePath(m_kind, m_path, text), m_depth + 1);
    } else {
        OpenFile(text);
    }
}

// A root page is simply rebuilt. A machine storage that has gone, or a "Not connected" page whose
// machine has arrived, gives way to the machine's root page.
void CFileListCtrl::OnMachineChanged(bool connected)
{
    if (IsRootPage(m_kind))
        Refresh();
    else if ((connected && m_kind == FOLDER_KIND_NOT_CONNECTED)
             || (!connected && (m_kind == FOLDER_KIND_BUILT_IN || m_kind == FOLDER_KIND_MACHINE_USB)))
        SetFolder(FOLDER_KIND_MACHINE, {}, 0);
    if (CFolderTreeCtrl* tree = Tree())
        tree->RefreshMachine(connected);
}

void CFileListCtrl::OnVolumesChanged()
{
    // A mount folder outlives its volume: the place goes with the volume, not with the path.
    if (IsRootPage(m_kind))
        Refresh();
    else if ((m_kind == FOLDER_KIND_CDROM_DRIVE || m_kind == FOLDER_KIND_REMOVABLE_DRIVE) && !VolumeById(m_volume))
        SetFolder(FOLDER_KIND_PC, {}, 0);
    if (CFolderTreeCtrl* tree = Tree())
        tree->RefreshDrives();
}

int CFileListCtrl::CompareItems(const FOLDER_ITEM_DATA& a, const FOLDER_ITEM_DATA& b) const
{
    // Unless both records are places, the larger kind comes first, which puts folders before
    // files. Two folders or two files give 0 and keep their text order.
    const bool places = a.kind > FOLDER_KIND_FOLDER && b.kind > FOLDER_KIND_FOLDER;
    if (!places)
        return b.kind - a.kind;
    // Drives follow the order of the volume list and not their kinds, so a removable drive can
    // stand before a fixed one. A volume not in the list gets the position after the last and so
    // sorts behind the known ones.
    if (IsDrivePlace(a.kind) && IsDrivePlace(b.kind)) {
        const auto position = [this](platform::VolumeId id) {
            const auto at = std::find_if(m_sortVolumes.begin(), m_sortVolumes.end(), [id](const platform::Volume& v) { return v.id == id; });
            return int(at - m_sortVolumes.begin());
        };
        return position(a.volume) - position(b.volume);
    }
    return a.kind - b.kind;
}

std::u16string CFileListCtrl::GetItemText(int index) const { return model().text(index); }

const FOLDER_ITEM_DATA* CFileListCtrl::GetItemData(int index) const
{
    return dynamic_cast<const FOLDER_ITEM_DATA*>(model().data(index));
}

int CFileListCtrl::InsertItem(std::u16string text, int image, std::unique_ptr<FOLDER_ITEM_DATA> data)
{
    return insertItem(model().rowCount(), std::move(text), image, std::move(data));
}

void CFileListCtrl::SortItems()
{
    // One copy of the volumes serves the whole sort, so the order cannot shift between
    // comparisons. Outside a sort the list is empty and CompareItems treats all drives as equal.
    m_sortVolumes = platform::currentVolumeProvider()->volumes();
    sortRows([this](const platform::ListItemData* a, const platform::ListItemData* b) {
        // Both casts are dereferenced without a check, so every row must carry a FOLDER_ITEM_DATA
        // record, as those from InsertItem do when given one.
        return CompareItems(*dynamic_cast<const FOLDER_ITEM_DATA*>(a), *dynamic_cast<const FOLDER_ITEM_DATA*>(b));
    });
    m_sortVolumes.clear();
}

void CFileListCtrl::onClicked(const platform::ListHit& hit)
{
    // A negative row means that the click met no item.
    if (hit.row >= 0)
        OpenItem(hit.row);
}

void CFileListCtrl::onDoubleClicked(const platform::ListHit&)
{
    // The focused row counts, not the place that was hit; a row that has focus without being
    // selected is not opened.
    const int focus = model().focusRow();
    if (focus >= 0 && model().isSelected(focus))
        OpenItem(focus);
}

bool CFileListCtrl::onKeyDown(UINT key)
{
    // Backspace and Space arrive as their characters do; the list's own keys still follow.
    if (key == platform::KEY_BACK) {
        GoUp();
    } else if (key == platform::KEY_SPACE) {
        const int focus = model().focusRow();
        if (focus >= 0 && model().isSelected(focus))
            OpenItem(focus);
    }
    return false;
}
