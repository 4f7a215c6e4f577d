/*
 * Checks that a registered window gets a message when a volume arrives or goes, and that the
 * messages stop after unregistering. A fake volume provider stands in for the system's drives; the
 * test plugs volumes in and out, then pumps the window until the recorder has seen enough notices.
 * The fake itself is checked at the end.
 */
#include "system/VolumeNotifier.h"

#include "system/MessageTarget.h"
#include "system/MessageWindow.h"
#include "system/VolumeProvider.h"

#include "testing/FakeVolumes.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace platform;

namespace {

// Keeps the id, the change and the volumes of each volume notice so that the test can compare them
// later. Messages with another payload are not recorded, and a DeviceNotice fails the test.
class Recorder : public MessageTarget {
public:
    LRESULT handleMessage(const Message& message) override
    {
        EXPECT_EQ(message.payload.get<DeviceNotice>(), nullptr);
        if (const VolumeNotice* notice = message.payload.get<VolumeNotice>())
            notices.push_back({message.id, message.wParam, notice->volumes});
        return 0;
    }
    struct Seen {
        UINT id;
        WPARAM change;
        std::vector<VolumeId> volumes;
    };
    std::vector<Seen> notices;
};

// The notices come from the watcher's thread; wait for them (or give up).
bool AwaitNotices(MessageWindow& window, Recorder& owner, std::size_t count,
                  std::chrono::milliseconds patience = std::chrono::seconds(10))
{
    // The deadline uses the real steady clock, so the virtual clock installed by the test cannot
    // hold it up.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (owner.notices.size() < count && std::chrono::steady_clock::now() < deadline) {
        // Waits in slices of 100 ms so that the deadline is looked at even when no message comes.
        if (window.waiting().wait(Milliseconds(100)))
            window.deliver();
    }
    return owner.notices.size() >= count;
}

} // namespace

TEST(VolumeNotifier, PostsArrivalAndRemovalUntilUnregistered)
{
    auto volumes = std::make_shared<CFakeVolumes>(testing_support::freshFolder("notices"));
    ScopedVolumeProvider provider(volumes);
    // Plugged in before the registration, so it must not be announced; the exact count of two
    // notices below relies on this.
    const Volume present = volumes->Plug("present", VolumeKind::Fixed);
    VirtualClock clock;
    ScopedClock scopedClock(clock);
    // The recorder is declared before the window, which is built on it, and so is destroyed after
    // it.
    Recorder owner;
    MessageWindow window(owner);
    const HANDLE notification = registerVolumeNotification(window.handle());
    ASSERT_NE(notification, 0u);

    const Volume stick = volumes->Plug("stick", VolumeKind::Removable, "STICK");
    // The stick stays in until its arrival has been seen. Unplugging it at once could let both
    // changes pass before the watcher looks.
    ASSERT_TRUE(AwaitNotices(window, owner, 1));
    volumes->Unplug(stick.id);
    ASSERT_TRUE(AwaitNotices(window, owner, 2));

    ASSERT_EQ(owner.notices.size(), 2u);
    EXPECT_EQ(owner.notices[0].id, DEVICE_CHANGE_MESSAGE);
    EXPECT_EQ(owner.notices[0].change, DEVICE_ARRIVED);
    EXPECT_EQ(owner.notices[0].volumes, std::vector<VolumeId>{stick.id});
    EXPECT_EQ(owner.notices[1].change, DEVICE_REMOVED);
    EXPECT_EQ(owner.notices[1].volumes, std::vector<VolumeId>{stick.id});

    EXPECT_TRUE(unregisterVolumeNotification(notification));
    // A registration can be ended once; its handle is no longer known afterwards.
    EXPECT_FALSE(unregisterVolumeNotification(notification));
    volumes->Unplug(present.id);
    volumes->Plug("late", VolumeKind::Removable);
    // Here running out of time is the pass. The patience is short because the test waits for all
    // of it.
    EXPECT_FALSE(AwaitNotices(window, owner, 3, std::chrono::milliseconds(300)));
}

TEST(VolumeNotifier, RegistersWindowsOnly)
{
    // Zero is no window, and a zero result means that nothing was registered.
    EXPECT_EQ(registerVolumeNotification(0), 0u);
    EXPECT_FALSE(unregisterVolumeNotification(0));
}

TEST(FakeVolumes, OffersFoldersWithKindLabelAndReadiness)
{
    const auto root = testing_support::freshFolder("fake");
    CFakeVolumes volumes(root);
    const Volume card = volumes.Plug("card", VolumeKind::Removable, "", false);
    const Volume stick = volumes.Plug("Built-in", VolumeKind::Removable, "Built-in");
    EXPECT_NE(card.id, stick.id);
    EXPECT_EQ(card.displayName, u"card");
    EXPECT_TRUE(std::filesystem::is_directory(stick.mountPath));
    EXPECT_FALSE(volumes.isReady(card));
    volumes.SetReady(card.id, true);
    EXPECT_TRUE(volumes.isReady(card));
    volumes.Unplug(card.id);
    EXPECT_EQ(volumes.volumes(), std::vector<Volume>{stick});
    // Unplugging also deletes the folder, so paths on the volume stop working as they would with a
    // real drive.
    EXPECT_FALSE(std::filesystem::exists(card.mountPath));
}
