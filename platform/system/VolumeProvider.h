#pragma once
// Volumes behind a provider: the system's mount table (SystemVolumes) unless a test puts
// another in its place.

#include "system/Volume.h"

#include <memory>
#include <poll.h>
#include <vector>

namespace platform {

class VolumeProvider {
public:
    virtual ~VolumeProvider() = default;
    // The present volumes, in the offered order. Called from any thread.
    virtual std::vector<Volume> volumes() = 0;
    // The free-space test: false only when the drive holds no medium.
    virtual bool isReady(const Volume& volume) = 0;
    // A descriptor and the poll events it shows when the volumes may have changed; a negative
    // descriptor when nothing tells.
    virtual pollfd changeSignal() = 0;
    // Called once a signalled change has settled, before the volumes are read again.
    virtual void clearChangeSignal() {}
};

// The process's provider: SystemVolumes unless another has been put in its place.
std::shared_ptr<VolumeProvider> currentVolumeProvider();

// Puts a provider in place for the guard's lifetime (tests).
class ScopedVolumeProvider {
public:
    explicit ScopedVolumeProvider(std::shared_ptr<VolumeProvider> provider);
    ~ScopedVolumeProvider();
    ScopedVolumeProvider(const ScopedVolumeProvider&) = delete;
    ScopedVolumeProvider& operator=(const ScopedVolumeProvider&) = delete;

private:
    std::shared_ptr<VolumeProvider> m_previous;
};

} // namespace platform
