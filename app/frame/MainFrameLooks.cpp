// The main frame's application looks.

#include "frame/MainFrame.h"

#include "AppCommands.h"
#include "desktop/Looks.h"
#include "desktop/Settings.h"
#include "desktop/WaitCursor.h"
#include "settings/SettingsKeys.h"

#include <QMainWindow>

namespace {

constexpr char16_t VALUE_APPLICATION_LOOK[] = u"ApplicationLook";
// 211 to 214 keep the Office manager's current style.
constexpr UINT KEEP_STYLE_FIRST = 211;
constexpr UINT KEEP_STYLE_LAST = 214;

struct tagLookEntry {
    UINT id;
    platform::Look look;
};

const tagLookEntry LOOKS[] = {
    {205, platform::Look::Plain},
    {206, platform::Look::OfficeXp},
    {207, platform::Look::Windows},
    {208, platform::Look::Office2003},
    {209, platform::Look::Studio2005},
    {210, platform::Look::Studio2008},
    {ID_VIEW_APPLOOK_OFF_2007_BLUE, platform::Look::OfficeBlue},
    {ID_VIEW_APPLOOK_OFF_2007_BLACK, platform::Look::OfficeBlack},
    {ID_VIEW_APPLOOK_OFF_2007_SILVER, platform::Look::OfficeSilver},
    {ID_VIEW_APPLOOK_OFF_2007_AQUA, platform::Look::OfficeAqua},
    {ID_VIEW_APPLOOK_WINDOWS_7, platform::Look::Windows7},
};

const tagLookEntry* FindLook(UINT id)
{
    for (const tagLookEntry& entry : LOOKS) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

} // namespace

UINT CMainFrame::ReadApplicationLook(const platform::Settings& settings)
{
    const std::optional<DWORD> look = settings.number(PROFILE_KEY, VALUE_APPLICATION_LOOK);
    return look && *look >= ID_VIEW_APPLOOK_FIRST && *look <= ID_VIEW_APPLOOK_WINDOWS_7 ? UINT(*look)
                                                                                        : DEFAULT_APPLICATION_LOOK;
}

void CMainFrame::OnApplicationLook(UINT id)
{
    const bool keepStyle = id >= KEEP_STYLE_FIRST && id <= KEEP_STYLE_LAST;
    const tagLookEntry* entry = FindLook(keepStyle ? m_officeStyle : id);
    if (!entry)
        return;
    platform::WaitCursor wait;
    m_look = id;
    if (id >= ID_VIEW_APPLOOK_OFF_2007_BLUE && id <= ID_VIEW_APPLOOK_OFF_2007_AQUA)
        m_officeStyle = id;
    // The ribbon is laid out again under the new style sheet.
    platform::applyLook(mainWindow(), entry->look);
    m_ribbon.setApplicationButtonAsTab(id == ID_VIEW_APPLOOK_WINDOWS_7);
    m_ribbon.recalcLayout();
    platform::Settings& settings = m_app.GetSettings();
    settings.createKey(PROFILE_KEY);
    settings.setNumber(PROFILE_KEY, VALUE_APPLICATION_LOOK, id);
}

platform::Look CMainFrame::GetShownLook() const
{
    const bool keepStyle = m_look >= KEEP_STYLE_FIRST && m_look <= KEEP_STYLE_LAST;
    const tagLookEntry* entry = FindLook(keepStyle ? m_officeStyle : m_look);
    return entry ? entry->look : platform::Look::OfficeBlack;
}
