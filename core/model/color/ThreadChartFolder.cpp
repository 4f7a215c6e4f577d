/*
 * Finds the chart files in a folder and turns them into the list of makers offered to the user.
 * ListThreadCharts yields titles and paths in a fixed order, and BuildChartEntries matches each
 * title to a maker row and files it under that row's combo position. The listing order matters,
 * since a later file replaces an earlier one for the same maker.
 */
#include "model/color/ThreadChartFolder.h"

#include "system/FolderEntries.h"
#include "system/Utf16.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr std::u16string_view CHART_EXTENSION = u".tch";

} // namespace

// Indexed by maker row, so it must stay in step with g_ThreadMakerTable. The values that are not
// -1 must be distinct and below CHART_MAKER_COUNT, as they index the array in BuildChartEntries.
const int CHART_MAKER_ORDER[THREAD_MAKER_COUNT] = {
    -1, -1, -1, -1, -1, -1, -1, -1, 1, 0, // rows 0..9
    8, 7, -1, -1, -1, 3, -1, -1, -1, -1, // rows 10..19
    -1, 6, -1, -1, -1, 4, 5, -1, 2, -1, // rows 20..29
    -1, -1, -1, -1, -1, -1, 9, // rows 30..36
};

std::vector<tagThreadChartFile> ListThreadCharts(const std::filesystem::path& folder)
{
    std::vector<platform::FolderEntry> entries;
    if (folder.empty() || platform::listFolder(folder, entries) != platform::FileError::None)
        return {};
    std::vector<std::pair<std::string, tagThreadChartFile>> charts;
    for (const platform::FolderEntry& entry : entries) {
        // The length test drops a file named just ".tch" and keeps the subtraction below from
        // wrapping.
        if (entry.folder || entry.system || entry.hidden || entry.name.size() <= CHART_EXTENSION.size())
            continue;
        const std::u16string_view name = entry.name;
        const std::u16string_view extension = name.substr(name.size() - CHART_EXTENSION.size());
        if (!platform::equalsIgnoringAsciiCase(extension, CHART_EXTENSION))
            continue;
        std::string bytes = platform::utf16ToUtf8(name);
        charts.push_back({bytes, {std::u16string(name.substr(0, name.size() - CHART_EXTENSION.size())), folder / bytes}});
    }
    // Sorting makes the result independent of the order in which the folder is listed. Upper case
    // sorts before lower case, so "SULKY-numerical.tch" comes before "Sulky-numerical.tch" and the
    // latter wins.
    std::sort(charts.begin(), charts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<tagThreadChartFile> files;
    files.reserve(charts.size());
    for (auto& chart : charts)
        files.push_back(std::move(chart.second));
    return files;
}

int FindChartMaker(std::u16string_view title)
{
    for (int row = 0; row < THREAD_MAKER_COUNT; ++row) {
        if (platform::equalsIgnoringAsciiCase(title, g_ThreadMakerTable[row].keyName))
            return row;
    }
    return -1;
}

std::vector<tagThreadChartEntry> BuildChartEntries(const std::vector<tagThreadChartFile>& files)
{
    std::array<std::optional<tagThreadChartEntry>, CHART_MAKER_COUNT> byPosition;
    for (const tagThreadChartFile& file : files) {
        const int row = FindChartMaker(file.title);
        // The row is tested first because -1 must not index the order table.
        if (row < 0 || CHART_MAKER_ORDER[row] < 0)
            continue;
        // The title "Sulky-numerical" gives row 28 and so position 2.
        byPosition[CHART_MAKER_ORDER[row]] = tagThreadChartEntry {g_ThreadMakerTable[row].displayName, file.path};
    }
    std::vector<tagThreadChartEntry> entries;
    // Positions without a file are dropped, so an entry's index in the result can be lower than
    // its combo position in CHART_MAKER_ORDER.
    for (auto& entry : byPosition) {
        if (entry)
            entries.push_back(std::move(*entry));
    }
    return entries;
}
