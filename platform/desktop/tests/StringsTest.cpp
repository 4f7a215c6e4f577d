/*
 * Looks up texts by number, with translations laid over them, and fills in patterns. A Strings
 * object holds a program's English table, and StringsScope makes one of them current for
 * loadString and hasString until the scope ends. LanguageLibrary reads translations from a file,
 * which setTranslations places over the English texts. formatText stands apart and needs no table.
 */
#include "desktop/LanguageLibrary.h"
#include "desktop/LanguageTable.h"
#include "desktop/Strings.h"
#include "system/Utf16.h"

#include <gtest/gtest.h>

using platform::StringEntry;
using platform::Strings;

namespace {

// The two tables share no number, so finding a text tells which table is current.
const StringEntry TAVELNOR[] = {
    {10403, u"Untitled"},
    {10500, u"Confirm"},
    {10521, u"Failed to open the file."},
};
const StringEntry FERRYDESK[] = {{13524, u"Reserved name"}};

std::filesystem::path fixture(const char* folder)
{
    return std::filesystem::path(TAVELNOR_FIXTURE_LIBRARIES) / folder / platform::JAPANESE_LANGUAGE_LIBRARY;
}

} // namespace

TEST(Strings, TheCurrentTableFollowsNestedScopes)
{
    const Strings tavelnor(TAVELNOR);
    const Strings ferrydesk(FERRYDESK);
    EXPECT_EQ(platform::loadString(10500), u""); // no table current
    {
        const platform::StringsScope outer(tavelnor);
        EXPECT_EQ(platform::loadString(10500), u"Confirm");
        {
            const platform::StringsScope inner(ferrydesk);
            EXPECT_EQ(platform::loadString(13524), u"Reserved name");
            // The inner scope replaces the outer table and does not add to it, so a number known
            // only outside is not found here.
            EXPECT_FALSE(platform::hasString(10500));
        }
        EXPECT_EQ(platform::loadString(13524), u"");
        EXPECT_TRUE(platform::hasString(10403));
    }
    EXPECT_FALSE(platform::hasString(10403));
}

TEST(Strings, ALanguageLibraryReplacesTextsAndAMissingIdKeepsEnglish)
{
    auto library = platform::LanguageLibrary::open(fixture("language"));
    ASSERT_TRUE(library);
    Strings tavelnor(TAVELNOR);
    Strings ferrydesk(FERRYDESK);
    // One library serves both tables.
    tavelnor.setTranslations(library->translations());
    ferrydesk.setTranslations(library->translations());
    EXPECT_EQ(tavelnor.text(10521), u"ファイルを開けませんでした。");
    // The library has no text for this number, so the English one shows through.
    EXPECT_EQ(tavelnor.text(10403), u"Untitled");
    EXPECT_EQ(ferrydesk.text(13524), u"予約済みの名前");
    library.reset(); // the texts were copied
    EXPECT_EQ(tavelnor.text(10500), u"確認");
    // Null takes the translations off again and uncovers the English text.
    tavelnor.setTranslations(nullptr);
    EXPECT_EQ(tavelnor.text(10500), u"Confirm");
}

TEST(Strings, LanguageLibrariesThatCannotServeAreRefused)
{
    EXPECT_FALSE(platform::LanguageLibrary::open(fixture("language-damaged"))); // count beyond the cap
    EXPECT_FALSE(platform::LanguageLibrary::open(fixture("missing")));
    EXPECT_FALSE(platform::LanguageLibrary::open(platform::JAPANESE_LANGUAGE_LIBRARY)); // a bare name
}

TEST(Strings, FormatFillsTextAndNumbersWithoutTreatingTheTextAsAFormat)
{
    // Arguments are used up from left to right. In the third pattern -12 fills %d, %% becomes a
    // single % without using an argument, and %s takes the name. Directives that are not known,
    // and a lone % at the end, stay as written.
    const struct {
        std::u16string_view pattern;
        std::u16string expected;
    } cases[] = {
        {u"%s : %s", u"Hoop TY3 : 200x200mm"},
        {u"Save changes to %s", u"Save changes to Hoop TY3"},
        {u"%d%% of %s", u"-12% of Hoop TY3"},
        {u"%s %s %s %s", u"Hoop TY3 200x200mm %s %s"}, // more directives than arguments
        {u"%n%x%", u"%n%x%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::utf16ToUtf8(c.pattern));
        // Only the pattern that begins with %d gets a number as its first argument; the others get
        // two texts.
        const bool numberFirst = c.pattern.substr(0, 2) == u"%d";
        const auto out = numberFirst ? platform::formatText(c.pattern, {-12LL, std::u16string_view(u"Hoop TY3")})
                                     : platform::formatText(c.pattern, {std::u16string_view(u"Hoop TY3"), std::u16string_view(u"200x200mm")});
        EXPECT_EQ(out, c.expected);
    }
    // An argument holding directives is inserted as it stands.
    EXPECT_EQ(platform::formatText(u"<%s>", {std::u16string_view(u"%s%d")}), u"<%s%d>");
    // A character: one unit from a number, or text as it stands.
    EXPECT_EQ(platform::formatText(u"(%c) (%c)", {0x6F22LL, std::u16string_view(u"A")}), u"(\u6F22) (A)");
}
