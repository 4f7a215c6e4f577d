/*
 * Checks device handles against a provider that stands in for real devices. openDevice asks the
 * current provider for a connection and returns a handle for it, or 0 when the provider gives
 * none; lookupDevice and closeDevice then work through that handle. The scope object decides which
 * provider is current and puts the earlier one back at its end.
 */
#include "system/DeviceInterface.h"

#include "system/HandleTable.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class NullDevice final : public DeviceConnection {
public:
    bool control(std::uint32_t, std::span<const std::uint8_t>, std::span<std::uint8_t>) override { return true; }
    std::optional<std::size_t> write(std::span<const std::uint8_t> d) override { return d.size(); }
    std::optional<std::size_t> read(std::span<std::uint8_t> b) override { return b.size(); }
};

// Two devices of one class; opens are counted.
class TwoDevices final : public DeviceProvider {
public:
    std::unique_ptr<DeviceConnection> open(std::string_view classGuid, unsigned index) override
    {
        // Counted before the arguments are checked, so a refused open counts too.
        ++opened;
        if (classGuid != "{00000000-0000-0000-0000-0000000000AA}" || index >= 2)
            return nullptr;
        return std::make_unique<NullDevice>();
    }
    int opened = 0;
};

} // namespace

TEST(DeviceInterface, HandlesNameTheCurrentProvidersDevices)
{
    auto provider = std::make_shared<TwoDevices>();
    const auto before = currentDeviceProvider();
    {
        ScopedDeviceProvider scoped(provider);
        EXPECT_EQ(currentDeviceProvider(), provider);
        const HANDLE device = openDevice("{00000000-0000-0000-0000-0000000000AA}", 1);
        ASSERT_NE(device, 0u);
        EXPECT_NE(lookupDevice(device), nullptr);
        EXPECT_EQ(openDevice("{00000000-0000-0000-0000-0000000000AA}", 2), 0u);
        // One open succeeded and one was refused at index 2, past the last device, and both
        // reached the provider.
        EXPECT_EQ(provider->opened, 2);
        // A device handle is only ever a device handle.
        EXPECT_FALSE(handles().close(device, HandleType::Event));
        EXPECT_TRUE(closeDevice(device));
        EXPECT_EQ(lookupDevice(device), nullptr);
        // The handle is already gone, so a second close reports false.
        EXPECT_FALSE(closeDevice(device));
        EXPECT_EQ(lookupDevice(0), nullptr);
    }
    EXPECT_EQ(currentDeviceProvider(), before);
}
