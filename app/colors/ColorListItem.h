#pragma once
// A row of a colour list: its own copy of the thread record, freed with the row, and the texts
// of its columns (row number twice, name, thread number) with the name's swatch.

#include "desktop/ListModel.h"
#include "model/color/ColorData.h"

#include <array>
#include <string>

struct tagColorListItem final : platform::ListItemData {
    tagColorData record;
    std::array<std::u16string, 4> texts;
    int image = -1; // swatch of column 2
};
