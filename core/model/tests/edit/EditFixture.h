#pragma once
// Design nodes of a chosen rectangle for the controller's tests.

#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace edit_fixture {

// Stitches from the centre straight to (-left, -bottom), then to (right, top): every point lies
// in the box, so the extents are exactly {left, top, right, bottom}.
template <class Data = CEmbData>
std::unique_ptr<Data> Box(int left, int top, int right, int bottom, double x = 0, double y = 0)
{
    std::vector<WORD> words;
    int cx = 0;
    int cy = 0;
    const auto sewTo = [&](int tx, int ty) {
        while (cx != tx || cy != ty) {
            const int dx = std::clamp(tx - cx, -STITCH_MAX_MOVE, STITCH_MAX_MOVE);
            const int dy = std::clamp(ty - cy, -STITCH_MAX_MOVE, STITCH_MAX_MOVE);
            words.push_back(MakeMove(dx, dy));
            cx += dx;
            cy += dy;
        }
    };
    sewTo(-left, -bottom);
    sewTo(right, top);
    words.push_back(STITCH_WORD_END);
    auto data = std::make_unique<Data>();
    data->AllocLayers(1);
    data->Layers()[0].m_paletteIndex = 1;
    data->AllocStitches(int(words.size()));
    std::copy(words.begin(), words.end(), data->Words().begin());
    data->Validate();
    data->SetPosExact(x, y);
    return data;
}

// A square box of half size h about (x, y).
template <class Data = CEmbData>
std::unique_ptr<Data> Square(int h, double x = 0, double y = 0)
{
    return Box<Data>(h, h, h, h, x, y);
}

inline std::unique_ptr<CEmbGroup> GroupOf(std::vector<std::unique_ptr<CEmbNode>> children)
{
    auto group = std::make_unique<CEmbGroup>();
    for (auto& child : children)
        group->AddChild(std::move(child));
    group->UpdateExtents();
    return group;
}

// Everything a refused edit must leave as it was, for the node and every node inside it.
struct tagNodeState {
    double x = 0;
    double y = 0;
    int angle = 0;
    BOOL flipV = FALSE;
    BOOL flipH = FALSE;
    int scale = 0;
    RECT extents;
    RECT rect;
    std::vector<WORD> words;
    friend bool operator==(const tagNodeState&, const tagNodeState&) = default;
};

inline void CollectState(const CEmbNode& node, std::vector<tagNodeState>& out)
{
    tagNodeState s {node.GetX(), node.GetY(), node.GetAngle(), node.IsFlipV(), node.IsFlipH(), node.GetScale(),
        node.GetExtents(), node.GetRect(), {}};
    if (const CEmbData* data = node.AsData())
        s.words.assign(data->Words().begin(), data->Words().end());
    out.push_back(s);
    if (const CEmbGroup* group = node.AsGroup()) {
        for (const auto& child : group->Children())
            CollectState(*child, out);
    }
}

template <class Nodes>
std::vector<tagNodeState> StateOf(const Nodes& nodes)
{
    std::vector<tagNodeState> out;
    for (const auto& node : nodes)
        CollectState(*node, out);
    return out;
}

} // namespace edit_fixture
