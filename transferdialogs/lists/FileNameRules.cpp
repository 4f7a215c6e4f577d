/*
 * Decides everything about file names from their text alone, without touching the disk.
 * GetExtension lower-cases what it returns, which lets the listing and side-file lookups compare
 * it with lower-case tables by plain equality. ValidateName strings the separate name checks
 * together and reports the first one that fails, so their order decides which message the user
 * sees.
 */
#include "lists/FileNameRules.h"

#include "resource/FerrydeskStrings.h"
#include "system/Utf16.h"

#include <algorithm>

namespace {

constexpr std::size_t MAX_BASE_LENGTH = 10;
constexpr std::u16string_view INVALID_CHARS = u"\\/:*?\"<>|";

struct tagListedExtension {
    int listMode;
    std::u16string_view extension;
};

// Entries must be lower case with their full stop, and the whole extension is compared: ".svd"
// does not match ".svd+".
constexpr tagListedExtension LISTED_EXTENSIONS[] = {
    {LIST_MODE_DESIGNS, u".svd"},
    {LIST_MODE_DESIGNS, u".svd+"},
    {LIST_MODE_DESIGNS, u".svp"},
    {LIST_MODE_STITCH_PATTERNS, u".stx"},
    {LIST_MODE_ORD, u".ord+"},
};

struct tagSideFile {
    std::u16string_view extension;
    std::u16string_view side;
};

constexpr tagSideFile SIDE_FILES[] = {
    {u".svd", u".svf"},
    {u".svd+", u".svk"},
    {u".svp", u".svm"},
    {u".stx", u".sbx"},
};

// These are compared as whole three-letter stems, while the next table's prefixes need a digit
// after them.
constexpr std::u16string_view RESERVED_STEMS[] = {u"aux", u"con", u"nul", u"prn"};
constexpr std::u16string_view RESERVED_NUMBERED[] = {u"com", u"lpt"};

bool IsWhiteSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

std::u16string_view BaseName(std::u16string_view name)
{
    // Cuts at the last full stop, so "a.b.svd" gives "a.b".
    const auto stop = name.rfind(u'.');
    return stop == std::u16string_view::npos ? name : name.substr(0, stop);
}

} // namespace

// The result is a view into the caller's text and must not outlive it. A name of white space alone
// comes back empty.
std::u16string_view Trimmed(std::u16string_view name)
{
    while (!name.empty() && IsWhiteSpace(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && IsWhiteSpace(name.back()))
        name.remove_suffix(1);
    return name;
}

std::u16string GetExtension(std::u16string_view name)
{
    const auto stop = name.rfind(u'.');
    if (stop == std::u16string_view::npos)
        return {};
    std::u16string extension(name.substr(stop));
    std::transform(extension.begin(), extension.end(), extension.begin(), platform::asciiLower);
    return extension;
}

bool IsListedFile(int listMode, std::u16string_view name)
{
    const std::u16string extension = GetExtension(name);
    return std::any_of(std::begin(LISTED_EXTENSIONS), std::end(LISTED_EXTENSIONS), [&](const tagListedExtension& e) {
        return e.listMode == listMode && e.extension == extension;
    });
}

std::u16string GetSideFileName(std::u16string_view name)
{
    const std::u16string extension = GetExtension(name);
    const auto it = std::find_if(std::begin(SIDE_FILES), std::end(SIDE_FILES),
                                 [&](const tagSideFile& s) { return s.extension == extension; });
    // ".ord+" has no row in the table, so such a name gives an empty result too. "Rose.SVD" is
    // found as ".svd" and becomes "Rose.svf".
    if (extension.empty() || it == std::end(SIDE_FILES))
        return {};
    return std::u16string(BaseName(name)) + std::u16string(it->side);
}

bool HasValidChars(std::u16string_view name) { return name.find_first_of(INVALID_CHARS) == std::u16string_view::npos; }

bool IsNotReservedName(std::u16string_view name)
{
    // This cuts at the first full stop, unlike BaseName: "con.a.svd" has the stem "con" and is
    // reserved. Without a full stop the whole name is the stem.
    const std::u16string_view stem = name.substr(0, name.find(u'.'));
    if (stem.size() == 3) {
        return std::none_of(std::begin(RESERVED_STEMS), std::end(RESERVED_STEMS),
                            [&](std::u16string_view r) { return platform::equalsIgnoringAsciiCase(stem, r); });
    }
    // "com1" goes on to the prefix check, while "com0" and the five-character "com10" are accepted
    // here.
    if (stem.size() != 4 || stem[3] < u'1' || stem[3] > u'9')
        return true;
    return std::none_of(std::begin(RESERVED_NUMBERED), std::end(RESERVED_NUMBERED),
                        [&](std::u16string_view r) { return platform::equalsIgnoringAsciiCase(stem.substr(0, 3), r); });
}

UINT ValidateName(std::u16string_view name)
{
    // Only the empty and leading-stop checks use the trimmed text. The others see the name as
    // passed, so a caller that wants outer spaces ignored trims first.
    const std::u16string_view trimmed = Trimmed(name);
    if (trimmed.empty())
        return IDS_NAME_EMPTY;
    if (trimmed.front() == u'.')
        return IDS_NAME_LEADING_STOP;
    if (!HasValidChars(name))
        return IDS_NAME_BAD_CHARACTER;
    if (!IsNotReservedName(name))
        return IDS_NAME_RESERVED;
    // The extension does not count: "abcdefghij.svd" passes with ten characters before the stop,
    // and one more is refused.
    if (BaseName(name).size() > MAX_BASE_LENGTH)
        return IDS_NAME_TOO_LONG;
    return 0;
}
