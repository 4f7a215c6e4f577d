#pragma once
// What an opened design hands to the design-select view with WM_INSERT_DESIGN.

#include <cstdint>
#include <string>
#include <vector>

struct tagInsertDesign {
    std::u16string name; // without the folder
    std::vector<std::uint8_t> data;
};
