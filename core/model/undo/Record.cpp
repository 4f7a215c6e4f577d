#include "model/undo/Record.h"

#include "model/lettering/EmbCompData.h"
#include "model/nodes/NodeCopy.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"
#include "model/undo/RecordHost.h"

#include <new>
#include <utility>

namespace {

// The view's hoop area: white, or grey behind designs of only light colours.
constexpr COLORREF AREA_COLOR_WHITE = RGB(255, 255, 255);
constexpr COLORREF AREA_COLOR_GREY = RGB(180, 180, 180);

// Copies of the nodes that could be copied, in order.
std::vector<std::unique_ptr<CEmbNode>> CloneNodes(std::span<const std::unique_ptr<CEmbNode>> nodes)
{
    std::vector<std::unique_ptr<CEmbNode>> copies;
    try {
        copies.reserve(nodes.size());
    } catch (const std::bad_alloc&) {
        return copies;
    }
    for (const auto& node : nodes) {
        if (!node)
            continue;
        if (auto copy = CopyNode(*node))
            copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace

CRecord::CRecord()
    : m_areaColor(AREA_COLOR_WHITE)
{
}

CRecord::~CRecord() = default;


bool CRecord::Save(CRecordHost& host)
{
    if (!host.HasActiveView())
        return false;
    m_nodes = CloneNodes(host.GetNodes());
    m_hoopCode = host.GetHoopCode();
    m_areaColor = host.GetAreaColor();
    m_picture = host.GetPicture().IsEmpty() ? tagPictureData {} : host.GetPicture();
    return true;
}

bool CRecord::Restore(CRecordHost& host) const
{
    if (!host.HasActiveView())
        return false;
    host.DeleteAllNodes();
    // With the nodes gone the hoop change cannot be refused for their size.
    if (m_hoopCode != host.GetHoopCode() && host.SetHoop(m_hoopCode))
        host.UpdateHoopGallery();
    for (auto& copy : CloneNodes(m_nodes))
        host.AppendNode(std::move(copy));

    bool redraw = false;
    if (!host.HasUserBackgroundColor()) {
        const COLORREF area = host.HasLightNode() ? AREA_COLOR_GREY : AREA_COLOR_WHITE;
        if (area != host.GetAreaColor()) {
            host.SetAreaColor(area);
            redraw = true;
        }
    }
    // Without a picture of its own the record leaves the document's bytes as they are.
    host.ClearViewPicture();
    if (!m_picture.IsEmpty()) {
        host.SetPicture(m_picture);
        host.LoadViewPicture(m_picture);
        redraw = true;
    }
    if (redraw)
        host.RedrawBuffer();
    return true;
}

std::u16string CRecord::GetName() const { return {}; }
