/*
 * Keeps a tree of places and folders in step with a file list. A selection in the tree goes
 * through onSelectionChanged, which turns the item into kind, path and depth for the list;
 * SelectFolder is the way back and walks from a root down to the matching item. Items hold no
 * path: GetItemPath builds it from the item texts and the base path the list gives for the place.
 * m_syncing is set around the calls that would come back from the other side. The Machine and PC
 * roots have to be inserted before their places, which are attached to the remembered root items.
 */
#include "folders/FolderTreeCtrl.h"

#include "desktop/WaitCursor.h"
#include "folders/FileListCtrl.h"
#include "folders/PlacePaths.h"
#include "system/FolderEntries.h"
#include "system/Utf16.h"
#include "system/VolumeProvider.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// Visible sub-folder names of folder, hidden ones too when asked.
std::vector<std::u16string> SubfolderNames(const std::u16string& folder, bool withHidden)
{
    std::vector<platform::FolderEntry> entries;
    std::vector<std::u16string> names;
    // A folder that cannot be read looks the same as one without sub-folders, so its item ends up
    // without children or button.
    if (platform::listFolder(ToFileSystemPath(folder), entries) != platform::FileError::None)
        return names;
    for (const auto& entry : entries)
        if (entry.folder && (withHidden || !entry.hidden))
            names.push_back(entry.name);
    return names;
}

// Whether the texts of the children are exactly the names, in any order.
bool ChildrenAre(const platform::TreeModel& model, platform::TreeItem item, const std::vector<std::u16string>& names)
{
    const auto& children = model.children(item);
    if (children.size() != names.size())
        return false;
    // Equal counts and a child for each name are enough as long as the names differ from one
    // another, as they do within one folder.
    return std::all_of(names.begin(), names.end(), [&](const std::u16string& name) {
        return std::any_of(children.begin(), children.end(), [&](platform::TreeItem c) { return model.text(c) == name; });
    });
}

class RedrawOff {
public:
    explicit RedrawOff(platform::Window& window)
        : m_window(window)
    {
        m_window.setRedraw(false);
    }
    // Runs on early returns and exceptions too, so the window cannot be left with drawing off.
    ~RedrawOff() { m_window.setRedraw(true); }
    // A copy would turn drawing on again when it ends, while the first object still holds it off.
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    platform::Window& m_window;
};

} // namespace

CFolderTreeCtrl::CFolderTreeCtrl(platform::Window* parent)
    : platform::TreeView(parent)
{
}

CFolderTreeCtrl::~CFolderTreeCtrl()
{
    // The list may have been paired with another tree since; its link is cleared just when it
    // still names this one.
    if (CFileListCtrl* list = List(); list && list->GetTree() == handle())
        list->SetTree(0);
}

int CFolderTreeCtrl::GetKindImage(int) const { return -1; }
void CFolderTreeCtrl::RefreshMachine(bool) {}

CFileListCtrl* CFolderTreeCtrl::List() const
{
    // The window is looked up from its handle at each call and the cast gives null for another
    // class, so callers test the result.
    return dynamic_cast<CFileListCtrl*>(platform::Window::fromHandle(m_list));
}

const FOLDER_ITEM_DATA* CFolderTreeCtrl::GetItemData(TreeItem item) const
{
    return dynamic_cast<const FOLDER_ITEM_DATA*>(model().data(item));
}

CFolderTreeCtrl::TreeItem CFolderTreeCtrl::FindChild(TreeItem parent, int kind, platform::VolumeId volume) const
{
    for (const TreeItem child : model().children(parent)) {
        const FOLDER_ITEM_DATA* data = GetItemData(child);
        // Volume 0 matches any volume, which makes the first child of the kind the answer.
        if (data && data->kind == kind && (volume == 0 || data->volume == volume))
            return child;
    }
    return 0;
}

int CFolderTreeCtrl::GetItemPath(TreeItem item, int* kind, std::u16string* path) const
{
    // Climbs through plain folder items up to the first item of another kind, the place. For B
    // inside A below a place with base path /docs, names becomes {B, A}, the path /docs/A/B and
    // the result 2. For a place itself the result is 0 and the path is its base.
    std::vector<std::u16string> names;
    TreeItem place = item;
    const FOLDER_ITEM_DATA* data = GetItemData(place);
    while (data && data->kind == FOLDER_KIND_FOLDER) {
        names.push_back(model().text(place));
        place = model().parent(place);
        data = GetItemData(place);
    }
    // Without a place above the item the kind is 0, which ExpandFolder and onSelectionChanged both
    // turn away.
    const int placeKind = data ? data->kind : FOLDER_KIND_FOLDER;
    if (kind)
        *kind = placeKind;
    if (path) {
        path->clear();
        // The list knows where the places are; without one the path holds just the folder names
        // below the place.
        if (const CFileListCtrl* list = List(); list && data)
            list->GetFolderPath(data, path);
        // The names were gathered from the deepest up, so they are joined in reverse.
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            *path = JoinPlacePath(placeKind, *path, *name);
    }
    return int(names.size());
}

CFolderTreeCtrl::TreeItem CFolderTreeCtrl::InsertRoot(int kind, std::u16string text, bool withChildren)
{
    const int image = GetKindImage(kind);
    const TreeItem item = model().insertItem(0, std::move(text), image, image, std::make_unique<FOLDER_ITEM_DATA>(kind));
    model().setBold(item, true);
    if (withChildren)
        model().setButton(item, true);
    // The remembered roots are what the insert methods, SelectFolder and onItemExpanding go by.
    // Inserting a second root of the same kind would replace the first one here.
    if (kind == FOLDER_KIND_MACHINE)
        m_machineRoot = item;
    else if (kind == FOLDER_KIND_PC)
        m_pcRoot = item;
    else if (kind == FOLDER_KIND_OTHER)
        m_otherRoot = item;
    invalidate();
    return item;
}

CFolderTreeCtrl::TreeItem CFolderTreeCtrl::InsertMachineChild(int kind, std::u16string text)
{
    const int image = GetKindImage(kind);
    const TreeItem item
        = model().insertItem(m_machineRoot, std::move(text), image, image, std::make_unique<FOLDER_ITEM_DATA>(kind));
    invalidate();
    return item;
}

CFolderTreeCtrl::TreeItem CFolderTreeCtrl::InsertPcChild(int kind, std::u16string text, platform::VolumeId volume)
{
    const int image = GetKindImage(kind);
    const TreeItem item
        = model().insertItem(m_pcRoot, std::move(text), image, image, std::make_unique<FOLDER_ITEM_DATA>(kind, volume));
    // The button is given before the place has been read, so that it can be opened; its children
    // are filled in by ExpandFolder.
    model().setButton(item, true);
    invalidate();
    return item;
}

CFolderTreeCtrl::TreeItem CFolderTreeCtrl::InsertFolderChild(TreeItem parent, std::u16string text)
{
    const int image = GetKindImage(FOLDER_KIND_FOLDER);
    const TreeItem item = model().insertItem(parent, std::move(text), image, image,
                                             std::make_unique<FOLDER_ITEM_DATA>(FOLDER_KIND_FOLDER));
    invalidate();
    return item;
}

void CFolderTreeCtrl::DeleteChildren(TreeItem item)
{
    model().deleteChildren(item);
    invalidate();
}

void CFolderTreeCtrl::RefreshDrives()
{
    const auto provider = platform::currentVolumeProvider();
    const std::vector<platform::Volume> volumes = provider->volumes();
    const RedrawOff redraw(*this);
    std::vector<platform::VolumeId> present;
    // Loops over a copy, because deleteItem changes the child list of the model.
    for (const TreeItem child : std::vector<TreeItem>(model().children(m_pcRoot))) {
        const FOLDER_ITEM_DATA* data = GetItemData(child);
        if (!data || !IsDrivePlace(data->kind))
            continue;
        const auto volume = std::find_if(volumes.begin(), volumes.end(), [&](const platform::Volume& v) { return v.id == data->volume; });
        if (volume == volumes.end()) {
            model().deleteItem(child);
            continue;
        }
        // Noted before the readiness test, so that the second loop passes over a drive just
        // removed as not ready instead of asking it again.
        present.push_back(volume->id);
        if (data->kind != FOLDER_KIND_FIXED_DRIVE && !provider->isReady(*volume))
            model().deleteItem(child);
    }
    for (const platform::Volume& volume : volumes) {
        if (std::find(present.begin(), present.end(), volume.id) != present.end())
            continue;
        const std::optional<int> kind = FolderKindOfVolume(volume.kind);
        // Fixed drives are shown without asking whether they are ready; optical and removable ones
        // have to be ready.
        if (!kind || (*kind != FOLDER_KIND_FIXED_DRIVE && !provider->isReady(volume)))
            continue;
        InsertPcChild(*kind, volume.displayName, volume.id);
    }
}

void CFolderTreeCtrl::ExpandFolder(TreeItem item)
{
    int kind = 0;
    std::u16string path;
    GetItemPath(item, &kind, &path);
    // Leaves out machine places, whose folders come through SetChildFolders, and items without a
    // place.
    if (!IsPcPlace(kind))
        return;
    // With no Design Folder there is nothing to list, so the item loses its button.
    // RefreshDesignFolder gives it back before reading again.
    if (kind == FOLDER_KIND_DESIGN_FOLDER && path.empty()) {
        model().setButton(item, false);
        invalidate();
        return;
    }
    const RedrawOff redraw(*this);
    FillSubfolders(item, path);
    model().sortChildren(item);
    for (const TreeItem child : model().children(item)) {
        // Reads one level further down to decide on the button, which costs one folder listing for
        // each child.
        const bool button = !SubfolderNames(JoinPlacePath(kind, path, model().text(child)), false).empty();
        if (model().hasButton(child) != button)
            model().setButton(child, button);
    }
}

int CFolderTreeCtrl::FillSubfolders(TreeItem item, const std::u16string& path)
{
    int kind = 0;
    GetItemPath(item, &kind, nullptr);
    // Hidden sub-folders are listed just below the Design Folder place.
    const std::vector<std::u16string> names = SubfolderNames(path, kind == FOLDER_KIND_DESIGN_FOLDER);
    // Children that already match are left alone, because replacing them would lose their own
    // children and expanded state.
    if (!ChildrenAre(model(), item, names)) {
        model().deleteChildren(item);
        for (const auto& name : names)
            InsertFolderChild(item, name);
    }
    return int(model().children(item).size());
}

void CFolderTreeCtrl::SetChildFolders(TreeItem item, const std::vector<std::u16string>& names)
{
    if (ChildrenAre(model(), item, names))
        return;
    const RedrawOff redraw(*this);
    model().deleteChildren(item);
    for (const auto& name : names)
        InsertFolderChild(item, name);
    model().sortChildren(item);
    if (!model().children(item).empty())
        model().expand(item);
    ensureVisible(item);
}

void CFolderTreeCtrl::SelectSilently(TreeItem item)
{
    // The flag is cleared afterwards, not restored, so this must not be called while a sync is
    // running. SelectFolder makes sure of that with its first test.
    m_syncing = true;
    model().select(item);
    m_syncing = false;
}

bool CFolderTreeCtrl::SelectFolder(int kind, const std::u16string& path, int depth)
{
    // During a sync the request is an echo of the tree's own call to the list. The kinds from 1 to
    // 12 have a place in the tree; favourites, recent files and others do not.
    if (m_syncing || kind < FOLDER_KIND_MACHINE || kind > FOLDER_KIND_REMOVABLE_DRIVE)
        return false;
    TreeItem root = m_pcRoot;
    if (kind == FOLDER_KIND_MACHINE) {
        root = m_machineRoot;
    } else if (IsMachinePlace(kind)) {
        // Brings the places below Machine up to date first, since the wanted one may have come or
        // gone.
        RefreshMachine(true);
        root = m_machineRoot;
    }
    if (!root)
        return false;
    const FOLDER_ITEM_DATA* rootData = GetItemData(root);
    // The page of a root has no path below it, so path and depth are not looked at.
    if (rootData && rootData->kind == kind) {
        SelectSilently(root);
        ensureVisible(root);
        return true;
    }
    if (!model().hasButton(root))
        return false;
    if (root == m_machineRoot && model().children(root).empty())
        RefreshMachine(false);

    // A drive is the volume that holds the path: the one with the longest mount folder.
    platform::VolumeId volume = 0;
    if (IsDrivePlace(kind)) {
        const auto volumes = platform::currentVolumeProvider()->volumes();
        const auto found = platform::volumeOfPath(volumes, platform::utf16ToUtf8(path));
        // A path on no known volume cannot be shown, and going on with volume 0 would pick the
        // first drive of that kind.
        if (!found)
            return false;
        volume = found->id;
    }
    TreeItem current = FindChild(root, kind, volume);
    if (!current)
        return false;

    bool found = true;
    if (!path.empty() && depth >= 1) {
        // Just the part below the place is looked up: for /media/disk/a/b with depth 2 these are a
        // and b. Fewer components than depth count as not found.
        const std::vector<std::u16string> components = LastPlaceComponents(kind, path, depth);
        found = int(components.size()) == depth;
        for (std::size_t i = 0; found && i < components.size(); ++i) {
            // A place or folder that was never opened has no children to look among yet.
            if (model().children(current).empty())
                model().expand(current);
            // Fetched after the expansion above, which may have filled the list.
            const auto& children = model().children(current);
            // On Linux "A" and "a" can be siblings: the exact name first.
            auto match = std::find_if(children.begin(), children.end(), [&](TreeItem c) { return model().text(c) == components[i]; });
            if (match == children.end())
                match = std::find_if(children.begin(), children.end(), [&](TreeItem c) {
                    // The second pass accepts a name that differs in ASCII case.
                    return platform::equalsIgnoringAsciiCase(model().text(c), components[i]);
                });
            found = match != children.end();
            if (!found)
                break;
            current = *match;
            model().expand(current);
        }
    }
    if (!found)
        return false;
    // The selection changes once the whole path has been found, so a failed search leaves it as it
    // was, though items opened on the way stay open.
    SelectSilently(current);
    if (model().children(current).empty())
        model().expand(current);
    ensureVisible(current);
    return true;
}

void CFolderTreeCtrl::RefreshDesignFolder()
{
    const TreeItem item = FindChild(m_pcRoot, FOLDER_KIND_DESIGN_FOLDER);
    if (!item)
        return;
    const platform::WaitCursor wait;
    // Without children, ExpandFolder cannot find them matching and keep them, so the folder is
    // built anew together with its buttons.
    model().deleteChildren(item);
    model().setButton(item, true);
    ExpandFolder(item);
    if (CFileListCtrl* list = List()) {
        // Keeps SelectFolder from acting if the list calls back while it changes folder.
        m_syncing = true;
        list->SetFolder(FOLDER_KIND_DESIGN_FOLDER, list->GetExistingDesignFolder(), 0);
        m_syncing = false;
    }
    invalidate();
}

void CFolderTreeCtrl::onItemExpanding(TreeItem item, bool expand)
{
    if (!expand)
        return;
    if (item == m_machineRoot) {
        if (model().children(item).empty())
            RefreshMachine(false);
    } else if (item == m_pcRoot) {
        // Drives come and go, so they are looked up at each expansion, while Machine is filled
        // just when it is empty.
        RefreshDrives();
    } else if (model().children(item).empty() || !m_syncing) {
        // An expansion reads the folder again to show what is on disk now. During a sync a folder
        // that has children already is left as it is.
        ExpandFolder(item);
    }
}

void CFolderTreeCtrl::onSelectionChanged(TreeItem previous, TreeItem selected)
{
    // The very first selection, with no previous item, is not passed on to the list.
    if (m_syncing || previous == 0)
        return;
    int kind = 0;
    std::u16string path;
    const int depth = GetItemPath(selected, &kind, &path);
    CFileListCtrl* list = List();
    if (!list || kind <= 0)
        return;
    // Set before SetFolder, so that a call back into SelectFolder returns at once instead of
    // changing the selection again.
    m_syncing = true;
    const platform::WaitCursor wait;
    list->SetFolder(kind, path, depth);
    m_syncing = false;
}

bool CFolderTreeCtrl::onClicked(const platform::TreeHit& hit)
{
    if (!hit.onItem())
        return platform::TreeView::onClicked(hit);
    // The first click selects and opens an item; a further click on the selected item closes or
    // opens it.
    if (model().selectedItem() != hit.item) {
        model().select(hit.item);
        model().expand(hit.item);
        ensureVisible(hit.item);
    } else {
        model().toggle(hit.item);
    }
    return true;
}

void CFolderTreeCtrl::onMouse(const platform::MouseEvent& event)
{
    // Other events than the release of the right button keep the handling of the base class.
    if (event.button != platform::MouseButton::Right || event.kind != platform::MouseEvent::Kind::Up)
        return platform::TreeView::onMouse(event);
    if (const platform::TreeHit hit = hitTest(event.point); hit.item) {
        model().select(hit.item);
        invalidate();
    }
}
