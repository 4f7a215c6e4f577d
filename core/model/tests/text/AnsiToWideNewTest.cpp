#include "model/text/AnsiToWideNew.h"

#include "system/CodePage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::u16string text(const std::unique_ptr<char16_t[]>& buffer)
{
    return buffer ? std::u16string(buffer.get()) : u"<null>";
}

} // namespace

TEST(AnsiToWideNew, StopsAtTheFirstNul)
{
    const char field[8] = {'S', 'k', 'y', '\xE9', 0, 'x', 'x', 0};
    EXPECT_EQ(text(AnsiToWideNew(field)), u"Sky\u00e9");
}

TEST(AnsiToWideNew, UnterminatedFieldEndsWithItsBuffer)
{
    // Exactly sized on the heap, so reading one byte further is caught by the sanitizer build.
    const std::vector<std::uint8_t> name = {'E', 'M', 'B', 0x81};
    EXPECT_EQ(text(AnsiToWideNew(std::span<const std::uint8_t>(name))), u"EMB\u0081");
    EXPECT_EQ(text(AnsiToWideNew(std::span<const char>())), u"");
}

TEST(AnsiToWideNew, UsesTheAnsiCodePage)
{
    const char name[] = "\x8A\xBF\xB1";
    platform::ScopedAnsiCodePage japanese(932);
    EXPECT_EQ(text(AnsiToWideNew(name)), u"\u6f22\uff71");
    // Broken double-byte text is replaced, not refused.
    EXPECT_EQ(text(AnsiToWideNew("a\x8A")), u"a\uFFFD");
}

TEST(AnsiToWideNew, NullWhenTheCodePageCannotBeConverted)
{
    platform::ScopedAnsiCodePage unknown(4242);
    EXPECT_EQ(AnsiToWideNew("abc"), nullptr);
}
