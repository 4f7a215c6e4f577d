/*
 * Stacks the toolbar strip and the folder tree in a docking pane and draws a frame around the
 * tree. Create must succeed before the pane is used, since it makes the tree; after that a size
 * change leads to AdjustLayout, and painting takes the frame from the geometry set there. Focus is
 * passed on to the tree, and to the frame window when the pane is hidden.
 */
#include "folders/FolderPane.h"

#include "desktop/Strings.h"
#include "desktop/SystemColors.h"
#include "desktop/WindowSurface.h"
#include "resources/StringIds.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr int INSET = 1;

} // namespace

CFolderPane::CFolderPane(platform::Window* parent, CEmbFolderTreeCtrl::MachineProbe machineOpen)
    : platform::DockPane(platform::loadString(IDS_FOLDERS_PANE), parent)
    , m_toolBar(this, this)
    , m_tree(this, std::move(machineOpen))
{
}

bool CFolderPane::Create()
{
    if (!m_tree.Create())
        return false;
    m_tree.setTextColor(RGB(0, 0, 0));
    m_tree.setBackgroundColor(TREE_BACKGROUND);
    m_toolBar.widget().show();
    m_tree.widget().show();
    AdjustLayout();
    return true;
}

void CFolderPane::AdjustLayout()
{
    const QWidget& pane = widget();
    const int bar = m_toolBar.GetFixedHeight();
    m_toolBar.widget().setGeometry(0, 0, pane.width(), bar);
    // A pane of 200 by 300 with a bar of 26 gives a tree of 198 by 272 at (1, 27). The max keeps
    // the size from going negative in a pane smaller than the bar and insets.
    m_tree.widget().setGeometry(INSET, bar + INSET, std::max(0, pane.width() - 2 * INSET),
                                std::max(0, pane.height() - bar - 2 * INSET));
}

void CFolderPane::onSize(int, int) { AdjustLayout(); }

void CFolderPane::onPaint(platform::WindowSurface& dc)
{
    const QRect tree = m_tree.widget().geometry();
    dc.setMappingMode(platform::MappingMode::Pixel);
    dc.setPen({platform::PenStyle::Solid, 1, platform::systemColor(platform::SystemColor::Shadow)});
    dc.setBrush({platform::BrushStyle::Null});
    // QRect::right() is left + width - 1, so the + 1 gives the true edge: a tree at 1 with width
    // 198 is framed from 0 to 200.
    dc.drawRectangle({tree.left() - INSET, tree.top() - INSET, tree.right() + 1 + INSET, tree.bottom() + 1 + INSET});
}

void CFolderPane::onFocus(bool gained)
{
    if (gained)
        m_tree.setFocus();
}

void CFolderPane::onShowWindow(bool shown)
{
    if (shown || !m_tree.hasFocus())
        return;
    if (platform::Window* frame = platform::Window::fromHandle(m_frame))
        frame->setFocus();
}

void CFolderPane::PrepareSaveState()
{
    if (isVisible())
        show(false);
}
