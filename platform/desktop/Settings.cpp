/*
 * Keeps keys with typed values in memory and mirrors them to one text file. The constructor fills
 * the map through parse(); each change is made in the map first and then written by save(), which
 * renders the whole map and replaces the file. When save() fails, the change is taken back, so a
 * failed call leaves the map as it was. Lookups use folded names, while the spelling first given
 * is kept beside them for writing.
 */
#include "desktop/Settings.h"

#include "system/FileRead.h"
#include "system/FileReplace.h"
#include "system/Paths.h"
#include "system/Utf16.h"

#include <charconv>
#include <memory>

namespace platform {

namespace {

// parse() returns no keys for a file that does not begin with this text, so changing it makes
// existing stores read as empty.
constexpr std::string_view HEADER = "tavelnor-settings 1";

// Lowers only A to Z. The bytes of other UTF-8 characters pass unchanged, so the result stays
// valid UTF-8 and does not depend on the locale, but names that differ in the case of an accented
// letter are different names.
std::string fold(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

// The path with its empty parts dropped: "a\\b\" is "a\b".
std::string normalKey(std::u16string_view key)
{
    std::string out;
    std::size_t start = 0;
    // A key that ends in a backslash takes one more round with an empty part, and end + 1 then
    // passes the size and stops the loop. An empty key, or one of backslashes alone, gives an
    // empty result, which createKey(), hasKey() and parse() refuse.
    while (start <= key.size()) {
        std::size_t end = key.find(u'\\', start);
        if (end == std::u16string_view::npos)
            end = key.size();
        if (end > start) {
            if (!out.empty())
                out += '\\';
            out += utf16ToUtf8(key.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

// Everything that would end a field or a line is written as %XX.
std::string escape(std::string_view text)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Where char is signed, a byte from 0x80 up would be negative, pass the test for control
        // characters and index DIGITS out of bounds.
        const auto c = static_cast<unsigned char>(ch);
        // '=' is 0x3D and becomes "%3D": the high half is 3, the low half 13. '%' is escaped as
        // well, so that unescape() can tell a plain one from the start of an escape.
        if (c < 0x20 || c == '%' || c == '=' || c == ']' || c == 0x7F) {
            out += '%';
            out += DIGITS[c >> 4];
            out += DIGITS[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

// Takes both cases, since escape() writes capital digits and render() small ones for bytes; -1
// means no hex digit.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two characters must follow the '%'. In "%41" i + 2 is 2, below the size of 3; "%4" is
        // refused.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += char(high * 16 + low);
        i += 2;
    }
    return out;
}

// The kind letter picks the type: 'n' a decimal number, 't' escaped text, 'b' pairs of hex digits.
// render() writes the same letters, so the two must change together.
std::optional<Settings::Value> parseValue(char kind, std::string_view text)
{
    switch (kind) {
    case 'n': {
        DWORD number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops at the first character that does not fit, so the end is compared too
        // and "12x" is refused. A number too large for a DWORD comes back as an error.
        if (error != std::errc() || end != text.data() + text.size() || text.empty())
            return std::nullopt;
        return number;
    }
    case 't': {
        auto plain = unescape(text);
        if (!plain)
            return std::nullopt;
        return utf8ToUtf16(*plain);
    }
    case 'b': {
        if (text.size() % 2 != 0)
            return std::nullopt;
        std::vector<std::uint8_t> bytes;
        bytes.reserve(text.size() / 2);
        for (std::size_t i = 0; i < text.size(); i += 2) {
            const int high = hexDigit(text[i]);
            const int low = hexDigit(text[i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            bytes.push_back(std::uint8_t(high * 16 + low));
        }
        return bytes;
    }
    default:
        return std::nullopt;
    }
}

// The keys of a store file; none at all when any line is damaged.
std::map<std::string, Settings::Key> parse(std::string_view text)
{
    std::map<std::string, Settings::Key> keys;
    if (text.substr(0, HEADER.size()) != HEADER)
        return {};
    Settings::Key* current = nullptr;
    // Reading goes on right behind the header text, so in a file from render() the first line
    // found is the empty rest of the header line.
    std::size_t start = HEADER.size();
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        if (line.front() == '[') {
            if (line.size() < 2 || line.back() != ']')
                return {};
            const auto path = unescape(line.substr(1, line.size() - 2));
            if (!path)
                return {};
            const std::string normal = normalKey(utf8ToUtf16(*path));
            if (normal.empty())
                return {};
            // A path that appears twice shares one entry: the first spelling stays and the values
            // are merged, a later one replacing an earlier one of the same folded name. The
            // pointer stays good while keys are added, because std::map does not move its
            // elements.
            current = &keys[fold(normal)];
            if (current->path.empty())
                current->path = normal;
            continue;
        }
        // In "n Width=640" the '=' is at 7, so the name is the 5 characters from 2 on. The first
        // '=' is the separator, because escape() writes one inside a name as %3D.
        const std::size_t equals = line.find('=');
        if (!current || line.size() < 2 || line[1] != ' ' || equals == std::string_view::npos)
            return {};
        const auto name = unescape(line.substr(2, equals - 2));
        auto value = parseValue(line[0], line.substr(equals + 1));
        if (!name || !value)
            return {};
        current->values[fold(*name)] = Settings::NamedValue{*name, std::move(*value)};
    }
    return keys;
}

// The counterpart of parse(). A key gets its line even when it has no values, so an empty key
// survives a reload. Both maps are sorted, so equal contents give equal text.
std::string render(const std::map<std::string, Settings::Key>& keys)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out(HEADER);
    out += '\n';
    for (const auto& [folded, key] : keys) {
        out += '[' + escape(key.path) + "]\n";
        for (const auto& [foldedName, named] : key.values) {
            const std::string name = escape(named.name);
            if (const auto* number = std::get_if<DWORD>(&named.value)) {
                out += "n " + name + '=' + std::to_string(*number);
            } else if (const auto* text = std::get_if<std::u16string>(&named.value)) {
                out += "t " + name + '=' + escape(utf16ToUtf8(*text));
            } else {
                out += "b " + name + '=';
                for (const std::uint8_t b : std::get<std::vector<std::uint8_t>>(named.value)) {
                    out += DIGITS[b >> 4];
                    out += DIGITS[b & 15];
                }
            }
            out += '\n';
        }
    }
    return out;
}

} // namespace

Settings::Settings(std::filesystem::path file)
    : m_file(std::move(file))
{
    std::vector<std::uint8_t> bytes;
    // Any read error leaves the store empty without telling the caller; the next change that is
    // saved then writes the file from that empty state.
    if (readWholeFile(m_file, FILE_SIZE_LIMIT, bytes) != FileError::None)
        return;
    m_keys = parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Settings::Created Settings::createKey(std::u16string_view key)
{
    const std::string normal = normalKey(key);
    if (normal.empty())
        return Created::Failed;
    if (hasKey(key))
        return Created::Existing;
    // The loop may add several parents, so the whole map is kept and put back if saving fails.
    const auto saved = m_keys;
    std::size_t end = 0;
    // For "a\b\c" the prefixes are "a", "a\b" and the whole path; in the last round end is npos
    // and substr() takes everything. Parents that exist keep their spelling and values.
    do {
        end = normal.find('\\', end + 1);
        const std::string prefix = normal.substr(0, end);
        auto& entry = m_keys[fold(prefix)];
        if (entry.path.empty())
            entry.path = prefix;
    } while (end != std::string::npos);
    if (save())
        return Created::New;
    m_keys = saved;
    return Created::Failed;
}

bool Settings::hasKey(std::u16string_view key) const
{
    const std::string normal = normalKey(key);
    return !normal.empty() && m_keys.count(fold(normal)) != 0;
}

const Settings::Value* Settings::find(std::u16string_view key, std::u16string_view name) const
{
    // An empty key finds nothing here, since no entry is ever stored under an empty path.
    const auto k = m_keys.find(fold(normalKey(key)));
    if (k == m_keys.end())
        return nullptr;
    const auto v = k->second.values.find(fold(utf16ToUtf8(name)));
    return v == k->second.values.end() ? nullptr : &v->second.value;
}

std::optional<DWORD> Settings::number(std::u16string_view key, std::u16string_view name) const
{
    const Value* value = find(key, name);
    // get_if gives null for another type, so a number stored as text counts as missing and is not
    // converted.
    if (const auto* number = value ? std::get_if<DWORD>(value) : nullptr)
        return *number;
    return std::nullopt;
}

std::optional<std::u16string> Settings::text(std::u16string_view key, std::u16string_view name) const
{
    const Value* value = find(key, name);
    if (const auto* text = value ? std::get_if<std::u16string>(value) : nullptr)
        return *text;
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Settings::bytes(std::u16string_view key, std::u16string_view name) const
{
    const Value* value = find(key, name);
    if (const auto* bytes = value ? std::get_if<std::vector<std::uint8_t>>(value) : nullptr)
        return *bytes;
    return std::nullopt;
}

bool Settings::setValue(std::u16string_view key, std::u16string_view name, Value value)
{
    const auto k = m_keys.find(fold(normalKey(key)));
    if (k == m_keys.end())
        return false;
    auto& values = k->second.values;
    const std::string utf8Name = utf16ToUtf8(name);
    const std::string folded = fold(utf8Name);
    const auto old = values.find(folded);
    // A copy of the old entry, needed to restore it after a failed save; empty when the name is
    // new, and the rollback then erases the entry instead.
    std::optional<NamedValue> saved;
    if (old != values.end())
        saved = old->second;
    // An overwritten value keeps its first spelling: a write to "WIDTH" after "Width" still stores
    // "Width". The type may change with the new value.
    values[folded] = NamedValue{saved ? saved->name : utf8Name, std::move(value)};
    if (save())
        return true;
    if (saved)
        values[folded] = std::move(*saved);
    else
        values.erase(folded);
    return false;
}

bool Settings::setNumber(std::u16string_view key, std::u16string_view name, DWORD value)
{
    return setValue(key, name, value);
}

bool Settings::setText(std::u16string_view key, std::u16string_view name, std::u16string_view value)
{
    // The variant owns its text, so the characters are copied and the view need not outlive the
    // call.
    return setValue(key, name, std::u16string(value));
}

bool Settings::setBytes(std::u16string_view key, std::u16string_view name, std::vector<std::uint8_t> value)
{
    return setValue(key, name, std::move(value));
}

bool Settings::removeValue(std::u16string_view key, std::u16string_view name)
{
    const auto k = m_keys.find(fold(normalKey(key)));
    if (k == m_keys.end())
        return false;
    auto& values = k->second.values;
    const auto old = values.find(fold(utf16ToUtf8(name)));
    // With nothing to remove, the file is not written either.
    if (old == values.end())
        return true;
    NamedValue saved = std::move(old->second);
    values.erase(old);
    if (save())
        return true;
    // std::move is only a cast, so fold() still reads the name before the assignment moves it
    // away.
    values[fold(saved.name)] = std::move(saved);
    return false;
}

bool Settings::save() const
{
    const std::string text = render(m_keys);
    std::error_code ec;
    // An error here is not checked; the result rests on replaceFile() alone.
    std::filesystem::create_directories(m_file.parent_path(), ec);
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return replaceFile(m_file, std::span<const std::uint8_t>(data, text.size())) == FileError::None;
}

Settings& processSettings()
{
    // C++ builds a local static once, even when several threads make the first call together.
    static Settings settings(processPaths().settings / "settings.txt");
    return settings;
}

} // namespace platform
