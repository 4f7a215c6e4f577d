#pragma once
// A list that shows one place at a time: a root page of places, a PC folder or a folder of the
// machine. It keeps the place as a folder kind, a path and a depth below the place, holds the
// place's folders and files, fills itself with folders first and files after them, and
// navigates: a click opens, Backspace goes up, Space opens. It keeps the linked Folders tree in
// step. The design browser derives from it and supplies the design steps.

#include "desktop/ListView.h"
#include "folders/FileItem.h"
#include "folders/FolderKinds.h"
#include "system/Volume.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CFolderTreeCtrl;

class CFileListCtrl : public platform::ListView {
public:
    explicit CFileListCtrl(platform::Window* parent = nullptr);
    ~CFileListCtrl() override;

    // ---- The steps a derived list supplies, in this order ----
    virtual bool ChooseDesignFolder();
    // Rebuilds the control for the current place.
    virtual void Refresh();
    // Changes place; false for a negative kind.
    virtual bool SetFolder(int kind, const std::u16string& path, int depth);
    // One level up; false when nothing happened.
    virtual bool GoUp();
    virtual bool AddFile(const std::u16string& name, int hoop);
    // A file of a PC folder; false when it is not a regular file that opens.
    virtual bool AddFileByPath(const std::u16string& path);
    virtual bool AddFolder(const std::u16string& name);
    virtual void ClearItems();
    virtual void StartThumbnails();
    virtual bool ShowReceivedFile(const BYTE* data, UINT size, const std::u16string& name);
    virtual void FillItems();
    virtual void FillRoot();
    virtual void OpenFile(const std::u16string& name);

    // The base path of a place: the machine's root path for its storages, Desktop and
    // Documents from the process's paths, the Design Folder when it is an existing folder, a
    // drive's mount folder (with the root path below it for removable drives). False, with out
    // empty, for kinds without one.
    bool GetFolderPath(const FOLDER_ITEM_DATA* place, std::u16string* out) const;
    // The display name and kind of the volume that holds path; false when none does.
    bool GetDriveDisplayName(const std::u16string& path, std::u16string* out, platform::VolumeKind* kind) const;
    // False when the path is empty.
    bool GetCurrentPath(std::u16string* out) const;
    void EnumerateFolder(const std::u16string& path);
    void OpenItem(int index);
    // Device notices, passed on by the design-select view.
    void OnMachineChanged(bool connected);
    void OnVolumesChanged();
    // Places by kind, volumes in the offered order, folders before files; others equal.
    int CompareItems(const FOLDER_ITEM_DATA& a, const FOLDER_ITEM_DATA& b) const;

    // The tree this list drives (0 for none); the tree links back on its side.
    void SetTree(HWND tree) { m_tree = tree; }
    HWND GetTree() const { return m_tree; }

    int GetKind() const { return m_kind; }
    int GetDepth() const { return m_depth; }
    const std::u16string& GetPath() const { return m_path; }
    void SetRootPath(std::u16string path) { m_rootPath = std::move(path); }
    const std::u16string& GetRootPath() const { return m_rootPath; }
    void SetDesignFolder(std::u16string path) { m_designFolder = std::move(path); }
    const std::u16string& GetDesignFolder() const { return m_designFolder; }
    // The Design Folder when it is set and an existing folder, else empty.
    std::u16string GetExistingDesignFolder() const;

    const std::vector<std::unique_ptr<CFileItem>>& GetFiles() const { return m_files; }
    const std::vector<std::unique_ptr<CFileItem>>& GetFolders() const { return m_folders; }

    // The text and record of a control item; empty and null for an item that does not exist.
    std::u16string GetItemText(int index) const;
    const FOLDER_ITEM_DATA* GetItemData(int index) const;

protected:
    // Appends a control item with its text, picture and record; its index.
    int InsertItem(std::u16string text, int image, std::unique_ptr<FOLDER_ITEM_DATA> data);
    // Sorts the control with CompareItems.
    void SortItems();
    CFolderTreeCtrl* Tree() const;

    void onClicked(const platform::ListHit& hit) override;
    // On the focused item when it is selected.
    void onDoubleClicked(const platform::ListHit& hit) override;
    bool onKeyDown(UINT key) override;

    HWND m_tree = 0;
    int m_kind = FOLDER_KIND_PC;
    int m_depth = 0;
    std::u16string m_path;
    std::u16string m_rootPath;
    std::u16string m_designFolder;
    std::vector<std::unique_ptr<CFileItem>> m_files;
    std::vector<std::unique_ptr<CFileItem>> m_folders;

private:
    platform::VolumeId m_volume = 0; // of a drive place
    std::vector<platform::Volume> m_sortVolumes; // the offered order while the control sorts
};
