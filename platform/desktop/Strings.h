#pragma once
// String tables by id. Each deliverable has its own table, English built in; a language
// library may replace its texts (an id the library lacks keeps its English text). The table
// of the code that runs is made current by a scope object, the module-state switch of a
// library's exports.
//
// Texts that dialogs and ribbons hold inline get ids of their own in a range reserved for each
// deliverable, disjoint from one another and from every id the system gives:
//   Tavelnor 16000-17999, Ferrydesk 18000-19999, Peekwell 20000-21999.

#include "system/types.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

constexpr UINT TAVELNOR_INLINE_IDS_FIRST = 16000;
constexpr UINT FERRYDESK_INLINE_IDS_FIRST = 18000;
constexpr UINT PEEKWELL_INLINE_IDS_FIRST = 20000;
constexpr UINT INLINE_IDS_END = 22000;

struct StringEntry {
    UINT id;
    std::u16string_view text;
};

using Translations = std::map<UINT, std::u16string>;

class Strings {
public:
    explicit Strings(std::span<const StringEntry> english);

    // The translated text, else the English one; empty when the table has neither.
    std::u16string text(UINT id) const;
    bool has(UINT id) const;
    // Null goes back to English.
    void setTranslations(std::shared_ptr<const Translations> translations) { m_translations = std::move(translations); }

private:
    std::map<UINT, std::u16string_view> m_english;
    std::shared_ptr<const Translations> m_translations;
};

// Makes a table current on this thread for its lifetime; scopes nest.
class StringsScope {
public:
    explicit StringsScope(const Strings& strings);
    ~StringsScope();
    StringsScope(const StringsScope&) = delete;
    StringsScope& operator=(const StringsScope&) = delete;

private:
    const Strings* m_previous;
};

// The text of id in the current table; empty when there is no current table or no such id.
std::u16string loadString(UINT id);
bool hasString(UINT id);

// Fills "%s", "%d" and "%c" (a number as one UTF-16 unit) in order from the arguments and turns "%%" into "%"; any other "%" and a
// directive without an argument stay as they are. The pattern is text, never a format string.
using FormatArgument = std::variant<std::u16string_view, long long>;
std::u16string formatText(std::u16string_view pattern, std::initializer_list<FormatArgument> arguments);

} // namespace platform
