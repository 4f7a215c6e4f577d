/*
 * Holds each key page as a string in which the position of a character is the number of its key.
 * Every character must therefore fit in one UTF-16 unit, since pages are indexed by unit.
 */
#include "monogram/KeyboardTables.h"

#include <array>

namespace {

// The pages hold 27, 27, 35, 44 and 44 characters, and none may exceed KEYBOARD_LATIN_KEYS or its
// last characters get no key. Capital and small pages run in step, so a letter keeps its key when
// the case changes.
constexpr std::array<std::u16string_view, KEYBOARD_LATIN_PAGES> LATIN {
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ.",
    u"abcdefghijklmnopqrstuvwxyz.",
    u"1234567890&_$@.\u00B7,?\u00BF!\u00A1\u2018\u2019<>()-+=/\u2016%~:",
    u"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C6\u00C7\u00C8\u00C9\u00CA\u00CB\u00CC\u00CD\u00CE\u00CF\u00D1\u00D2"
    u"\u00D3\u00D4\u00D5\u00D6\u00D8\u00D9\u00DA\u00DB\u00DC\u1E9E\u0104\u0106\u0118\u011E\u0130\u0132\u0141\u0143"
    u"\u0147\u0152\u015A\u015E\u00DD\u0179\u017B\u017D",
    u"\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u00E6\u00E7\u00E8\u00E9\u00EA\u00EB\u00EC\u00ED\u00EE\u00EF\u00F1\u00F2"
    u"\u00F3\u00F4\u00F5\u00F6\u00F8\u00F9\u00FA\u00FB\u00FC\u00DF\u0105\u0107\u0119\u011F\u0131\u0133\u0142\u0144"
    u"\u0148\u0153\u015B\u015F\u00FD\u017A\u017C\u017E",
};

// 34, 34 and 25 characters, so some of the 49 keys stay hidden on every page.
constexpr std::array<std::u16string_view, KEYBOARD_CYRILLIC_PAGES> CYRILLIC {
    u"\u0410\u0411\u0412\u0413\u0414\u0415\u0401\u0416\u0417\u0418\u0419\u041A\u041B\u041C\u041D\u041E\u041F"
    u"\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042A\u042B\u042C\u042D\u042E\u042F.",
    u"\u0430\u0431\u0432\u0433\u0434\u0435\u0451\u0436\u0437\u0438\u0439\u043A\u043B\u043C\u043D\u043E\u043F"
    u"\u0440\u0441\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449\u044A\u044B\u044C\u044D\u044E\u044F.",
    u"1234567890\u2010,.:!?<>()=-+/%",
};

} // namespace

int KeyboardKeyCount(KeyboardKind kind) { return kind == KeyboardKind::Latin ? KEYBOARD_LATIN_KEYS : KEYBOARD_CYRILLIC_KEYS; }

int KeyboardPageCount(KeyboardKind kind)
{
    return kind == KeyboardKind::Latin ? KEYBOARD_LATIN_PAGES : KEYBOARD_CYRILLIC_PAGES;
}

std::u16string_view KeyboardPage(KeyboardKind kind, int page)
{
    // The limit depends on the kind: page 3 exists for Latin but is empty for Cyrillic.
    if (page < 0 || page >= KeyboardPageCount(kind))
        return {};
    return kind == KeyboardKind::Latin ? LATIN[std::size_t(page)] : CYRILLIC[std::size_t(page)];
}

// Changes only what is drawn: the key labelled with the small sharp s still types the capital one.
std::u16string KeyLabel(char16_t ch)
{
    switch (ch) {
    case u' ': return u"\u2423";
    case u'&': return u"&&";
    case u'\u1E9E': return u"\u00DF";
    case u'\u2016': return u"//";
    case u'\u2010': return u"\u00AD";
    default: return std::u16string(1, ch);
    }
}
