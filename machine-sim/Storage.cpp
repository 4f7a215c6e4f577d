/*
 * Keeps a tree of named folders and files in memory, with a byte limit and an optional copy in a
 * host folder. Paths are split at backslashes and walked from the root by find(), which the other
 * operations build on. Each change is checked against the tree first, then made on the host if
 * there is one, and only then in memory, so a refused host operation leaves the tree and m_used as
 * they were. m_used is the sum of all file sizes and stays within m_capacity. backBy() fills the
 * tree from the host and then creates the tree's folders there.
 */
#include "machine-sim/Storage.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

namespace machine_sim {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t MAX_NAME = 255;
constexpr int MAX_DEPTH = 16;
// Limits what one backBy() call takes in, folders and files counted together over the whole tree.
constexpr int MAX_LOADED_ITEMS = 10000;

char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldAscii(x) == foldAscii(y);
           });
}

bool nameBefore(std::string_view a, std::string_view b)
{
    // Compared as unsigned bytes, so names with bytes from 0x80 up sort after ASCII even where
    // char is signed.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(foldAscii(x)) < static_cast<unsigned char>(foldAscii(y));
    });
}

// The parts are views into path, so its characters must outlive them. "\A\\b" gives "A" and "b";
// an empty path or a lone backslash gives no parts, which find() takes as the root.
std::vector<std::string_view> splitPath(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t cut = path.find('\\');
        const std::string_view part = path.substr(0, cut);
        if (!part.empty())
            parts.push_back(part);
        if (cut == std::string_view::npos)
            break;
        path.remove_prefix(cut + 1);
    }
    return parts;
}

} // namespace

// A folder or a file; only the root has no parent. Parents own their children through unique_ptr,
// so a Node pointer stays valid when the children vector grows, until that node is erased.
struct Storage::Node {
    std::string name;
    bool folder = true;
    bool fixed = false;
    Node* parent = nullptr;
    std::vector<BYTE> data;
    std::vector<std::unique_ptr<Node>> children;

    Node* child(std::string_view childName) const
    {
        for (const auto& c : children)
            if (sameName(c->name, childName))
                return c.get();
        return nullptr;
    }
    // Does not look for a node of the same name; callers check with child() first, which keeps
    // names unique within a folder.
    Node* add(std::string childName, bool isFolder)
    {
        auto node = std::make_unique<Node>();
        node->name = std::move(childName);
        node->folder = isFolder;
        node->parent = this;
        children.push_back(std::move(node));
        return children.back().get();
    }
    std::uint64_t bytes() const
    {
        std::uint64_t sum = data.size();
        for (const auto& c : children)
            sum += c->bytes();
        return sum;
    }
    fs::path relative() const
    {
        // Built from the stored names, not from the caller's path, so the letter case matches the
        // host's entries. The root gives an empty path.
        return parent ? parent->relative() / name : fs::path();
    }
};

bool Storage::isValidName(std::string_view name)
{
    if (name.empty() || name.size() > MAX_NAME || name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be
        // refused as control bytes.
        return static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    });
}

Storage::Storage(const std::vector<std::string>& fixedFolders, std::uint64_t capacity)
    : m_root(std::make_unique<Node>()), m_capacity(capacity)
{
    // Being fixed also keeps the root away from the rename and delete code, which follows
    // node->parent without a null check.
    m_root->fixed = true;
    for (const std::string& path : fixedFolders) {
        Node* at = m_root.get();
        for (std::string_view part : splitPath(path)) {
            Node* next = at->child(part);
            at = next ? next : at->add(std::string(part), true);
        }
        // Only the last part is marked. "\A\B" alone would leave A free to be renamed, so A has to
        // be listed itself to be fixed.
        at->fixed = true;
    }
}

// Defined here because destroying m_root needs the complete Node type, which the header only
// declares.
Storage::~Storage() = default;

const Storage::Node* Storage::find(std::string_view path) const
{
    const auto parts = splitPath(path);
    if (parts.size() > MAX_DEPTH)
        return nullptr;
    const Node* at = m_root.get();
    for (std::string_view part : parts) {
        if (!at->folder || !(at = at->child(part)))
            return nullptr;
    }
    return at;
}

Storage::Node* Storage::find(std::string_view path)
{
    return const_cast<Node*>(std::as_const(*this).find(path));
}

// The existing folder that would hold the last part of path, below the root.
Storage::Node* Storage::parentOf(std::string_view path, std::string* leaf)
{
    auto parts = splitPath(path);
    // At least two parts are needed, so no file can be stored directly in the root.
    if (parts.size() < 2 || parts.size() > MAX_DEPTH || !isValidName(parts.back()))
        return nullptr;
    *leaf = std::string(parts.back());
    std::string parentPath;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        parentPath.append("\\").append(parts[i]);
    Node* parent = find(parentPath);
    return (parent && parent->folder) ? parent : nullptr;
}

// Call only with m_backing set, since it is dereferenced unchecked once the node is found.
fs::path Storage::hostPath(std::string_view path) const
{
    const Node* node = find(path);
    return node ? *m_backing / node->relative() : fs::path();
}

bool Storage::isFolder(std::string_view path) const
{
    const Node* node = find(path);
    return node && node->folder;
}

bool Storage::isFile(std::string_view path) const
{
    const Node* node = find(path);
    return node && !node->folder;
}

bool Storage::isFixed(std::string_view path) const
{
    const Node* node = find(path);
    return node && node->fixed;
}

std::optional<std::vector<Storage::Item>> Storage::list(std::string_view folder) const
{
    const Node* node = find(folder);
    if (!node || !node->folder)
        return std::nullopt;
    std::vector<Item> items;
    for (const auto& c : node->children)
        items.push_back({c->name, c->folder, c->data.size()});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.folder != b.folder)
            return a.folder;
        return nameBefore(a.name, b.name);
    });
    return items;
}

std::optional<std::vector<BYTE>> Storage::readFile(std::string_view path) const
{
    const Node* node = find(path);
    if (!node || node->folder)
        return std::nullopt;
    return node->data;
}

bool Storage::canWrite(std::string_view path, std::uint64_t size) const
{
    std::string leaf;
    // parentOf() is non-const only because it hands out a changeable node; nothing is modified
    // here.
    const Node* parent = const_cast<Storage*>(this)->parentOf(path, &leaf);
    if (!parent)
        return false;
    const Node* existing = parent->child(leaf);
    if (existing && existing->folder)
        return false;
    const std::uint64_t freed = existing ? existing->data.size() : 0;
    // The file being replaced gives its bytes back. With capacity 100, 90 used and an old file of
    // 30, up to 100 - (90 - 30) = 40 bytes fit.
    return size <= m_capacity - (m_used - freed);
}

bool Storage::writeFile(std::string_view path, std::vector<BYTE> data)
{
    if (!canWrite(path, data.size()))
        return false;
    std::string leaf;
    Node* parent = parentOf(path, &leaf);
    Node* node = parent->child(leaf);
    if (m_backing) {
        // An existing file keeps its stored spelling, so writing "a.x" over "A.x" reaches the same
        // host file.
        const fs::path host = *m_backing / parent->relative() / (node ? node->name : leaf);
        std::ofstream out(host, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        // Flushing brings out write errors while the tree is still unchanged.
        if (!out.flush())
            return false;
    }
    if (!node)
        node = parent->add(leaf, false);
    // A new node has no data yet, so the same sum serves both cases. It must precede the move,
    // which empties data's known size.
    m_used = m_used - node->data.size() + data.size();
    node->data = std::move(data);
    return true;
}

bool Storage::eraseFile(std::string_view path)
{
    Node* node = find(path);
    if (!node || node->folder)
        return false;
    if (m_backing) {
        std::error_code ec;
        if (!fs::remove(hostPath(path), ec))
            return false;
    }
    // The size is taken before the erase below, which destroys the node.
    m_used -= node->data.size();
    auto& siblings = node->parent->children;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == node; }));
    return true;
}

bool Storage::renameNode(std::string_view path, std::string_view newName, bool folder)
{
    Node* node = find(path);
    if (!node || node->folder != folder || node->fixed || !isValidName(newName))
        return false;
    Node* clash = node->parent->child(newName);
    // A clash with the node itself is allowed, so a rename that only changes case, "abc" to "ABC",
    // works.
    if (clash && clash != node)
        return false;
    if (m_backing) {
        std::error_code ec;
        // Taken while the node still has its old name, as the host path is built from it.
        const fs::path from = hostPath(path);
        fs::rename(from, from.parent_path() / std::string(newName), ec);
        if (ec)
            return false;
    }
    node->name = std::string(newName);
    return true;
}

bool Storage::renameFile(std::string_view path, std::string_view newName)
{
    return renameNode(path, newName, false);
}

bool Storage::renameFolder(std::string_view path, std::string_view newName)
{
    return renameNode(path, newName, true);
}

bool Storage::createFolder(std::string_view parentPath, std::string_view name)
{
    Node* parent = find(parentPath);
    // The root is refused because it holds only the fixed folders. A parent of 15 parts may get a
    // child and one of 16 may not, since find() rejects paths of more than 16 parts.
    if (!parent || !parent->folder || parent == m_root.get() || !isValidName(name) || parent->child(name)
        || splitPath(parentPath).size() + 1 > MAX_DEPTH)
        return false;
    if (m_backing) {
        std::error_code ec;
        if (!fs::create_directory(*m_backing / parent->relative() / std::string(name), ec))
            return false;
    }
    parent->add(std::string(name), true);
    return true;
}

bool Storage::deleteFolder(std::string_view path)
{
    Node* node = find(path);
    if (!node || !node->folder || node->fixed)
        return false;
    if (m_backing) {
        std::error_code ec;
        // remove_all() reports an error as -1; a count of 0, for a host folder already gone,
        // passes.
        if (fs::remove_all(hostPath(path), ec) == static_cast<std::uintmax_t>(-1))
            return false;
    }
    m_used -= node->bytes();
    auto& siblings = node->parent->children;
    siblings.erase(std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == node; }));
    return true;
}

bool Storage::backBy(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories() also returns false for a folder that already exists, so the outcome is
    // checked here instead.
    if (!fs::is_directory(folder, ec))
        return false;
    m_backing = folder;
    int budget = MAX_LOADED_ITEMS;
    load(*m_root, folder, 0, budget);
    // The fixed folders exist on the host too.
    std::vector<const Node*> pending = {m_root.get()};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        for (const auto& c : node->children) {
            if (!c->folder)
                continue;
            // Makes one level only, which is enough because a folder is queued after it has been
            // handled and its children come later.
            fs::create_directory(folder / c->relative(), ec);
            pending.push_back(c.get());
        }
    }
    return true;
}

void Storage::load(Node& folder, const fs::path& host, int depth, int& budget)
{
    std::error_code ec;
    fs::directory_iterator it(host, ec);
    // increment() sets ec anew, so an error from a check in the body skips that entry without
    // ending the loop. The iteration order is unspecified, so which items get in when space or
    // budget runs out is too.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (budget <= 0)
            return;
        const std::string name = it->path().filename().string();
        // Names that the machine could not hold stay on the host, unseen.
        if (!isValidName(name) || (folder.parent == nullptr && !folder.child(name)))
            continue;
        Node* existing = folder.child(name);
        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            // depth is the number of parts in the current folder's path. Folders load down to 15
            // parts, which leaves the 16th for the files in them. Symbolic links are not followed.
            if (depth + 1 >= MAX_DEPTH)
                continue;
            Node* sub = existing ? existing : folder.add(name, true);
            if (!sub->folder)
                continue;
            --budget;
            load(*sub, it->path(), depth + 1, budget);
        } else if (it->is_regular_file(ec) && !it->is_symlink(ec) && !existing) {
            const std::uint64_t size = it->file_size(ec);
            if (ec || size > m_capacity - m_used)
                continue;
            std::ifstream in(it->path(), std::ios::binary);
            std::vector<BYTE> data(size);
            // A file that has become shorter than its reported size fails here and is skipped
            // before it counts towards budget or m_used.
            if (!in.read(reinterpret_cast<char*>(data.data()), std::streamsize(size)))
                continue;
            --budget;
            m_used += size;
            folder.add(name, false)->data = std::move(data);
        }
    }
}

} // namespace machine_sim
