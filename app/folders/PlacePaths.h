#pragma once
// Paths of the places: machine paths are separated by "\", PC paths by "/". A PC path is UTF-8
// on disk; here it is UTF-16 like every text of the lists.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

char16_t PlaceSeparator(int kind);

// The path of the entry name in the folder path of a place of this kind: a separator between
// them unless the path ends with one; the machine's root "\" gets a second one ("\\EMB").
std::u16string JoinPlacePath(int kind, std::u16string_view path, std::u16string_view name);

// The folder above path, never shorter than the place's base path; none when path has no
// separator.
std::optional<std::u16string> ParentPlacePath(int kind, std::u16string_view path, std::u16string_view base);

// The last count components of path, in order; fewer when path has fewer.
std::vector<std::u16string> LastPlaceComponents(int kind, std::u16string_view path, int count);

std::filesystem::path ToFileSystemPath(std::u16string_view path);
std::u16string FromFileSystemPath(const std::filesystem::path& path);
