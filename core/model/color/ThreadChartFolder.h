#pragma once
// The thread charts a folder offers: one per thread maker that the colour dialog knows, in the
// order in which it offers them.

#include "model/color/ThreadMakerTable.h"

#include <filesystem>
#include <string>
#include <vector>

constexpr int CHART_MAKER_COUNT = 10;
// The combo position of each row of g_ThreadMakerTable; -1 for the rows that are not offered.
extern const int CHART_MAKER_ORDER[THREAD_MAKER_COUNT];

struct tagThreadChartFile {
    std::u16string title; // the name without its extension
    std::filesystem::path path;
};

struct tagThreadChartEntry {
    std::u16string displayName; // the maker's
    std::filesystem::path path;
};

// The regular, not hidden files of the folder whose extension is ".tch" in any case, in byte
// order of their names; none when the folder cannot be listed.
std::vector<tagThreadChartFile> ListThreadCharts(const std::filesystem::path& folder);

// The maker row whose key name equals the title without regard to case; -1 when none does.
int FindChartMaker(std::u16string_view title);

// One entry per offered maker that some file names, in combo order; of several files for one
// maker the last one listed wins.
std::vector<tagThreadChartEntry> BuildChartEntries(const std::vector<tagThreadChartFile>& files);
