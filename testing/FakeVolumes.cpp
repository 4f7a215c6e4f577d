/*
 * Keeps a list of pretend volumes backed by real folders and signals an event when one is added or
 * removed. The list is guarded by m_lock, as the test may change it while another thread queries
 * it; the event is set after the change, so a woken reader finds the new state.
 */
#include "testing/FakeVolumes.h"

#include <algorithm>

using namespace platform;

namespace {

// The major number of SCSI disks, so that ids read as real ones in logs.
constexpr unsigned FAKE_MAJOR = 8;

} // namespace

CFakeVolumes::CFakeVolumes(std::filesystem::path root) : m_root(std::move(root)) {}

Volume CFakeVolumes::Plug(const std::string& name, VolumeKind kind, const std::string& label, bool ready)
{
    const std::filesystem::path folder = m_root / name;
    std::filesystem::create_directories(folder);
    Volume volume;
    volume.mountPath = folder.string();
    volume.kind = kind;
    volume.displayName = volumeDisplayName(label, volume.mountPath);
    {
        std::lock_guard lock(m_lock);
        // Minor numbers are not reused, so a name plugged in again gets a new id.
        volume.id = volumeId(FAKE_MAJOR, m_nextMinor++);
        m_entries.push_back({volume, ready});
    }
    m_changed.set();
    return volume;
}

void CFakeVolumes::Unplug(VolumeId id)
{
    {
        std::lock_guard lock(m_lock);
        const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                     [id](const Entry& e) { return e.volume.id == id; });
        // An unknown id changes nothing and raises no signal.
        if (it == m_entries.end())
            return;
        std::filesystem::remove_all(it->volume.mountPath);
        m_entries.erase(it);
    }
    m_changed.set();
}

// Readiness changes silently: no signal is set, so it shows only when isReady() is next asked.
void CFakeVolumes::SetReady(VolumeId id, bool ready)
{
    std::lock_guard lock(m_lock);
    for (Entry& entry : m_entries) {
        if (entry.volume.id == id)
            entry.ready = ready;
    }
}

std::vector<Volume> CFakeVolumes::volumes()
{
    std::vector<Volume> volumes;
    {
        std::lock_guard lock(m_lock);
        for (const Entry& entry : m_entries)
            volumes.push_back(entry.volume);
    }
    sortVolumes(volumes);
    return volumes;
}

bool CFakeVolumes::isReady(const Volume& volume)
{
    std::lock_guard lock(m_lock);
    // Matches by id alone; a volume already unplugged counts as not ready.
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.volume.id == volume.id && e.ready; });
}

pollfd CFakeVolumes::changeSignal()
{
    return {m_changed.fd(), POLLIN, 0};
}

void CFakeVolumes::clearChangeSignal()
{
    // The event is manual-reset, so its descriptor stays readable until this call.
    m_changed.reset();
}
