/*
 * Hosts a white-on-black list in a docking pane. Each resize lays the list out again, and painting
 * draws a thin frame around wherever the list then stands. Focus given to the pane is passed on to
 * the list, and hiding the pane while either has the focus hands it to the main window.
 */
#include "lists/DesignListPane.h"

#include "desktop/Strings.h"
#include "desktop/SystemColors.h"
#include "desktop/WindowSurface.h"
#include "document/HemlarkFrame.h"
#include "resources/StringIds.h"

#include <QWidget>

namespace {

constexpr int INSET = 1;

} // namespace

CDesignListPane::CDesignListPane(CHemlarkFrame* frame, platform::Window* parent)
    : platform::DockPane(platform::loadString(IDS_PANE_DESIGN_LIST), parent)
    , m_frame(frame)
    , m_list(this)
{
    m_list.SetFrame(frame);
    m_list.setTextColor(RGB(255, 255, 255));
    m_list.setTextBackgroundColor(RGB(0, 0, 0));
    m_list.setBackgroundColor(RGB(0, 0, 0));
    m_list.widget().show();
    AdjustLayout();
}

void CDesignListPane::AdjustLayout()
{
    const QWidget& pane = widget();
    // A pane smaller than both insets gets size 0, not a negative one; a width of 100 gives 98.
    m_list.widget().setGeometry(INSET, INSET, std::max(0, pane.width() - 2 * INSET),
        std::max(0, pane.height() - 2 * INSET));
    m_list.AdjustColumnWidth();
}

void CDesignListPane::onSize(int, int) { AdjustLayout(); }

void CDesignListPane::onPaint(platform::WindowSurface& dc)
{
    const QRect list = m_list.widget().geometry();
    dc.setPen({platform::PenStyle::Solid, 1, platform::systemColor(platform::SystemColor::Shadow)});
    dc.setBrush({platform::BrushStyle::Null});
    // QRect::right() is left + width - 1: a list at 1 with width 98 passes 0 and 100.
    dc.drawRectangle({list.left() - 1, list.top() - 1, list.right() + 2, list.bottom() + 2});
}

void CDesignListPane::onFocus(bool gained)
{
    if (gained)
        m_list.setFocus();
}

void CDesignListPane::onShowWindow(bool shown)
{
    if (!m_frame)
        return;
    if (m_userChange)
        m_frame->SetDesignListSetting(shown);
    if (!shown && (hasFocus() || m_list.hasFocus()))
        if (platform::Window* top = platform::Window::fromHandle(m_frame->GetMainWindow()))
            top->setFocus();
}
