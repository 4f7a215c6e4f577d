#pragma once
// The colour dialogs' tests: their own paths with a thread chart in DataFiles and the user
// colour file in Documents/"Tavelnor", the English strings current.

#include "application/AppPaths.h"
#include "desktop/Strings.h"
#include "model/color/ColorName.h"
#include "model/color/UserColorFile.h"
#include "resources/TavelnorStrings.h"
#include "testing/FileBytes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace color_dialog_test {

// Three threads of the maker's polyester line, out of number order.
constexpr char POLYESTER_CHART[] = "204,,Yellow,,255,255,23,9\r\n2,,Black,,0,0,0,9\r\n1,,White,,255,255,255,9\r\n";

inline void WriteChart(const char* fileName, const std::string& text)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    testing_support::writeBytes(platform::processPaths().dataFiles / fileName, bytes);
}

inline tagColorData UserColor(int i)
{
    tagColorData color;
    color.red = BYTE(10 + i);
    color.green = BYTE(20 + i);
    color.blue = BYTE(30 + i);
    color.number = -1;
    SetColorName(color, "Mine " + std::to_string(i));
    return color;
}

inline void WriteUserColors(int count)
{
    std::filesystem::create_directories(GetUserColorFilePath().parent_path());
    std::vector<tagColorData> colors;
    for (int i = 0; i < count; ++i)
        colors.push_back(UserColor(i));
    ::WriteUserColors(GetUserColorFilePath(), colors);
}

struct ColorDialogSetup {
    explicit ColorDialogSetup(const char* folder) : paths(folder) {}
    ScopedAppPaths paths;
    platform::StringsScope strings {TavelnorStrings()};
};

} // namespace color_dialog_test
