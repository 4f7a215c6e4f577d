/*
 * Builds volume ids and display names, orders volumes, and finds the one a path lies on.
 * Everything works on the strings given, without asking the file system, so links and ".." in a
 * path aren't resolved.
 */
#include "system/Volume.h"

#include "system/Utf16.h"

#include <algorithm>
#include <sys/sysmacros.h>

namespace platform {

VolumeId volumeId(unsigned major, unsigned minor)
{
    return VolumeId(makedev(major, minor));
}

std::string volumeIdText(VolumeId id)
{
    return std::to_string(major(id)) + ":" + std::to_string(minor(id));
}

std::u16string volumeDisplayName(std::string_view label, std::string_view mountPath)
{
    if (!label.empty())
        return utf8ToUtf16(label);
    // Trailing slashes go first, so "/media/usb/" is shown as "usb"; the size test keeps the
    // root's own slash.
    while (mountPath.size() > 1 && mountPath.back() == '/')
        mountPath.remove_suffix(1);
    const std::size_t slash = mountPath.rfind('/');
    if (mountPath == "/" || slash == std::string_view::npos)
        return utf8ToUtf16(mountPath);
    return utf8ToUtf16(mountPath.substr(slash + 1));
}

void sortVolumes(std::vector<Volume>& volumes)
{
    std::sort(volumes.begin(), volumes.end(),
              [](const Volume& a, const Volume& b) { return a.mountPath < b.mountPath; });
}

namespace {

bool containsPath(std::string_view mountPath, std::string_view path)
{
    if (!path.starts_with(mountPath))
        return false;
    // The match must end at a component: "/mnt" contains "/mnt/a" but not "/mnt2". The root
    // already ends in a slash.
    return path.size() == mountPath.size() || mountPath.ends_with('/') || path[mountPath.size()] == '/';
}

} // namespace

std::optional<Volume> volumeOfPath(std::span<const Volume> volumes, std::string_view path)
{
    const Volume* best = nullptr;
    for (const Volume& volume : volumes) {
        // The longest match wins, so a path under a nested mount belongs to the inner volume.
        if (!volume.mountPath.empty() && containsPath(volume.mountPath, path)
            && (!best || volume.mountPath.size() > best->mountPath.size()))
            best = &volume;
    }
    if (!best)
        return std::nullopt;
    return *best;
}

} // namespace platform
