// The main frame's transfer indicator, its busy cursor and its answer to a machine command it
// started.

#include "frame/MainFrame.h"

#include "AppCommands.h"
#include "AppMessages.h"
#include "desktop/OpenUrl.h"
#include "desktop/Settings.h"
#include "desktop/StatusBarWidget.h"
#include "desktop/Strings.h"
#include "desktop/WaitCursor.h"
#include "libraries/FerrydeskBinding.h"
#include "model/machine/MachineLink.h"
#include "model/workers/CommunicationThread.h"
#include "resources/StringIds.h"
#include "settings/SettingsKeys.h"
#include "system/MessageWindow.h"
#include "usb/UsbManager.h"

#include <algorithm>

namespace {

constexpr int MIN_PROGRESS_WIDTH = 20;
constexpr int MAX_PROGRESS_WIDTH = 200;
constexpr int PROGRESS_HEIGHT = 22;
constexpr int PROGRESS_RANGE = 100;
constexpr platform::Milliseconds PROGRESS_PERIOD {10};

} // namespace

void CMainFrame::ShowTransferBusy(bool on)
{
    if (on == m_busyShown)
        return;
    m_busyShown = on;
    const bool redraw = m_statusBar.redraw();
    m_statusBar.setRedraw(false);
    if (on) {
        m_statusBar.addText(ID_STATUS_TRANSFER, {});
        m_statusBar.setText(ID_STATUS_TRANSFER, platform::loadString(IDS_TRANSFERRING));
        const int width = m_statusBar.freeWidth(m_statusBarWidget ? m_statusBarWidget->width() : 0);
        if (width >= MIN_PROGRESS_WIDTH) {
            m_statusBar.addProgress(ID_STATUS_PROGRESS, 0, PROGRESS_RANGE, true, std::min(width, MAX_PROGRESS_WIDTH),
                PROGRESS_HEIGHT);
            m_progress = 0;
            setTimer(TIMER_PROGRESS, PROGRESS_PERIOD);
        }
        platform::WaitCursor::begin();
    } else {
        if (m_progress >= 0)
            killTimer(TIMER_PROGRESS);
        m_statusBar.remove(ID_STATUS_TRANSFER);
        m_statusBar.remove(ID_STATUS_PROGRESS);
        m_progress = -1;
        platform::WaitCursor::end();
    }
    m_statusBar.setRedraw(redraw);
}

LRESULT CMainFrame::OnMachineBusy(const platform::Message& message)
{
    if (!m_closing)
        ShowTransferBusy(message.wParam != 0);
    return 1;
}

LRESULT CMainFrame::OnCommFinished(const platform::Message& message)
{
    const int result = int(message.wParam);
    if (m_closing || result == COMM_CANCELLED)
        return 1;
    if (CUsbManager* manager = g_UsbManager) {
        manager->AbortCommand();
        manager->SetOwner(0);
    }
    platform::postMessage(handle(), platform::Message(WM_MACHINE_BUSY, 0));
    if (result != COMM_OK) {
        if (const tagFerrydeskFunctions* ferrydesk = FerrydeskFunctions())
            ferrydesk->showErrorMessage(handle(), result);
    }
    return 1;
}

bool CMainFrame::onSetCursor(POINT)
{
    if (!m_busyShown && m_chainKind == 0)
        return false;
    setCursor(platform::Cursor::ofShape(platform::CursorShape::Wait));
    return true;
}

void CMainFrame::OnOpenDesignShop()
{
    if (const auto address = m_app.GetSettings().text(SETTINGS_KEY, VALUE_DESIGN_SHOP_ADDRESS))
        platform::openUrl(*address);
}
