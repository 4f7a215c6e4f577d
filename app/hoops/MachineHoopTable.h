#pragma once
// The hoops each machine type offers, in gallery order.

#include <cstdint>
#include <span>
#include <vector>

constexpr int MACHINE_TYPE_R5XAU = 5;
constexpr int MACHINE_TYPE_R5XF = 10;

// One row of the hoop table.
struct machine_hoop_info {
    std::uint32_t nameId; // string id of the hoop's name
    std::uint32_t sizeId; // string id of its size text
    std::uint32_t hoopCode; // index into HOOP_GEOMETRY
    std::uint32_t autoOrder; // 0: never chosen automatically; else the order it is tried in
    std::uint32_t imageIndex; // the number of the hoop that the design browser matches
};

// The rows of a machine type: eight for type 10, seven (without "Hoop TY8") for any other.
std::vector<machine_hoop_info> MachineHoopRows(int machineType);
