#pragma once
// Where a file list stands: the folder it shows, its depth below the list's root location and
// the kind of that location, with the disk operations on entries of the folder. PC paths are
// absolute and join with "/".

#include <functional>
#include <string>

#include <vector>

// Location kinds of the PC list.
constexpr int PC_LOCATION_NONE = 0; // the top level, or a folder of a drive
constexpr int PC_LOCATION_DESKTOP = 1;
constexpr int PC_LOCATION_COMPUTER = 2; // the drive list
constexpr int PC_LOCATION_DOCUMENTS = 4;

// folder + "/" + name, with one separator.
std::u16string JoinPcPath(const std::u16string& folder, std::u16string_view name);

// The parts of a path between its separators, empty parts left out.
std::vector<std::u16string> PathComponents(std::u16string_view path, char16_t separator);

// base, or base + " (n)" from n = 2: the first that taken refuses. taken must refuse at most
// limit names, which bounds the search.
std::u16string MakeUniqueName(const std::u16string& base, const std::function<bool(const std::u16string&)>& taken,
    std::size_t limit);

struct tagFolderInfo {
    tagFolderInfo();

    std::u16string GetPath() const { return path; }
    // path + "/" + name; at the Computer location the location becomes 0 and the path the
    // chosen volume's root.
    std::u16string GetChildPath(const std::u16string& name, const std::u16string& volumeRoot);
    // The path without its last part ("/x" gives "/"); the path itself at level 0.
    std::u16string GetParentPath() const;
    // The text after the last "/"; empty for a path without one or shorter than 3 units.
    static std::u16string GetDisplayName(const std::u16string& path);
    // Deletes path + "/" + name: a folder with its tree, anything else (a link included) as an
    // entry. True when it is gone.
    bool DeleteItem(const std::u16string& name) const;
    // Removes the folder and everything in it, never following a link. True when it is gone.
    static bool DeleteTree(const std::u16string& folderPath);
    // base, or base + " (n)" from n = 2, the first that no entry of the folder matches without
    // regard to case; empty when the folder cannot be read.
    std::u16string MakeUniqueName(const std::u16string& base) const;

    std::u16string path;
    std::u16string desktopPath;
    std::u16string documentsPath;
    int level = 0;
    int locationKind = 0;
};
