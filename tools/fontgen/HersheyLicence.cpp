/*
 * Finds the licence paragraph by its heading line and copies it with its continuation lines.
 */
#include "HersheyLicence.h"

namespace fontgen {

namespace {

constexpr std::string_view LICENCE_FIELD = "License: hershey-license";

} // namespace

std::optional<std::string> HersheyLicence(std::string_view copyright)
{
    std::size_t at = 0;
    while (at < copyright.size()) {
        // A last line without a newline ends at the end of the text.
        const std::size_t end = std::min(copyright.find('\n', at), copyright.size());
        const std::string_view line = copyright.substr(at, end - at);
        at = end + 1;
        // The whole line must match, so trailing characters, even a carriage return, rule it out.
        if (line != LICENCE_FIELD)
            continue;
        // The field's text: the continuation lines, each starting with a space.
        std::string paragraph = std::string(line) + '\n';
        bool hasText = false;
        while (at < copyright.size() && copyright[at] == ' ') {
            const std::size_t next = std::min(copyright.find('\n', at), copyright.size());
            paragraph.append(copyright.substr(at, next - at)).push_back('\n');
            hasText = true;
            at = next + 1;
        }
        // A heading without text below it does not count, and the search goes on.
        if (hasText)
            return paragraph;
    }
    return std::nullopt;
}

} // namespace fontgen
