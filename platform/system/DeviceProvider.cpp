/*
 * Keeps the process's provider behind a mutex, creates the default one on first request, and lets
 * a guard swap another in and back.
 */
#include "system/DeviceProvider.h"

#include "system/DeviceSocketProvider.h"

#include <mutex>

namespace platform {

namespace {

std::mutex g_providerLock;
std::shared_ptr<DeviceProvider> g_provider;

// Returns the provider that was in place, null if none was made yet. Putting that null back makes
// the next currentDeviceProvider create the default.
std::shared_ptr<DeviceProvider> exchangeProvider(std::shared_ptr<DeviceProvider> provider)
{
    std::lock_guard lock(g_providerLock);
    std::swap(g_provider, provider);
    return provider;
}

} // namespace

std::shared_ptr<DeviceProvider> currentDeviceProvider()
{
    std::lock_guard lock(g_providerLock);
    if (!g_provider)
        g_provider = std::make_shared<DeviceSocketProvider>();
    return g_provider;
}

ScopedDeviceProvider::ScopedDeviceProvider(std::shared_ptr<DeviceProvider> provider)
    : m_previous(exchangeProvider(std::move(provider)))
{
}

ScopedDeviceProvider::~ScopedDeviceProvider()
{
    exchangeProvider(std::move(m_previous));
}

} // namespace platform
