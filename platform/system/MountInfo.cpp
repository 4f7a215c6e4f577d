/*
 * Turns the text of the mount table into entries, one line at a time. Each line is split at its
 * spaces before any field is decoded, because an escaped space inside a path must not end the
 * field. A line that fails a check yields no entry and does not stop the rest.
 */
#include "system/MountInfo.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace platform {

namespace {

bool isOctal(char c)
{
    return c >= '0' && c <= '7';
}

// The views point into the line and live no longer than its text. Runs of spaces give no empty
// fields.
std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        // Without a further space, find gives npos, the largest value, so min picks the line's end
        // and the loop finishes after this field.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at)
            fields.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return fields;
}

std::optional<unsigned> parseNumber(std::string_view text)
{
    // from_chars takes no sign for an unsigned value and reports overflow; the end check also
    // refuses trailing characters, as in "8x".
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// id parent MAJ:MIN root mount-point options [optional fields...] - type source super-options
std::optional<MountEntry> parseLine(std::string_view line)
{
    const auto fields = splitFields(line);
    if (fields.size() < 6)
        return std::nullopt;
    // The number of optional fields varies, so the "-" is searched for from index 6, the first
    // place it can stand.
    std::size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-")
        ++separator;
    // Type and source must follow the separator: with "-" at index 6, at least 9 fields are
    // needed.
    if (separator + 2 >= fields.size())
        return std::nullopt;
    const std::string_view device = fields[2];
    const std::size_t colon = device.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto major = parseNumber(device.substr(0, colon));
    const auto minor = parseNumber(device.substr(colon + 1));
    if (!major || !minor)
        return std::nullopt;
    MountEntry entry;
    entry.major = *major;
    entry.minor = *minor;
    entry.root = decodeMountField(fields[3]);
    entry.mountPath = decodeMountField(fields[4]);
    entry.fileSystem = decodeMountField(fields[separator + 1]);
    entry.source = decodeMountField(fields[separator + 2]);
    return entry;
}

} // namespace

std::string decodeMountField(std::string_view field)
{
    std::string decoded;
    decoded.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The first digit stops at 3 so that the value fits a byte: "\377" is 255.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3'
            && isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            // For "\040" this is 0 | 4 << 3 | 0 = 32, a space.
            decoded.push_back(char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0')));
            i += 3;
            continue;
        }
        decoded.push_back(field[i]);
    }
    return decoded;
}

std::vector<MountEntry> parseMountInfo(std::string_view text)
{
    std::vector<MountEntry> entries;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (auto entry = parseLine(text.substr(at, end - at)))
            entries.push_back(std::move(*entry));
        at = end + 1;
    }
    return entries;
}

} // namespace platform
