#pragma once
// Volumes for tests: each is a folder under the test's root with a kind, a label and a
// readiness. Plugging and unplugging fire the change signal, so registered windows get the
// watcher's notices as they would for a real drive.

#include "system/Event.h"
#include "system/VolumeProvider.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

class CFakeVolumes : public platform::VolumeProvider {
public:
    explicit CFakeVolumes(std::filesystem::path root);

    // Makes the folder root/name (kept when it exists) and offers it as a volume.
    platform::Volume Plug(const std::string& name, platform::VolumeKind kind, const std::string& label = {},
                          bool ready = true);
    // Withdraws the volume and removes its folder, as a pulled drive takes its files along.
    void Unplug(platform::VolumeId id);
    void SetReady(platform::VolumeId id, bool ready);

    std::vector<platform::Volume> volumes() override;
    bool isReady(const platform::Volume& volume) override;
    pollfd changeSignal() override;
    void clearChangeSignal() override;

private:
    struct Entry {
        platform::Volume volume;
        bool ready = true;
    };

    std::filesystem::path m_root;
    std::mutex m_lock;
    std::vector<Entry> m_entries;
    unsigned m_nextMinor = 1;
    platform::Event m_changed{platform::Event::Reset::Manual};
};
