#pragma once
// The import of the built-in designs from the edition's data file into hidden category folders
// of the edition folder, one svb file per design.

#include <cstdint>
#include <optional>

class CHemlarkApp;

// The data file's size limit: its designs are of the size of design files.
constexpr std::uint64_t BUILTIN_DATA_SIZE_LIMIT = 64ull << 20;

// The designs' version in the current edition's data file; none when it does not read.
std::optional<std::uint8_t> ReadBuiltInDesignVersion(const CHemlarkApp& app);

// 1 when every design of the data file was written, 0 otherwise (files written before the
// failure stay). Numbers run per category and hoop, so a category that comes again continues
// where it stopped instead of writing over its designs.
int ImportBuiltInDesigns(const CHemlarkApp& app);
