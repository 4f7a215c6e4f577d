/*
 * Joins and splits the paths of places as plain text, with the separator chosen by kind, and
 * converts them to and from file system paths. The disk is not touched.
 */
#include "folders/PlacePaths.h"

#include "folders/FolderKinds.h"
#include "system/Utf16.h"

char16_t PlaceSeparator(int kind)
{
    return kind >= FOLDER_KIND_MACHINE && kind <= FOLDER_KIND_MACHINE_USB ? u'\\' : u'/';
}

std::u16string JoinPlacePath(int kind, std::u16string_view path, std::u16string_view name)
{
    const char16_t separator = PlaceSeparator(kind);
    std::u16string out(path);
    // The root "\" already ends in a separator yet gets another: "\" and EMB give "\\EMB", while
    // "\\EMB" and A give "\\EMB\A".
    if (separator == u'\\' && out == u"\\")
        out += separator;
    else if (out.empty() || out.back() != separator)
        out += separator;
    out += name;
    return out;
}

std::optional<std::u16string> ParentPlacePath(int kind, std::u16string_view path, std::u16string_view base)
{
    const std::size_t cut = path.find_last_of(PlaceSeparator(kind));
    if (cut == std::u16string_view::npos)
        return std::nullopt;
    std::u16string parent(path.substr(0, cut));
    // Cutting "/a" leaves an empty text, shorter than the base "/", so the base is returned.
    if (parent.size() < base.size())
        parent = base;
    return parent;
}

std::vector<std::u16string> LastPlaceComponents(int kind, std::u16string_view path, int count)
{
    const char16_t separator = PlaceSeparator(kind);
    std::vector<std::u16string> out;
    // Takes components off the end: from /docs/a/b with count 2 first b, then a in front of it.
    // Text before the first separator is not a component, so "abc" gives none.
    while (int(out.size()) < count) {
        const std::size_t cut = path.find_last_of(separator);
        if (cut == std::u16string_view::npos)
            break;
        out.insert(out.begin(), std::u16string(path.substr(cut + 1)));
        path = path.substr(0, cut);
    }
    return out;
}

std::filesystem::path ToFileSystemPath(std::u16string_view path)
{
    return std::filesystem::path(platform::utf16ToUtf8(path));
}

std::u16string FromFileSystemPath(const std::filesystem::path& path)
{
    return platform::utf8ToUtf16(path.string());
}
