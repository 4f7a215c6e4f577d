/*
 * Looks up texts by id, a translation before the built-in English, and fills patterns with
 * arguments. loadString and hasString use the thread's current table, which a StringsScope sets
 * and later puts back; with no scope alive the text is empty.
 */
#include "desktop/Strings.h"

#include <charconv>

namespace platform {

namespace {

thread_local const Strings* t_current = nullptr;

void appendNumber(std::u16string& out, long long value)
{
    // The longest value has 19 digits and a sign, so 24 characters are enough.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

} // namespace

Strings::Strings(std::span<const StringEntry> english)
{
    // The first of two equal ids stays. Only views are kept, so the characters must outlive the
    // table.
    for (const auto& entry : english)
        m_english.emplace(entry.id, entry.text);
}

std::u16string Strings::text(UINT id) const
{
    if (m_translations) {
        const auto t = m_translations->find(id);
        // A translation that is present but empty still wins over the English text.
        if (t != m_translations->end())
            return t->second;
    }
    const auto e = m_english.find(id);
    return e == m_english.end() ? std::u16string() : std::u16string(e->second);
}

bool Strings::has(UINT id) const
{
    return m_english.count(id) != 0 || (m_translations && m_translations->count(id) != 0);
}

StringsScope::StringsScope(const Strings& strings)
    : m_previous(t_current)
{
    // Only the pointer is kept: the table must outlive the scope, and nested scopes must end in
    // reverse order.
    t_current = &strings;
}

StringsScope::~StringsScope()
{
    t_current = m_previous;
}

std::u16string loadString(UINT id)
{
    return t_current ? t_current->text(id) : std::u16string();
}

bool hasString(UINT id)
{
    return t_current && t_current->has(id);
}

std::u16string formatText(std::u16string_view pattern, std::initializer_list<FormatArgument> arguments)
{
    std::u16string out;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        const char16_t directive = i + 1 < pattern.size() ? pattern[i + 1] : u'\0';
        if (c != u'%' || (directive != u's' && directive != u'd' && directive != u'c' && directive != u'%')) {
            out += c;
            continue;
        }
        if (directive == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        if (next == arguments.end()) {
            // Only the "%" is copied and i stays, so the letter follows as plain text and "%s"
            // remains "%s".
            out += c;
            continue;
        }
        // The argument's type goes before the letter: a text given for "%d" is inserted as text.
        // Inserted text is not searched for directives.
        if (const auto* text = std::get_if<std::u16string_view>(&*next))
            out += *text;
        else if (directive == u'c')
            out += char16_t(std::get<long long>(*next)); // one UTF-16 unit
        else
            appendNumber(out, std::get<long long>(*next));
        ++next;
        ++i;
    }
    return out;
}

} // namespace platform
