/*
 * Works out what a keyboard offers from its kind and mode: the enabled pages, the size entries and
 * the characters are computed at each call, not stored. The kind is fixed at construction, while
 * SetMode changes the mode and then brings page and size into line with it.
 */
#include "monogram/KeyboardModel.h"

#include "monogram/LetterFonts.h"

#include <algorithm>

namespace {

constexpr int PAGE_SMALL = 1;
constexpr int PAGE_ACCENTED_CAPITALS = 3;
constexpr int PAGE_ACCENTED_SMALL = 4;

} // namespace

CKeyboardModel::CKeyboardModel(KeyboardKind kind, int mode)
    : m_kind(kind)
    , m_mode(kind == KeyboardKind::Cyrillic ? KEYBOARD_MODE_CAPITALS : mode)
{
    SetMode(m_mode);
}

// The mode is stored first because IsPageEnabled reads it. Going from all pages to capitals with
// page 4 shown, for example, resets the page to 0. A Cyrillic keyboard ignores the argument.
void CKeyboardModel::SetMode(int mode)
{
    m_mode = m_kind == KeyboardKind::Cyrillic ? KEYBOARD_MODE_CAPITALS : mode;
    if (!IsPageEnabled(m_page))
        m_page = 0;
    if (m_mode == KEYBOARD_MODE_PLAIN)
        m_sizeIndex = LETTER_SIZE_MEDIUM;
}

bool CKeyboardModel::IsPageEnabled(int page) const
{
    if (page < 0 || page >= KeyboardPageCount(m_kind))
        return false;
    if (m_kind == KeyboardKind::Cyrillic)
        return true;
    switch (m_mode) {
    case KEYBOARD_MODE_ALL: return true;
    case KEYBOARD_MODE_CAPITALS: return page != PAGE_SMALL && page != PAGE_ACCENTED_SMALL;
    case KEYBOARD_MODE_PLAIN: return page != PAGE_ACCENTED_CAPITALS && page != PAGE_ACCENTED_SMALL;
    // An unknown mode enables no Latin page; SetMode then falls back to page 0, and KeyChar still
    // gives nothing.
    default: return false;
    }
}

// Takes the page unchecked; with one outside the table KeyChar gives nothing until SetMode resets
// it.
void CKeyboardModel::SetPage(int page) { m_page = page; }

std::optional<char16_t> CKeyboardModel::KeyChar(int key) const
{
    // A mode outside the table shows no keys, like a page outside it.
    if (m_kind == KeyboardKind::Latin && (m_mode < KEYBOARD_MODE_ALL || m_mode > KEYBOARD_MODE_PLAIN))
        return std::nullopt;
    const std::u16string_view page = KeyboardPage(m_kind, m_page);
    if (key < 0 || std::size_t(key) >= page.size())
        return std::nullopt;
    return page[std::size_t(key)];
}

std::vector<int> CKeyboardModel::SizeEntries() const
{
    if (m_kind == KeyboardKind::Latin && m_mode == KEYBOARD_MODE_PLAIN)
        return {LETTER_SIZE_MEDIUM};
    return {LETTER_SIZE_SMALL, LETTER_SIZE_MEDIUM, LETTER_SIZE_LARGE};
}

int CKeyboardModel::SizeEntryOf(int sizeIndex) const
{
    const std::vector<int> entries = SizeEntries();
    const auto it = std::find(entries.begin(), entries.end(), sizeIndex);
    return it == entries.end() ? -1 : int(it - entries.begin());
}

void CKeyboardModel::SelectSizeEntry(int entry)
{
    const std::vector<int> entries = SizeEntries();
    if (entry >= 0 && std::size_t(entry) < entries.size())
        m_sizeIndex = entries[std::size_t(entry)];
}

int CKeyboardModel::ModeForGalleryFont(int galleryFont)
{
    // Gallery positions and font indexes differ: position 10 is font 9, Micro Gothic, whereas font
    // index 10 is Jupiter. Mixing them up would choose the wrong mode.
    return ModeForFont(LetterFontOfGalleryIndex(galleryFont));
}

int CKeyboardModel::ModeForFont(int fontIndex)
{
    switch (fontIndex) {
    case LETTER_FONT_HOLLOWBLOCK:
    case LETTER_FONT_JUPITER: return KEYBOARD_MODE_CAPITALS;
    case LETTER_FONT_MICRO_GOTHIC: return KEYBOARD_MODE_PLAIN;
    default: return KEYBOARD_MODE_ALL;
    }
}
