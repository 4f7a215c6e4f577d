#pragma once
// The system's volumes: the mount table of this process, read afresh on every call.

#include "system/VolumeProvider.h"
#include "system/VolumeTable.h"

#include <string>

namespace platform {

// Whether a failure of the free-space test means the drive holds no medium (ENOMEDIUM, ENXIO,
// ENODEV).
bool meansNoMedium(int error);
// The free-space test on a mount path: statvfs; success and any failure that does not mean
// "no medium" count as ready.
bool isMountReady(const std::string& mountPath);

class SystemVolumes final : public VolumeProvider {
public:
    SystemVolumes();
    ~SystemVolumes() override;
    SystemVolumes(const SystemVolumes&) = delete;
    SystemVolumes& operator=(const SystemVolumes&) = delete;

    std::vector<Volume> volumes() override;
    bool isReady(const Volume& volume) override;
    // The mount table shows POLLPRI and POLLERR once a mount comes or goes.
    pollfd changeSignal() override;

private:
    int m_mountTable;
    VolumeSources m_sources;
};

} // namespace platform
