#pragma once
// A mounted file system that the system offers as a drive: its device number, where it is
// mounted, what kind of drive holds it and the name it is shown by.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class VolumeKind { Fixed, Removable, Optical, Floppy };

// The device number of the file system's block device; never 0, so 0 means none.
using VolumeId = std::uint64_t;

struct Volume {
    VolumeId id = 0;
    std::string mountPath;
    VolumeKind kind = VolumeKind::Fixed;
    std::u16string displayName;
    friend bool operator==(const Volume&, const Volume&) = default;
};

VolumeId volumeId(unsigned major, unsigned minor);
// "MAJ:MIN", as logs show it.
std::string volumeIdText(VolumeId id);

// The label when there is one (UTF-8), else the mount path's last component, "/" for the root.
std::u16string volumeDisplayName(std::string_view label, std::string_view mountPath);

// Puts volumes in the order they are offered: by mount path, byte by byte, so "/" comes first.
void sortVolumes(std::vector<Volume>& volumes);

// The volume whose mount path is the longest one that prefixes path at a component boundary.
std::optional<Volume> volumeOfPath(std::span<const Volume> volumes, std::string_view path);

} // namespace platform
