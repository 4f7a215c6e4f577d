/*
 * Turns the text of a mount table into a sorted list of volumes. Each mount's device number leads
 * to a block device under sysfs, which gives a kernel name and a kind; that name then finds the
 * label collected beforehand from the label links. A number without a sysfs entry drops its mount,
 * and a missing label folder merely leaves the volumes without labels.
 */
#include "system/VolumeTable.h"

#include "system/MountInfo.h"

#include <fstream>
#include <set>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Drive kinds the kernel's name tells, before its removable flag: optical and floppy drives
// report themselves removable too.
struct NamedKind {
    std::string_view prefix;
    VolumeKind kind;
};
constexpr NamedKind NAMED_KINDS[] = {
    {"sr", VolumeKind::Optical},
    {"fd", VolumeKind::Floppy},
};

// A file that is missing or empty counts as a flag that is not set.
bool flagIsSet(const fs::path& file)
{
    std::ifstream in(file);
    char c = 0;
    return in.get(c) && c == '1';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<BlockDevice> readBlockDevice(const fs::path& sysfs, unsigned major, unsigned minor)
{
    std::error_code error;
    // The entry is a link, and resolving it gives the real place in the device tree: 8:17 may lead
    // to .../sdb/sdb1, whose parent folder sdb is the disk. Without this step parent_path() would
    // be the "block" folder.
    const fs::path device =
        fs::canonical(sysfs / "dev" / "block" / (std::to_string(major) + ":" + std::to_string(minor)), error);
    if (error || !fs::is_directory(device, error))
        return std::nullopt;
    const fs::path disk = fs::exists(device / "partition", error) ? device.parent_path() : device;
    BlockDevice block;
    block.name = device.filename().string();
    const std::string diskName = disk.filename().string();
    for (const NamedKind& named : NAMED_KINDS) {
        if (diskName.starts_with(named.prefix)) {
            block.kind = named.kind;
            return block;
        }
    }
    block.kind = flagIsSet(disk / "removable") ? VolumeKind::Removable : VolumeKind::Fixed;
    return block;
}

std::string decodeLabelName(std::string_view name)
{
    std::string decoded;
    decoded.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // An escape needs four characters, so "My\x20Disk" becomes "My Disk"; a cut or malformed
        // one is copied as it stands.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            const int high = hexDigit(name[i + 2]);
            const int low = hexDigit(name[i + 3]);
            if (high >= 0 && low >= 0) {
                decoded.push_back(char((high << 4) | low));
                i += 3;
                continue;
            }
        }
        decoded.push_back(name[i]);
    }
    return decoded;
}

std::map<std::string, std::string> readVolumeLabels(const fs::path& folder)
{
    std::map<std::string, std::string> labels;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path target = fs::read_symlink(it->path(), error);
        if (error) {
            error.clear();
            continue;
        }
        const std::string label = decodeLabelName(it->path().filename().string());
        // A link to "../../sdb1" is filed under "sdb1", the same form as BlockDevice::name.
        auto [entry, inserted] = labels.try_emplace(target.filename().string(), label);
        if (!inserted && label < entry->second)
            entry->second = label;
    }
    return labels;
}

std::vector<Volume> volumesFromMountInfo(std::string_view mountInfo, const VolumeSources& sources)
{
    const auto labels = readVolumeLabels(sources.labels);
    std::vector<Volume> volumes;
    std::set<VolumeId> seen;
    for (const MountEntry& mount : parseMountInfo(mountInfo)) {
        const VolumeId id = volumeId(mount.major, mount.minor);
        // Mounts of a subfolder are passed over before the device is marked as seen, so a later
        // mount of its root still counts.
        if (id == 0 || mount.root != "/" || mount.mountPath.empty() || seen.count(id))
            continue;
        const auto block = readBlockDevice(sources.sysfs, mount.major, mount.minor);
        if (!block)
            continue;
        seen.insert(id);
        const auto label = labels.find(block->name);
        volumes.push_back({id, mount.mountPath, block->kind,
                           volumeDisplayName(label == labels.end() ? std::string_view() : label->second, mount.mountPath)});
    }
    sortVolumes(volumes);
    return volumes;
}

} // namespace platform
