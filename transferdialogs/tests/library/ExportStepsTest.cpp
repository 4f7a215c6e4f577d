// The exports' shared steps: the caller's folder buffer read within its bytes and written back
// only when the folder fits, and the ids of the string table shared with the editor.

#include "library/ExportSteps.h"

#include "desktop/Strings.h"
#include "resource/FerrydeskStrings.h"
#include "resources/TavelnorStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ExportSteps, TheFolderBufferIsReadWithinItsBytesAndNeedsItsNul)
{
    std::vector<char16_t> buffer = {u'/', u'a', u'b', u'\0', u'x'};
    EXPECT_EQ(ReadRememberedFolder(buffer.data(), 10), u"/ab");
    EXPECT_EQ(ReadRememberedFolder(buffer.data(), 8), u"/ab");
    EXPECT_EQ(ReadRememberedFolder(buffer.data(), 7), u"") << "the NUL lies past the units the bytes hold";
    EXPECT_EQ(ReadRememberedFolder(buffer.data(), 6), u"");
    EXPECT_EQ(ReadRememberedFolder(buffer.data(), 0), u"");
    EXPECT_EQ(ReadRememberedFolder(nullptr, 10), u"");
}

TEST(ExportSteps, TheFolderGoesBackOnlyWithRoomForItsNul)
{
    const std::u16string folder(149, u'f'); // 300 bytes with its NUL
    const struct {
        DWORD bytes;
        bool copied;
    } cases[] = {{520, true}, {300, true}, {299, false}, {200, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::vector<char16_t> buffer(260, u'z');
        EXPECT_EQ(CopyFolderOut(folder, buffer.data(), c.bytes), c.copied);
        if (c.copied) {
            EXPECT_EQ(std::u16string(buffer.data()), folder);
            EXPECT_EQ(buffer[150], u'z') << "nothing past the NUL";
        } else {
            EXPECT_EQ(buffer, std::vector<char16_t>(260, u'z'));
        }
    }
    EXPECT_FALSE(CopyFolderOut(folder, nullptr, 520));
}

TEST(ExportSteps, NoTextIdIsBothTheEditorsAndTheLibrarys)
{
    // Both tables are served by the one Japanese library, inline ranges included.
    const platform::Strings& ferrydesk = FerrydeskStrings();
    const platform::Strings& tavelnor = TavelnorStrings();
    for (UINT id = 0; id < platform::INLINE_IDS_END; ++id)
        EXPECT_FALSE(ferrydesk.has(id) && tavelnor.has(id)) << "id " << id;
    EXPECT_TRUE(ferrydesk.has(platform::FERRYDESK_INLINE_IDS_FIRST + 500)) << "the inline range is in the table";
    EXPECT_TRUE(tavelnor.has(platform::TAVELNOR_INLINE_IDS_FIRST));
}
