/*
 * Fills a list with the entries of one folder and carries out checking, renaming, deleting and
 * folder creation on the rows and the disk together. FillFromFolder records the folder in
 * m_folderInfo, and the disk commands join row names to that path, so they depend on it being
 * current. A row's check state is kept in its image number, with m_checkedCount as a running total
 * that must change with it. The disk is changed before the row, so a failed step leaves the row's
 * text or presence as it was.
 */
#include "lists/FolderListCtrl.h"

#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "resource/FerrydeskPictures.h"
#include "resource/FerrydeskStrings.h"
#include "system/FileError.h"
#include "system/FileRename.h"
#include "system/FolderEntries.h"
#include "system/Utf16.h"
#include "system/Volume.h"
#include "system/VolumeProvider.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr char16_t SEPARATOR = u'/';

fs::path HostPath(const std::u16string& path) { return fs::path(platform::utf16ToUtf8(path)); }

std::u16string Join(const std::u16string& folder, std::u16string_view name)
{
    std::u16string joined = folder;
    if (joined.empty() || joined.back() != SEPARATOR)
        joined += SEPARATOR;
    return joined.append(name);
}

bool IsFileImage(int image) { return image >= FIRST_FILE_IMAGE; }
// File images come in pairs from FIRST_FILE_IMAGE on: the even number is unchecked and the odd one
// after it checked. Checking is therefore plus one and unchecking minus one, and each pair added
// must start on an even number.
bool IsChecked(int image) { return IsFileImage(image) && image % 2 == 1; }

// The folder's entries are on the disk when this returns.
void SyncFolder(const std::u16string& path)
{
    // A directory is opened read-only just to get a descriptor for fsync. If that fails the sync
    // is skipped, and the rename before it still counts as done.
    const int folder = ::open(HostPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

// A rename that never replaces another entry. A change of case alone on a case-blind drive
// finds the entry itself under the new name, which a rename without replacing refuses: that one
// goes ahead.
bool MoveEntry(const std::u16string& from, const std::u16string& to)
{
    const platform::FileError result = platform::renameWithoutReplacing(HostPath(from), HostPath(to));
    if (result == platform::FileError::None)
        return true;
    // errno is kept now because the lstat and rename calls below may overwrite it, and
    // RenameOnDisk shows it to the user.
    const int error = errno;
    struct stat source {};
    struct stat target {};
    // Equal device and inode numbers mean both names lead to the same file, as when "Rose.svd"
    // becomes "rose.svd" on a case-blind drive. Any other existing target stays untouched.
    const bool sameEntry = ::lstat(HostPath(from).c_str(), &source) == 0 && ::lstat(HostPath(to).c_str(), &target) == 0
        && source.st_dev == target.st_dev && source.st_ino == target.st_ino;
    if (sameEntry && ::rename(HostPath(from).c_str(), HostPath(to).c_str()) == 0)
        return true;
    // The user should see why the first rename was refused, not the outcome of the comparison.
    errno = error;
    return false;
}

// The folder becomes the process's current folder, as the lists have it.
bool EnterFolder(const std::u16string& path) { return !path.empty() && ::chdir(HostPath(path).c_str()) == 0; }

} // namespace

CFolderListCtrl::CFolderListCtrl(platform::Window* parent, platform::Resolution screen)
    : CSortListCtrl(parent)
    , m_screen(screen)
{
}

CFolderListCtrl::~CFolderListCtrl() = default;

void CFolderListCtrl::Refresh() {}

int CFolderListCtrl::ShowBox(UINT stringId, std::u16string text, UINT captionId, platform::MessageIcon icon,
    platform::MessageButtons buttons)
{
    return platform::showStringMessage(handle(), stringId, std::move(text), captionId, icon, buttons);
}

bool CFolderListCtrl::ConfirmDelete()
{
    return ShowBox(IDS_CONFIRM_DELETE, platform::loadString(IDS_CONFIRM_DELETE), IDS_CAPTION_CONFIRM_DELETING,
               platform::MessageIcon::Question, platform::MessageButtons::YesNo)
        == platform::ANSWER_YES;
}

// Always returns false, so the rename can return its result directly. The edit is reopened after
// the box has closed, which lets the user correct the name in place.
bool CFolderListCtrl::RefuseName(int item, UINT message)
{
    ShowBox(message, platform::loadString(message), IDS_CAPTION_CONFIRM, platform::MessageIcon::Warning);
    setFocus();
    editLabel(item);
    return false;
}

// Gives -1 with no selection, 0 for an image below FIRST_TYPE_ICON_IMAGE and 1 from there on. A
// caller that tests it as a plain truth value would take "nothing selected" for a file.
int CFolderListCtrl::IsFileSelected() const
{
    const int row = GetSelectedItem();
    if (row < 0)
        return -1;
    return model().image(row) >= FIRST_TYPE_ICON_IMAGE ? 1 : 0;
}

void CFolderListCtrl::ToggleCheck()
{
    const int row = GetSelectedItem();
    const int image = model().image(row);
    if (!IsFileImage(image))
        return;
    // image still holds the number from before the change, so this line and the count below agree
    // on the direction: an even image goes up by one and the count rises.
    setItemImage(row, IsChecked(image) ? image - 1 : image + 1);
    m_checkedCount += IsChecked(image) ? -1 : 1;
}

// Rows come back in ascending order, so a caller that deletes them should go from the back.
std::vector<int> CFolderListCtrl::GetCheckedItems() const
{
    std::vector<int> rows;
    for (int row = 0; row < model().rowCount(); ++row) {
        if (IsChecked(model().image(row)))
            rows.push_back(row);
    }
    return rows;
}

void CFolderListCtrl::UncheckItem(int row)
{
    const int image = model().image(row);
    // Leaving unchecked rows alone keeps the count from being lowered twice for one row.
    if (!IsChecked(image))
        return;
    setItemImage(row, image - 1);
    --m_checkedCount;
}

void CFolderListCtrl::CheckAll()
{
    for (int row = 0; row < model().rowCount(); ++row) {
        const int image = model().image(row);
        // Folder rows have no checked image, and rows already checked must not be counted again or
        // moved on to the next file's image.
        if (IsFileImage(image) && !IsChecked(image)) {
            setItemImage(row, image + 1);
            ++m_checkedCount;
        }
    }
}

void CFolderListCtrl::UncheckAll()
{
    for (int row = 0; row < model().rowCount(); ++row) {
        const int image = model().image(row);
        if (IsChecked(image)) {
            setItemImage(row, image - 1);
            --m_checkedCount;
        }
    }
}

void CFolderListCtrl::CreateImageLists()
{
    // Each list is made once and kept, so calling this again changes nothing. The fixed pictures
    // are added first, which gives them the low numbers that FillFromFolder preserves.
    if (!m_smallImages) {
        m_smallImages = std::make_unique<platform::ImageList>(SMALL_IMAGE_SIZE, SMALL_IMAGE_SIZE);
        m_smallImages->add(LoadFerrydeskBitmap(IDB_LIST_SMALL));
        setSmallImages(m_smallImages.get());
    }
    if (!m_largeImages) {
        const QImage large = LoadFerrydeskBitmap(IDB_LIST_LARGE);
        // The cell width is taken from the strip's height, so the large pictures must be square
        // and stand in one row.
        m_largeImages = std::make_unique<platform::ImageList>(large.height(), large.height());
        m_largeImages->add(large);
        setNormalImages(m_largeImages.get());
    }
}

void CFolderListCtrl::CreateLocationImages()
{
    if (m_locationImages)
        return;
    m_locationImages = std::make_unique<platform::ImageList>(SMALL_IMAGE_SIZE, SMALL_IMAGE_SIZE, RGB(255, 255, 255));
    m_locationImages->add(LoadFerrydeskBitmap(IDB_LIST_SMALL));
}

int CFolderListCtrl::FillFromFolder(const std::u16string& path, int levelDelta, int firstIndex, int filter,
    bool withCheckBoxes)
{
    // This comes before any change, so on -1 the old rows, path and level are all still in place.
    if (!EnterFolder(path))
        return -1;
    setRedraw(false);
    // Must run while the rows still exist: it reads their images to bring m_checkedCount back down
    // before they are deleted.
    UncheckAll();
    m_folderInfo.path = path;
    // A delta of 1 goes one folder deeper, -1 goes up and 0 refills at the same depth.
    // GetParentPath relies on this level to stop at the root location.
    m_folderInfo.level += levelDelta;
    deleteAllRows();
    // Every item goes, so do the images of the files it listed.
    if (m_smallImages)
        m_smallImages->truncate(m_fixedImages);
    if (m_largeImages)
        m_largeImages->truncate(m_fixedImages);

    std::vector<platform::FolderEntry> entries;
    platform::listFolder(HostPath(path), entries);
    int inserted = 0;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.hidden || entry.system)
            continue;
        int image = LIST_IMAGE_FOLDER;
        // Folders skip this block and keep the folder image unless only files are wanted; then
        // they have to pass the file test too. With the folders filter, files are dropped here
        // before any thumbnail is made.
        if (!entry.folder || filter == FOLDER_FILTER_FILES) {
            if (!IsListedFile(entry.name) || filter == FOLDER_FILTER_FOLDERS)
                continue;
            const std::u16string file = Join(path, entry.name);
            image = m_listMode == LIST_MODE_STITCH_PATTERNS ? AddStxThumbnail(file, withCheckBoxes)
                                                            : AddDesignThumbnail(file, withCheckBoxes);
            // An entry whose thumbnail could not be added is left out, and inserted does not move,
            // so the row numbers stay without gaps.
            if (image < 0)
                continue;
        }
        const int row = insertItem(firstIndex + inserted, entry.name, image);
        setItemParam(row, 0);
        ++inserted;
    }
    setRedraw(true);
    SortItems();
    Refresh();
    setGroupView(false);
    // The index after the last row inserted: three entries from firstIndex 1 give 4. An empty
    // folder gives firstIndex itself, which keeps it distinct from the -1 of a folder that cannot
    // be entered.
    return firstIndex + inserted;
}

// m_editedName must hold the name from before the edit, because the old path is built from it.
// True means the disk and the row both have the new name; false means the name was unchanged or
// the edit was reopened after a message.
bool CFolderListCtrl::RenameOnDisk(int item, const std::u16string& editText)
{
    std::u16string name(Trimmed(editText));
    if (name == m_editedName)
        return false;
    const std::u16string oldPath = Join(m_folderInfo.path, m_editedName);
    const auto reopen = [&] {
        setFocus();
        editLabel(item);
        return false;
    };
    struct stat st {};
    if (::lstat(HostPath(oldPath).c_str(), &st) != 0) {
        ShowError(errno);
        return reopen();
    }
    // lstat does not follow links, so a link to a folder is treated as a file here and keeps its
    // extension.
    const bool file = !S_ISDIR(st.st_mode);
    // A file keeps its extension: "b" and "b.txt" for "a.svd" become "b.svd" and "b.txt.svd".
    const std::u16string oldExtension = GetExtension(m_editedName);
    // Extensions are compared in lower case, so "b.SVD" typed for "a.svd" stays as typed. The one
    // appended is lower case: "A.SVD" renamed to "b" becomes "b.svd". Folders take the name as
    // typed.
    if (file && GetExtension(name) != oldExtension)
        name += oldExtension;
    // The name checked is the one the entry will have.
    if (const UINT message = ValidateName(name))
        return RefuseName(item, message);
    const std::u16string newPath = Join(m_folderInfo.path, name);
    if (!MoveEntry(oldPath, newPath)) {
        ShowError(errno);
        return reopen();
    }
    SyncFolder(m_folderInfo.path);
    if (file) {
        // The side file follows its design so the two can still be matched by name. The result is
        // not checked, so a design without a side file is renamed all the same.
        const std::u16string oldSide = GetSideFileName(m_editedName);
        const std::u16string newSide = GetSideFileName(name);
        if (!oldSide.empty() && !newSide.empty())
            platform::renameWithoutReplacing(HostPath(Join(m_folderInfo.path, oldSide)), HostPath(Join(m_folderInfo.path, newSide)));
    }
    setItemText(item, name);
    return true;
}

// False means nothing was checked or the user declined. True means the deletion was carried out,
// even if some files failed and stayed in the list.
bool CFolderListCtrl::DeleteCheckedOnDisk()
{
    if (m_checkedCount <= 0)
        return false;
    if (!ConfirmDelete())
        return false;
    // Rows are collected first and removed afterwards, since deleting one inside the loop would
    // shift the rows still to be visited.
    std::vector<int> deleted;
    int seen = 0;
    // m_checkedCount stays unchanged during this loop, so it serves as the stopping point once
    // every checked row has been seen.
    for (int row = 0; row < model().rowCount() && seen < m_checkedCount; ++row) {
        if (!IsChecked(model().image(row)))
            continue;
        ++seen;
        if (::unlink(HostPath(Join(m_folderInfo.path, model().text(row))).c_str()) != 0) {
            ShowError(errno);
            // A file that could not be deleted keeps its row and its check, and the loop goes on
            // with the next one.
            continue;
        }
        deleted.push_back(row);
    }
    // Going from the back keeps the remaining numbers right: of rows 2 and 5, removing 5 first
    // leaves 2 in place, while the other order would move 5 to 4.
    for (auto it = deleted.rbegin(); it != deleted.rend(); ++it) {
        --m_checkedCount;
        deleteRow(*it);
    }
    SortItems();
    return true;
}

void CFolderListCtrl::MakeFolderOnDisk()
{
    if (!EnterFolder(m_folderInfo.path))
        return;
    const std::u16string name = m_folderInfo.MakeUniqueName(platform::loadString(IDS_NEW_FOLDER));
    // An empty name means the folder could not be read, and the test stops before mkdir would be
    // given the folder's own path. The mode 0777 is narrowed by the process's umask.
    if (name.empty() || ::mkdir(HostPath(Join(m_folderInfo.path, name)).c_str(), 0777) != 0) {
        ShowLastError();
        return;
    }
    // The row is added once the folder exists, and its label opens for editing so that the user
    // can replace the generated name.
    const int row = insertItem(model().rowCount(), name, LIST_IMAGE_FOLDER);
    setFocus();
    editLabel(row);
    if (editingRow() >= 0)
        SortItems();
}

// errno is read before anything else can change it. The constant false lets a failing function
// show the error and return in one statement.
bool CFolderListCtrl::ShowLastError()
{
    ShowError(errno);
    return false;
}

// The text comes from the system error number and not from the string table, so the string id is
// 0.
void CFolderListCtrl::ShowError(int error)
{
    ShowBox(0, platform::errorText(error), IDS_CAPTION_ERROR, platform::MessageIcon::Information);
}

// Gives the mount path of the volume that holds path. The result is empty for a path that is not
// absolute, without a volume provider, or when no volume matches, so callers must be ready for an
// empty drive.
std::u16string CFolderListCtrl::GetDrive(const std::u16string& path)
{
    if (path.empty() || path.front() != SEPARATOR)
        return {};
    const auto provider = platform::currentVolumeProvider();
    if (!provider)
        return {};
    const std::vector<platform::Volume> volumes = provider->volumes();
    const auto volume = platform::volumeOfPath(volumes, platform::utf16ToUtf8(path));
    return volume ? platform::utf8ToUtf16(volume->mountPath) : std::u16string();
}

// PC paths are absolute and start with "/", so an empty path or one in another form does not count
// as being on disk.
bool CFolderListCtrl::IsOnDisk() const { return !m_folderInfo.path.empty() && m_folderInfo.path.front() == SEPARATOR; }
