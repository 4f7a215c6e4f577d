// The main frame's status panes, the Resize and Rotate boxes and the hoop gallery.

#include "frame/MainFrame.h"

#include "AppCommands.h"
#include "desktop/Strings.h"
#include "document/HemlarkDoc.h"
#include "model/edit/EmbCtrl.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbNode.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"

#include <algorithm>

namespace {

constexpr char16_t DIMENSIONS_FORMAT[] = u"W : %d x H : %d mm";
constexpr char16_t STITCHES_FORMAT[] = u"%d st";
constexpr char16_t COLORS_FORMAT[] = u"%d %s";
constexpr char16_t NUMBER_FORMAT[] = u"%d";
constexpr int MAX_WRITE_STITCHES = 200000;
constexpr int MAX_WRITE_BLOCKS = 200;

struct tagStatusPane {
    UINT id;
    UINT label;
};

const tagStatusPane STATUS_PANES[] = {
    {ID_STATUS_HOOP, IDS_STATUS_HOOP},
    {ID_STATUS_DIMENSIONS, IDS_STATUS_DIMENSIONS},
    {ID_STATUS_STITCHES, IDS_STATUS_STITCHES},
    {ID_STATUS_COLORS, IDS_STATUS_COLORS},
};

std::u16string ColorsText(long long blocks)
{
    return platform::formatText(COLORS_FORMAT, {blocks, platform::loadString(blocks <= 1 ? IDS_COLOR : IDS_COLORS)});
}

} // namespace

void CMainFrame::CreateStatusPanes()
{
    const bool redraw = m_statusBar.redraw();
    m_statusBar.setRedraw(false);
    for (const tagStatusPane& pane : STATUS_PANES) {
        m_statusBar.addText(pane.id, platform::loadString(pane.label));
        m_statusBar.addSeparator();
    }
    m_statusBar.setRedraw(redraw);
}

void CMainFrame::UpdateHoopPane()
{
    const std::u16string caption = m_app.GetHoopCaption(m_document.GetHoopCode());
    m_statusBar.setText(ID_STATUS_HOOP, caption);
    m_statusBar.setWidestText(ID_STATUS_HOOP, caption);
}

void CMainFrame::UpdateStatusInfo()
{
    long long stitches = 0;
    long long blocks = 0;
    for (const auto& node : m_document.GetNodeList().GetNodes()) {
        stitches += node->GetStitchCount();
        blocks += node->GetLayerCount();
    }
    // The hoop centre belongs to the measured area.
    RECT area = m_document.GetNodeList().GetNodesRect(false);
    area.left = std::min<std::int32_t>(area.left, 0);
    area.bottom = std::min<std::int32_t>(area.bottom, 0);
    area.right = std::max<std::int32_t>(area.right, 0);
    area.top = std::max<std::int32_t>(area.top, 0);
    const long long width = (static_cast<long long>(area.right) - area.left + 5) / 10;
    const long long height = (static_cast<long long>(area.top) - area.bottom + 5) / 10;
    const bool redraw = m_statusBar.redraw();
    m_statusBar.setRedraw(false);
    m_statusBar.setText(ID_STATUS_DIMENSIONS, platform::formatText(DIMENSIONS_FORMAT, {width, height}));
    m_statusBar.setText(ID_STATUS_STITCHES, platform::formatText(STITCHES_FORMAT, {stitches}));
    m_statusBar.setText(ID_STATUS_COLORS, ColorsText(blocks));
    m_statusBar.setRedraw(redraw);
}

void CMainFrame::SetEditBoxText(UINT id, std::u16string text)
{
    if (platform::RibbonElement* box = m_ribbon.find(id)) {
        box->setEditText(std::move(text));
        m_ribbon.refresh();
    }
}

void CMainFrame::ClearEditBoxes()
{
    SetEditBoxText(ID_MODIFY_SIZE, {});
    SetEditBoxText(ID_MODIFY_ROTATE, {});
}

void CMainFrame::UpdateEditBoxes()
{
    if (IsPrintPreview() || !IsEditViewShown())
        return;
    const CEmbCtrl& nodes = m_document.GetNodeList();
    if (nodes.GetSelectedCount() != 1) {
        ClearEditBoxes();
        return;
    }
    for (const auto& node : nodes.GetNodes()) {
        if (!node->IsSelected())
            continue;
        SetEditBoxText(ID_MODIFY_SIZE, platform::formatText(NUMBER_FORMAT, {node->GetScale()}));
        SetEditBoxText(ID_MODIFY_ROTATE, platform::formatText(NUMBER_FORMAT, {node->GetAngle()}));
        return;
    }
}

void CMainFrame::SyncHoopGallery()
{
    if (!IsPrintPreview() && IsEditViewShown())
        m_ribbon.SelectHoop(m_document.GetHoopCode());
}

bool CMainFrame::CheckWriteLimits(const CEmbData& flat) const
{
    UINT message = 0;
    if (flat.GetStitchCount() > MAX_WRITE_STITCHES)
        message = IDS_TOO_MANY_STITCHES;
    else if (flat.GetLayerCount() > MAX_WRITE_BLOCKS)
        message = IDS_TOO_MANY_LAYERS;
    if (message == 0)
        return true;
    ShowStringMessage(handle(), message, IDS_CONFIRM, platform::MessageIcon::Information);
    return false;
}
