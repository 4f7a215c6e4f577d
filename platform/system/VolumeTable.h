#pragma once
// The volume table made from the mount table, the block devices in sysfs and udev's label
// links. Each source is a parameter, so that any tree can stand in for the system's.

#include "system/Volume.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct VolumeSources {
    std::filesystem::path sysfs = "/sys";
    std::filesystem::path labels = "/dev/disk/by-label";
};

struct BlockDevice {
    std::string name; // the kernel's name of the device itself ("sdb1")
    VolumeKind kind = VolumeKind::Fixed;
};

// The block device MAJ:MIN under the sysfs tree, its kind taken from its disk (a partition's
// parent); nothing when the number names no block device.
std::optional<BlockDevice> readBlockDevice(const std::filesystem::path& sysfs, unsigned major, unsigned minor);

// "\xHH" escapes of udev's link names decoded.
std::string decodeLabelName(std::string_view name);
// Device name -> label, from the links of the label folder (the smallest label of a device
// that has several).
std::map<std::string, std::string> readVolumeLabels(const std::filesystem::path& folder);

// The volumes of a mount table: mounts of block devices whose root is the whole file system,
// the first line of each device, in the offered order.
std::vector<Volume> volumesFromMountInfo(std::string_view mountInfo, const VolumeSources& sources);

} // namespace platform
