/*
 * Builds the chart as one string in memory, adding a line per palette thread in the table's order.
 */
#include "ThreadChart.h"

#include "model/color/BuiltinPalette.h"

#include <cstdio>
#include <cstring>

namespace fontgen {

namespace {

constexpr int CHART_LAST_FIELD = 9;

} // namespace

std::string PaletteThreadChart()
{
    std::string chart;
    for (const tagColorData& thread : g_PaletteThreads) {
        // The palette's names are already 8-bit text in code page 1252.
        const std::string name(thread.name, strnlen(thread.name, sizeof thread.name));
        // Large enough for any values: four ints of 11 characters, five commas, CR LF and the
        // terminator take 52 bytes.
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, ",,%d,%d,%d,%d\r\n", thread.red, thread.green, thread.blue,
            CHART_LAST_FIELD);
        chart += std::to_string(thread.number) + ",," + name + numbers;
    }
    return chart;
}

} // namespace fontgen
