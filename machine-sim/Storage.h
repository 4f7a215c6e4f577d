#pragma once
// One memory of the simulated machine: a tree of folders and files with 8-bit names, optionally
// mirrored into a host folder.
//
// Machine paths separate their parts with backslashes; empty parts are ignored, so "\\EMB",
// "\EMB" and "EMB\" name the same folder. Parts match without regard to ASCII case. The root
// holds only the fixed folders, which can be neither renamed nor deleted.

#include "system/types.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace machine_sim {

class Storage {
public:
    struct Item {
        std::string name;
        bool folder = false;
        std::uint64_t size = 0;
    };

    // fixedFolders are machine paths, parents before their children.
    Storage(const std::vector<std::string>& fixedFolders, std::uint64_t capacity);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Loads what the host folder holds (what fits and has valid names) and writes every later
    // change through to it. False when the folder cannot be made or read.
    bool backBy(const std::filesystem::path& folder);

    bool isFolder(std::string_view path) const;
    bool isFile(std::string_view path) const;
    bool isFixed(std::string_view path) const;
    // Folders first, then files, each ordered by name without regard to ASCII case.
    std::optional<std::vector<Item>> list(std::string_view folder) const;
    std::optional<std::vector<BYTE>> readFile(std::string_view path) const;

    // Whether a file of this size may be stored at path (replacing a file of that name).
    bool canWrite(std::string_view path, std::uint64_t size) const;
    bool writeFile(std::string_view path, std::vector<BYTE> data);
    bool eraseFile(std::string_view path);
    bool renameFile(std::string_view path, std::string_view newName);
    bool createFolder(std::string_view parent, std::string_view name);
    bool renameFolder(std::string_view path, std::string_view newName);
    // Deletes the folder with everything in it.
    bool deleteFolder(std::string_view path);

    std::uint64_t used() const { return m_used; }
    std::uint64_t capacity() const { return m_capacity; }

    // A valid name of one part: 1 to 255 bytes, no control bytes, none of \ / : * ? " < > |,
    // not "." or "..".
    static bool isValidName(std::string_view name);

private:
    struct Node;

    const Node* find(std::string_view path) const;
    Node* find(std::string_view path);
    Node* parentOf(std::string_view path, std::string* leaf);
    std::filesystem::path hostPath(std::string_view path) const;
    bool renameNode(std::string_view path, std::string_view newName, bool folder);
    void load(Node& folder, const std::filesystem::path& host, int depth, int& budget);

    std::unique_ptr<Node> m_root;
    std::uint64_t m_capacity;
    std::uint64_t m_used = 0;
    std::optional<std::filesystem::path> m_backing;
};

} // namespace machine_sim
