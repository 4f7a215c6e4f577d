/*
 * Compares two rows by image index or by name, without changing either.
 */
#include "lists/SortOrder.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int FIRST_FILE_IMAGE = 12;
constexpr std::size_t SNAPSHOT_TEXT_LENGTH = 259;

constexpr char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c; }

int CompareUpperCased(std::u16string_view a, std::u16string_view b)
{
    a = a.substr(0, std::min(a.size(), SNAPSHOT_TEXT_LENGTH));
    b = b.substr(0, std::min(b.size(), SNAPSHOT_TEXT_LENGTH));
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const char16_t ua = AsciiUpper(a[i]), ub = AsciiUpper(b[i]);
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    // When one name begins the other, the shorter comes first: "ab" before "ABC". Names that
    // differ only beyond the compared length are equal.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

int CompareSortSnapshots(const tagSortSnapshot& a, const tagSortSnapshot& b)
{
    // Images 3 and 14 are decided by image; 13 and 20 are both file images and go on to the names.
    if (a.image != b.image && (a.image < FIRST_FILE_IMAGE || b.image < FIRST_FILE_IMAGE))
        return a.image < b.image ? -1 : 1;
    return CompareUpperCased(a.text, b.text);
}
