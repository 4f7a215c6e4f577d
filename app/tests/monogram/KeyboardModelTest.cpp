/*
 * Checks the keyboard's rules without a dialog: the character of each key, the pages and sizes a
 * mode offers, the mode a gallery font brings, and the correction of the space edit. Most tests
 * set a page or mode and then ask KeyChar, which answers nullopt where no character stands.
 */
#include "monogram/KeyboardModel.h"

#include <gtest/gtest.h>

namespace {

struct PageCase {
    KeyboardKind kind;
    int page;
    std::size_t keys;
};

} // namespace

TEST(KeyboardModel, EveryKeyOfEveryPageTypesItsCharacterAndHidesPastTheRow)
{
    const PageCase pages[] = {
        {KeyboardKind::Latin, 0, 27},
        {KeyboardKind::Latin, 1, 27},
        {KeyboardKind::Latin, 2, 35},
        {KeyboardKind::Latin, 3, 44},
        {KeyboardKind::Latin, 4, 44},
        {KeyboardKind::Cyrillic, 0, 34},
        {KeyboardKind::Cyrillic, 1, 34},
        {KeyboardKind::Cyrillic, 2, 25},
    };
    for (const PageCase& c : pages) {
        SCOPED_TRACE(c.page);
        CKeyboardModel keyboard(c.kind, KEYBOARD_MODE_ALL);
        keyboard.SetPage(c.page);
        const std::u16string_view row = KeyboardPage(c.kind, c.page);
        ASSERT_EQ(row.size(), c.keys);
        // The loop goes on past the row's end up to the keyboard's key count, so surplus keys are
        // shown to type nothing. The ASSERT above keeps row[key] inside the row.
        for (int key = 0; key < KeyboardKeyCount(c.kind); ++key) {
            const std::optional<char16_t> typed = keyboard.KeyChar(key);
            if (std::size_t(key) < c.keys)
                EXPECT_EQ(typed, row[std::size_t(key)]) << key;
            else
                EXPECT_EQ(typed, std::nullopt) << key;
        }
    }
    // The loop takes its expected characters from KeyboardPage itself, so these keys are pinned by
    // value as well.
    EXPECT_EQ(KeyboardPage(KeyboardKind::Latin, 2)[15], u'\u00B7');
    EXPECT_EQ(KeyboardPage(KeyboardKind::Latin, 2)[31], u'\u2016');
    EXPECT_EQ(KeyboardPage(KeyboardKind::Latin, 3)[27], u'\u1E9E');
    EXPECT_EQ(KeyboardPage(KeyboardKind::Latin, 4)[27], u'\u00DF');
    EXPECT_EQ(KeyboardPage(KeyboardKind::Cyrillic, 2)[10], u'\u2010');
}

TEST(KeyboardModel, LabelsShowWhatAButtonCannot)
{
    const struct {
        char16_t ch;
        // An ampersand is doubled because a button reads a single one as a mnemonic mark; a space
        // gets a visible sign so that its key is not bare.
        std::u16string label;
    } cases[] = {{u'&', u"&&"}, {u'\u1E9E', u"\u00DF"}, {u'\u2016', u"//"}, {u'\u2010', u"\u00AD"}, {u' ', u"\u2423"},
        {u'A', u"A"}, {u'\u00DF', u"\u00DF"}};
    for (const auto& c : cases)
        EXPECT_EQ(KeyLabel(c.ch), c.label) << int(c.ch);
}

TEST(KeyboardModel, ModesOfferTheirPagesAndSizes)
{
    CKeyboardModel capitals(KeyboardKind::Latin, KEYBOARD_MODE_ALL);
    capitals.SetPage(1);
    capitals.SetMode(KEYBOARD_MODE_CAPITALS); // opened on "abc": shows "ABC"
    EXPECT_EQ(capitals.GetPage(), 0);
    EXPECT_EQ(capitals.KeyChar(0), u'A');
    EXPECT_FALSE(capitals.IsPageEnabled(1));
    EXPECT_FALSE(capitals.IsPageEnabled(4));
    EXPECT_TRUE(capitals.IsPageEnabled(3));

    CKeyboardModel plain(KeyboardKind::Latin, KEYBOARD_MODE_PLAIN);
    EXPECT_EQ(plain.SizeEntries(), std::vector<int> {1}); // only "M"
    EXPECT_EQ(plain.m_sizeIndex, 1);
    // The argument is a position in SizeEntries, while m_sizeIndex holds the value found there:
    // position 0 of {1} gives 1, and SizeEntryOf leads back from 1 to 0.
    plain.SelectSizeEntry(0);
    EXPECT_EQ(plain.m_sizeIndex, 1); // the one entry stands for "M"
    EXPECT_EQ(plain.SizeEntryOf(1), 0);
    EXPECT_FALSE(plain.IsPageEnabled(3));

    // Nothing checked or selected reads nothing outside the tables.
    CKeyboardModel all(KeyboardKind::Latin, KEYBOARD_MODE_ALL);
    all.SelectSizeEntry(2);
    // Valid positions here are 0 to 2. A combo box reports -1 when nothing is selected; it and 3
    // leave the index at 2.
    all.SelectSizeEntry(-1);
    all.SelectSizeEntry(3);
    EXPECT_EQ(all.m_sizeIndex, 2);
    for (const int page : {-1, 5}) {
        all.SetPage(page);
        EXPECT_EQ(all.KeyChar(0), std::nullopt);
    }
    CKeyboardModel unknownMode(KeyboardKind::Latin, 3);
    EXPECT_EQ(unknownMode.KeyChar(0), std::nullopt);
    CKeyboardModel cyrillic(KeyboardKind::Cyrillic, KEYBOARD_MODE_ALL);
    cyrillic.SetPage(1);
    EXPECT_EQ(cyrillic.KeyChar(0), u'\u0430');
}

TEST(KeyboardModel, TheModeFollowsTheFontNotItsTranslatedName)
{
    // Gallery positions: 8 Hollowblock, 9 Jupiter, 10 Micro Gothic; 3 is Bauhaus (font 4).
    const struct {
        int gallery;
        int mode;
    } cases[] = {{0, 0}, {3, 0}, {5, 0}, {8, 1}, {9, 1}, {10, 2}, {11, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CKeyboardModel::ModeForGalleryFont(c.gallery), c.mode) << c.gallery;
}

TEST(KeyboardModel, TheSpaceEditKeepsOneToForty)
{
    CKeyboardModel keyboard(KeyboardKind::Latin, KEYBOARD_MODE_ALL);
    const struct {
        std::u16string_view typed;
        std::u16string_view shown;
        // The steps share one model, so their order counts: 0 and 41 show 12 because 12 was
        // accepted before them, and 40 is still in range.
        int size;
    } steps[] = {{u"12", u"12", 12}, {u"0", u"12", 12}, {u"41", u"12", 12}, {u"40", u"40", 40}, {u"", u"1", 1},
        {u"x", u"1", 1}};
    for (const auto& step : steps) {
        EXPECT_EQ(keyboard.m_space.EditChanged(step.typed), step.shown);
        EXPECT_EQ(keyboard.m_space.m_size, step.size);
    }
}
