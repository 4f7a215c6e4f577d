#pragma once
// The key pages of the on-screen keyboards, and the labels their keys show.

#include <string>
#include <string_view>

enum class KeyboardKind { Latin, Cyrillic };

constexpr int KEYBOARD_LATIN_KEYS = 44;
constexpr int KEYBOARD_CYRILLIC_KEYS = 49;
constexpr int KEYBOARD_LATIN_PAGES = 5;
constexpr int KEYBOARD_CYRILLIC_PAGES = 3;
constexpr int KEYBOARD_FIRST_KEY = 1201; // key i has id 1201 + i, in rows of ten
constexpr int KEYBOARD_FIRST_PAGE = 1261;

int KeyboardKeyCount(KeyboardKind kind);
int KeyboardPageCount(KeyboardKind kind);
// The characters of a page, key by key; empty for a page outside the table (-1 included).
std::u16string_view KeyboardPage(KeyboardKind kind, int page);
// What a key of this character shows: a space as an open box, "&" doubled so that it is no
// mnemonic, the capital sharp s as the small one, the double bar as "//", the hyphen as the
// soft hyphen.
std::u16string KeyLabel(char16_t ch);
