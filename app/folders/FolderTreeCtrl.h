#pragma once
// The tree of places: Machine and PC at the root, the places below them and their folders
// below the places. It works as a pair with a file list: choosing an item makes the list show
// that place, and the list makes the tree follow when the user navigates inside it. The
// syncing flag keeps either side from echoing the other.

#include "desktop/TreeView.h"
#include "folders/FolderKinds.h"

#include <string>
#include <vector>

class CFileListCtrl;

class CFolderTreeCtrl : public platform::TreeView {
public:
    using TreeItem = platform::TreeItem;

    explicit CFolderTreeCtrl(platform::Window* parent = nullptr);
    ~CFolderTreeCtrl() override;

    // The picture of a kind; none here.
    virtual int GetKindImage(int kind) const;
    // Shows the machine's state under Machine; nothing here.
    virtual void RefreshMachine(bool onlyIfChanged);

    // Kind and base path of the place above item (its own when it is a place) and the path of
    // item below it; the number of folder levels between them.
    int GetItemPath(TreeItem item, int* kind, std::u16string* path) const;
    TreeItem InsertRoot(int kind, std::u16string text, bool withChildren);
    TreeItem InsertMachineChild(int kind, std::u16string text);
    TreeItem InsertPcChild(int kind, std::u16string text, platform::VolumeId volume = 0);
    TreeItem InsertFolderChild(TreeItem parent, std::u16string text);
    void DeleteChildren(TreeItem item);
    // Drive places for the mounted volumes: gone and unready ones leave, new ready ones come.
    void RefreshDrives();
    // A place's or folder's sub-folders, each with a button when it has sub-folders itself.
    void ExpandFolder(TreeItem item);
    // The sub-folders of path as the children of item, unless they are those already.
    int FillSubfolders(TreeItem item, const std::u16string& path);
    // The names as the children of item (machine folders), unless they are those already.
    void SetChildFolders(TreeItem item, const std::vector<std::u16string>& names);
    // Selects the item of the list's place; false when it is not in the tree.
    bool SelectFolder(int kind, const std::u16string& path, int depth);
    // Reads the Design Folder item again and shows the Design Folder in the list.
    void RefreshDesignFolder();

    void SetList(HWND list) { m_list = list; }
    HWND GetList() const { return m_list; }
    bool IsSyncing() const { return m_syncing; }

    TreeItem GetMachineRoot() const { return m_machineRoot; }
    TreeItem GetPcRoot() const { return m_pcRoot; }
    TreeItem GetOtherRoot() const { return m_otherRoot; }
    const FOLDER_ITEM_DATA* GetItemData(TreeItem item) const;
    // The child of parent with that kind (and volume, when given); 0 when none.
    TreeItem FindChild(TreeItem parent, int kind, platform::VolumeId volume = 0) const;

protected:
    void onItemExpanding(TreeItem item, bool expand) override;
    void onSelectionChanged(TreeItem previous, TreeItem selected) override;
    bool onClicked(const platform::TreeHit& hit) override;
    // The context request of the Folders pane only selects the item under the pointer.
    void onMouse(const platform::MouseEvent& event) override;

    CFileListCtrl* List() const;
    // Selects an item on the list's behalf: no echo to the list.
    void SelectSilently(TreeItem item);

    TreeItem m_machineRoot = 0;
    TreeItem m_pcRoot = 0;
    TreeItem m_otherRoot = 0;
    bool m_machineShown = false;
    HWND m_list = 0;
    bool m_syncing = false;
};
