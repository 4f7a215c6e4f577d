#include "hoops/MachineHoopTable.h"

#include "resources/StringIds.h"

namespace {

struct tagHoopRow {
    machine_hoop_info info;
    bool typeTenOnly;
};

const tagHoopRow HOOP_ROWS[] = {
    {{IDS_HOOP_TY2, IDS_HOOP_SIZE_140X140, 41, 1, 0}, false},
    {{IDS_HOOP_TY3, IDS_HOOP_SIZE_200X200, 39, 2, 1}, false},
    {{IDS_HOOP_TY4, IDS_HOOP_SIZE_140X200, 40, 0, 2}, false},
    {{IDS_HOOP_TY5, IDS_HOOP_SIZE_200X280, 38, 0, 3}, false},
    {{IDS_HOOP_TY8, IDS_HOOP_SIZE_200X360, 45, 3, 11}, true},
    {{IDS_HOOP_TY7, IDS_HOOP_SIZE_184X184, 43, 0, 4}, false},
    {{IDS_HOOP_TY1, IDS_HOOP_SIZE_100X40, 42, 0, 5}, false},
    {{IDS_HOOP_TY6, IDS_HOOP_SIZE_100X90, 14, 0, 6}, false},
};

} // namespace

std::vector<machine_hoop_info> MachineHoopRows(int machineType)
{
    std::vector<machine_hoop_info> rows;
    for (const auto& row : HOOP_ROWS) {
        if (!row.typeTenOnly || machineType == MACHINE_TYPE_R5XF)
            rows.push_back(row.info);
    }
    return rows;
}
