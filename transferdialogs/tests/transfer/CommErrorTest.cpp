/*
 * Checks how a communication code is turned into a message box. A table runs codes through
 * ShowCommError with scripted boxes and compares the string, caption, icon and topmost flag, or
 * checks that nothing appeared. A second test passes window handles that name no window and
 * expects silence. Both expect the return value 1, whether or not a box was shown.
 */
#include "transfer/CommError.h"

#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "desktop/Window.h"
#include "resource/FerrydeskStrings.h"

#include <gtest/gtest.h>

namespace {

using platform::MessageIcon;

// Low codes add to 12500, so 5 gives 12505, and codes with bit 15 add their offset to 12520, so
// 0x8011 gives 12520 + 17 = 12537. Beyond the known ranges the base string is shown. 0x18001 gives
// 12520 and not 12521, so higher bits are not cut off.
TEST(CommError, EveryCodeShowsItsMessage)
{
    platform::StringsScope strings(FerrydeskStrings());
    platform::Window parent;
    const struct {
        int code;
        UINT id; // 0: nothing shown
        MessageIcon icon;
    } cases[] = {
        {0, 0, MessageIcon::None},
        {4, 0, MessageIcon::None},
        {13, 0, MessageIcon::None},
        {1, 12501, MessageIcon::Warning},
        {3, 12503, MessageIcon::Warning},
        {5, 12505, MessageIcon::Warning},
        {9, 12509, MessageIcon::Warning},
        {10, 12510, MessageIcon::Error},
        {11, 12511, MessageIcon::Warning},
        {12, 12512, MessageIcon::Warning},
        {14, 12500, MessageIcon::Warning},
        {-5, 12520, MessageIcon::Warning}, // bit 15 is set
        {0x7FFF, 12500, MessageIcon::Warning},
        {-1, 12520, MessageIcon::Warning},
        {0x8000, 12520, MessageIcon::Warning},
        {0x8001, 12521, MessageIcon::Warning},
        {0x8011, 12537, MessageIcon::Warning},
        {0x8020, 12552, MessageIcon::Warning},
        {0x8021, 12520, MessageIcon::Warning},
        {0x18001, 12520, MessageIcon::Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // New for each row, so shown() holds that row's box alone.
        platform::ScriptedMessageBoxes boxes;
        boxes.answer(platform::ANSWER_OK);
        EXPECT_EQ(ShowCommError(parent.handle(), c.code), 1);
        if (c.id == 0) {
            EXPECT_TRUE(boxes.shown().empty());
            continue;
        }
        ASSERT_EQ(boxes.shown().size(), 1u);
        const auto& box = boxes.shown()[0];
        EXPECT_EQ(box.stringId, c.id);
        EXPECT_EQ(box.text, platform::loadString(c.id));
        // Without this, a string missing from the table could match as empty on both sides.
        EXPECT_FALSE(box.text.empty());
        EXPECT_EQ(box.caption, u"Communication Error");
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_TRUE(box.topmost);
    }
}

TEST(CommError, NothingIsShownWithoutAParentWindow)
{
    platform::StringsScope strings(FerrydeskStrings());
    platform::ScriptedMessageBoxes boxes;
    EXPECT_EQ(ShowCommError(0, 0x8011), 1);
    EXPECT_EQ(ShowCommError(HWND(12345), 6), 1);
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
