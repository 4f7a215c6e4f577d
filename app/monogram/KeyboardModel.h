#pragma once
// What the on-screen keyboards hold, without their windows: the key page shown, the pages and
// sizes the mode allows, the letter size, the layout and the space size.

#include "monogram/KeyboardTables.h"
#include "monogram/LetterToolButtons.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int KEYBOARD_MODE_ALL = 0;
constexpr int KEYBOARD_MODE_CAPITALS = 1; // Hollowblock and Jupiter have no small letters
constexpr int KEYBOARD_MODE_PLAIN = 2; // Micro Gothic: no accented letters, one size
constexpr int KEYBOARD_CYRILLIC_GALLERY_FIRST = 11; // the Cyrillic fonts follow the Latin ones

class CKeyboardModel {
public:
    CKeyboardModel(KeyboardKind kind, int mode);

    KeyboardKind GetKind() const { return m_kind; }
    int GetMode() const { return m_mode; }
    // A page the mode does not offer becomes the first.
    void SetMode(int mode);
    bool IsPageEnabled(int page) const;
    int GetPage() const { return m_page; }
    void SetPage(int page);
    // The character of key i on the page shown; none for a hidden key or a page outside the table.
    std::optional<char16_t> KeyChar(int key) const;

    // The entries of the size combo as size indexes: all three, or only "M" for Micro Gothic.
    std::vector<int> SizeEntries() const;
    // The entry that shows the size index; -1 when the combo does not hold it.
    int SizeEntryOf(int sizeIndex) const;
    // The entry chosen; an entry the combo does not hold keeps the size.
    void SelectSizeEntry(int entry);
    int m_sizeIndex = 1;

    // The mode of a font index, and of the font at a position of the ribbon's font gallery.
    static int ModeForFont(int fontIndex);
    static int ModeForGalleryFont(int galleryFont);

    CSpaceSize m_space;

    int m_layout = 0; // 0 the letters side by side, 1 spread
    int m_galleryFont = 0;

private:
    KeyboardKind m_kind;
    int m_mode;
    int m_page = 0;
};
