#pragma once
// The item data of a colour list row: its own copy of the thread record, freed with the row.

#include "desktop/ListModel.h"
#include "model/color/ColorData.h"

struct tagColorListItem final : platform::ListItemData {
    explicit tagColorListItem(const tagColorData& thread) : record(thread) {}
    tagColorData record;
};
