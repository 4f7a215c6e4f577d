/*
 * Lists the mounted volumes by parsing this process's mount table, and tests whether a volume's
 * drive holds a medium. One descriptor on the table stays open for the object's life, only to be
 * polled for changes; listing reads the table by path instead.
 */
#include "system/SystemVolumes.h"

#include "system/FileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* MOUNT_TABLE = "/proc/self/mountinfo";
// Far above any real table; a bound all the same.
constexpr std::uint64_t MOUNT_TABLE_LIMIT = 16u << 20;

} // namespace

bool meansNoMedium(int error)
{
    return error == ENOMEDIUM || error == ENXIO || error == ENODEV;
}

bool isMountReady(const std::string& mountPath)
{
    struct statvfs info {};
    // errno is read only after statvfs fails; EACCES, for one, still counts as ready.
    return ::statvfs(mountPath.c_str(), &info) == 0 || !meansNoMedium(errno);
}

SystemVolumes::SystemVolumes() : m_mountTable(::open(MOUNT_TABLE, O_RDONLY | O_CLOEXEC)) {}

SystemVolumes::~SystemVolumes()
{
    if (m_mountTable >= 0)
        ::close(m_mountTable);
}

std::vector<Volume> SystemVolumes::volumes()
{
    std::vector<std::uint8_t> bytes;
    if (readWholeFile(MOUNT_TABLE, MOUNT_TABLE_LIMIT, bytes) != FileError::None)
        return {};
    return volumesFromMountInfo(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), m_sources);
}

bool SystemVolumes::isReady(const Volume& volume)
{
    return isMountReady(volume.mountPath);
}

pollfd SystemVolumes::changeSignal()
{
    // The descriptor is -1 when the open failed, which poll ignores.
    return {m_mountTable, POLLPRI | POLLERR, 0};
}

} // namespace platform
