/*
 * Keeps one process-wide provider behind a mutex and creates SystemVolumes on the first request
 * that finds none. Callers get their own shared_ptr, so a provider swapped out meanwhile lives
 * until they release it.
 */
#include "system/VolumeProvider.h"

#include "system/SystemVolumes.h"

#include <mutex>

namespace platform {

namespace {

std::mutex g_providerLock;
std::shared_ptr<VolumeProvider> g_provider;

std::shared_ptr<VolumeProvider> exchangeProvider(std::shared_ptr<VolumeProvider> provider)
{
    std::lock_guard lock(g_providerLock);
    std::swap(g_provider, provider);
    return provider;
}

} // namespace

std::shared_ptr<VolumeProvider> currentVolumeProvider()
{
    std::lock_guard lock(g_providerLock);
    if (!g_provider)
        g_provider = std::make_shared<SystemVolumes>();
    return g_provider;
}

ScopedVolumeProvider::ScopedVolumeProvider(std::shared_ptr<VolumeProvider> provider)
    : m_previous(exchangeProvider(std::move(provider)))
{
}

ScopedVolumeProvider::~ScopedVolumeProvider()
{
    // If nothing was set before, null goes back and the next request creates SystemVolumes.
    exchangeProvider(std::move(m_previous));
}

} // namespace platform
