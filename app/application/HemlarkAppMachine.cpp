/*
 * Derives the machine's hoops from the stored machine type and answers questions about them.
 * LoadMachineSettings sets type, default hoop, image list and table together, so they agree; until
 * it has run the table is empty and lookups find no row.
 */
#include "application/HemlarkApp.h"

#include "desktop/Settings.h"
#include "desktop/Strings.h"
#include "model/hoop/HoopGeometry.h"
#include "model/machine/MachineLink.h"
#include "settings/SettingsKeys.h"

namespace {

constexpr std::int32_t HOOP_IMAGES_R5XF = 335;
constexpr std::int32_t HOOP_IMAGES_OTHER = 336;

} // namespace

void CHemlarkApp::LoadMachineSettings()
{
    m_machineType = int(m_settings.number(TAVELNOR_KEY, VALUE_MACHINE_TYPE).value_or(MACHINE_TYPE_R5XAU));
    m_defaultHoop = HOOP_CODE_DEFAULT;
    m_hoopImageList = m_machineType == MACHINE_TYPE_R5XF ? HOOP_IMAGES_R5XF : HOOP_IMAGES_OTHER;
    m_hoopTable = MachineHoopRows(m_machineType);
}

std::uint8_t CHemlarkApp::GetMachineDeviceId() const
{
    return m_machineType == MACHINE_TYPE_R5XF ? MACHINE_ID_R5XF : MACHINE_ID_R5XAU;
}

// Negative codes are refused before the cast, which would turn -1 into a large unsigned code.
const machine_hoop_info* CHemlarkApp::FindRow(int hoopCode) const
{
    for (const auto& row : m_hoopTable) {
        if (hoopCode >= 0 && row.hoopCode == std::uint32_t(hoopCode))
            return &row;
    }
    return nullptr;
}

const machine_hoop_info* CHemlarkApp::FindAutoRow(std::uint32_t order) const
{
    for (const auto& row : m_hoopTable) {
        if (row.autoOrder == order)
            return &row;
    }
    return nullptr;
}

// An automatic order of 0 keeps a row out of the count n. With orders 1, 2 and 3, n is 3: the
// hoops of order 1 and 2 are tested in turn, and the third is the fallback, taken without a test.
int CHemlarkApp::SelectHoopForExtents(int hoopCode, int left, int top, int right, int bottom) const
{
    if (FindRow(hoopCode))
        return hoopCode;
    std::uint32_t n = 0;
    for (const auto& row : m_hoopTable)
        n += row.autoOrder != 0 ? 1 : 0;
    const machine_hoop_info* last = FindAutoRow(n);
    const int fallback = last ? int(last->hoopCode) : HOOP_CODE_DEFAULT;
    for (std::uint32_t k = 1; k < n; ++k) {
        const machine_hoop_info* row = FindAutoRow(k);
        if (!row)
            continue;
        const tagHoopGeometry* hoop = FindHoopGeometry(int(row->hoopCode));
        // A row without geometry ends the search at the fallback; later orders are not tried.
        if (!hoop)
            return fallback;
        // All four sides must fit, and a side exactly on the limit still does. A left of 500 fits
        // a hoop whose left is 500, 501 does not.
        if (left <= hoop->left && top <= hoop->top && right <= hoop->right && bottom <= hoop->bottom)
            return int(row->hoopCode);
    }
    return fallback;
}

std::u16string CHemlarkApp::GetHoopCaption(int hoopCode) const
{
    const machine_hoop_info* row = FindRow(hoopCode);
    if (!row)
        return {};
    const std::u16string name = platform::loadString(row->nameId);
    const std::u16string size = platform::loadString(row->sizeId);
    return platform::formatText(u"%s : %s", {std::u16string_view(name), std::u16string_view(size)});
}
