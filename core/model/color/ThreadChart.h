#pragma once
// Thread charts (".tch"): one thread a line as eight comma-separated fields: number, unused,
// name, unused, red, green, blue, maker; the last field runs to the end of the line.

#include "model/color/ColorData.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

constexpr std::uint64_t THREAD_CHART_MAX_BYTES = 1 << 20;
// With this maker the number field "SB" stands for this number.
constexpr int CHART_SB_MAKER = 10;
constexpr std::int32_t CHART_SB_NUMBER = 9999;

// The leading decimal number of text: white space skipped, an optional sign, digits; 0 when
// there are none; saturated at the limits of 32 bits.
std::int32_t ParseChartNumber(std::string_view text);

// One line without its line break. Missing fields are empty; a maker outside the maker table
// becomes 0; the name is cut at 30 bytes.
tagColorData ParseThreadChartLine(std::string_view line);

// Every line of the bytes: lines end at LF, a CR before it is dropped, and an empty line is a
// thread too; text after the last LF is a line when there is any.
std::vector<tagColorData> ParseThreadChart(std::string_view bytes);

// The chart file's threads in file order; false (threads untouched) when the file cannot be
// read or is larger than 1 MiB.
bool ReadThreadChart(const std::filesystem::path& path, std::vector<tagColorData>& threads);
