#pragma once
// Tavelnor's application object: the machine type and the hoops it offers, and the automatic
// choice of a hoop for a design.

#include "hoops/MachineHoopTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Settings;
}

class CHemlarkApp {
public:
    explicit CHemlarkApp(platform::Settings& settings);
    virtual ~CHemlarkApp();
    CHemlarkApp(const CHemlarkApp&) = delete;
    CHemlarkApp& operator=(const CHemlarkApp&) = delete;

    platform::Settings& GetSettings() const { return m_settings; }

    // Reads "MachineType" (5 when missing or not a number) and refills the hoop table.
    void LoadMachineSettings();
    int GetMachineType() const { return m_machineType; }
    // The machine id of the machine link for the current machine type.
    std::uint8_t GetMachineDeviceId() const;
    const std::vector<machine_hoop_info>& GetHoopTable() const { return m_hoopTable; }
    // -1 until the first fill.
    std::int32_t GetHoopImageList() const { return m_hoopImageList; }
    int GetDefaultHoop() const { return m_defaultHoop; }

    // The hoop for a design whose edges lie these distances (0.1 mm) from the hoop centre: a
    // code of the table is kept as it is; any other goes through the automatic choice.
    int SelectHoopForExtents(int hoopCode, int left, int top, int right, int bottom) const;
    // "name : size" of the row with this code; empty when no row has it.
    std::u16string GetHoopCaption(int hoopCode) const;

private:
    const machine_hoop_info* FindRow(int hoopCode) const;
    const machine_hoop_info* FindAutoRow(std::uint32_t order) const;

    platform::Settings& m_settings;
    std::vector<machine_hoop_info> m_hoopTable;
    int m_machineType = MACHINE_TYPE_R5XAU;
    std::int32_t m_hoopImageList = -1;
    int m_defaultHoop = -1;
};
