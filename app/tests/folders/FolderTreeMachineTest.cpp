/*
 * Checks the folder tree against the real USB manager instead of a test callable. The machine's
 * node is opened while nothing is connected, then a simulated machine is plugged in and connected,
 * and a refresh must replace the node's children.
 */
#include "usb/UsbManagerFixture.h"

#include "desktop/Strings.h"
#include "folders/EmbFolderTreeCtrl.h"
#include "resources/TavelnorStrings.h"
#include "system/VolumeProvider.h"
#include "testing/FakeVolumes.h"
#include "testing/TestFolders.h"

// The tree as it is made in the editor: it asks the USB manager whether it holds a device.
TEST_F(UsbManagerTest, TheFoldersTreeShowsTheMachineTheUsbManagerHolds)
{
    const platform::StringsScope strings(TavelnorStrings());
    const platform::ScopedVolumeProvider volumes(std::make_shared<CFakeVolumes>(testing_support::freshFolder("tree_volumes")));
    CEmbFolderTreeCtrl tree;
    ASSERT_TRUE(tree.Create());
    const auto children = [&] {
        std::vector<std::u16string> out;
        for (const auto child : tree.model().children(tree.GetMachineRoot()))
            out.push_back(tree.model().text(child));
        return out;
    };
    // The children are filled on opening, so the node has to be expanded before they are read.
    tree.model().expand(tree.GetMachineRoot());
    EXPECT_EQ(children(), (std::vector<std::u16string> {u"Not connected"}));

    machine().setMachineId(0);
    machine().plug();
    ASSERT_EQ(Connect(0), 1);
    // The connection must stand before this call, as the test expects the two memories right after
    // it.
    tree.RefreshMachine(true);
    EXPECT_EQ(children(), (std::vector<std::u16string> {u"Built-in", u"USB flash drive"}));
}
