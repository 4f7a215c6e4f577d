/*
 * Builds each keyboard in turn and compares the icon of every page button with the picture of its
 * page, then the seven page pictures with one another. IconOf fetches the button's side of the
 * comparison and PagePicture the expected side.
 */
#include "LetterFixture.h"

#include "monogram/EmbLetter.h"
#include "monogram/KeyboardDialog.h"
#include "monogram/MonogramPictures.h"

#include <QAbstractButton>
#include <QIcon>

#include <gtest/gtest.h>

using namespace letter_test;

namespace {

QImage IconOf(const QDialog& dialog, int id)
{
    auto* button = dialog.findChild<QAbstractButton*>(QString::number(id));
    if (!button || button->icon().isNull())
        return {};
    // Images of different formats compare unequal, hence the conversion to RGB32. An icon size
    // smaller than the picture would scale it down and fail the comparison.
    return button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each page button shows its page's picture: the Latin pages 362, 347, 350, 348, 349 and the
// Cyrillic ones 351, 352, 350; every page's picture is its own.
TEST(KeyboardPagePictures, EachPageButtonShowsThePictureOfItsPage)
{
    Session session;
    FakeLetterHost host("keyboard_page_pictures");
    WriteLetterFonts(host.folder);
    CEmbLetter letter(host);
    letter.SetFont(0);
    const struct {
        KeyboardKind kind;
        std::vector<UINT> pictures;
    } keyboards[] = {
        {KeyboardKind::Latin, {IDB_PAGE_CAPITALS, IDB_PAGE_SMALL, IDB_PAGE_DIGITS, IDB_PAGE_ACCENTED_CAPITALS, IDB_PAGE_ACCENTED_SMALL}},
        {KeyboardKind::Cyrillic, {IDB_PAGE_CYRILLIC_CAPITALS, IDB_PAGE_CYRILLIC_SMALL, IDB_PAGE_DIGITS}},
    };
    for (const auto& k : keyboards) {
        CKeyboardDialog dialog(letter, k.kind, KEYBOARD_MODE_ALL);
        for (std::size_t page = 0; page < k.pictures.size(); ++page) {
            SCOPED_TRACE(k.pictures[page]);
            const QImage picture = PagePicture(k.pictures[page]);
            // IconOf returns a null image for a missing button or icon, and two null images
            // compare equal, so the picture must be there first.
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(IconOf(dialog, KEYBOARD_FIRST_PAGE + int(page)), picture);
        }
    }
    const UINT all[] = {IDB_PAGE_CAPITALS, IDB_PAGE_SMALL, IDB_PAGE_DIGITS, IDB_PAGE_ACCENTED_CAPITALS,
        IDB_PAGE_ACCENTED_SMALL, IDB_PAGE_CYRILLIC_CAPITALS, IDB_PAGE_CYRILLIC_SMALL};
    for (std::size_t i = 0; i < std::size(all); ++i) {
        // Starting at i + 1 compares each pair once, 21 pairs for seven pictures.
        for (std::size_t j = i + 1; j < std::size(all); ++j)
            EXPECT_NE(PagePicture(all[i]), PagePicture(all[j])) << all[i] << " " << all[j];
    }
    EXPECT_TRUE(PagePicture(IDB_LAYOUT_SPREAD).isNull());
}
