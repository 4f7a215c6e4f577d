#pragma once
// Documents of placed nodes shared by the svd+ and svp tests.

#include "files/TestDesigns.h"

#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbConvert.h"
#include "model/stitch/EmbGroup.h"
#include "testing/DesignWriter.h"
#include "testing/StitchPoints.h"

#include <memory>
#include <vector>

namespace files_test {

// A placed design of two blocks; the second uses a custom thread.
inline std::unique_ptr<CEmbData> PlacedDesign(int x, int y, int scale, int angle, bool flipH, bool flipV)
{
    auto d = std::make_unique<CEmbData>();
    MakeDesign(*d, {0x0280, 0x0000, MakeMove(30, 20), MakeMove(-5, 7), 0x0180, MakeMove(3, 3), MakeMove(-10, -5), 0x1080},
        {5, 12});
    d->Layers()[1].m_custom = true;
    d->Layers()[1].m_customThread = testing_support::FixtureColor(10, 20, 30, 4, 321, "Teal");
    d->Validate();
    d->SetPos(x, y);
    d->SetScale(scale);
    d->SetFlip(flipV, flipH);
    d->SetAngle(angle);
    d->UpdateExtents();
    return d;
}

// A group of two placed designs, itself moved, turned, mirrored and scaled.
inline std::unique_ptr<CEmbGroup> PlacedGroup(int angle, bool flipH, int scale)
{
    auto g = std::make_unique<CEmbGroup>();
    g->AddChild(PlacedDesign(-200, 50, 100, 0, false, false));
    auto second = std::make_unique<CEmbData>();
    MakeDesign(*second, {MakeMove(10, 0), MakeMove(0, 10), MakeMove(-10, 0), 0x1080}, {22});
    second->SetPos(150, -80);
    second->UpdateExtents();
    g->AddChild(std::move(second));
    g->UpdateExtents();
    g->Offset(300, 100);
    g->Rotate(angle);
    if (flipH)
        g->FlipH();
    g->SetScale(scale);
    g->UpdateExtents();
    return g;
}

// PlacedGroup with children that sew nothing: an empty lettering, and a group that holds only
// another one.
inline std::unique_ptr<CEmbGroup> GroupWithEmptyLettering()
{
    auto g = PlacedGroup(0, true, 100);
    g->AddChild(std::make_unique<CEmbCompData>());
    auto inner = std::make_unique<CEmbGroup>();
    inner->AddChild(std::make_unique<CEmbCompData>());
    inner->UpdateExtents();
    g->AddChild(std::move(inner));
    g->UpdateExtents();
    return g;
}

inline std::vector<const CEmbNode*> Pointers(const std::vector<std::unique_ptr<CEmbNode>>& nodes)
{
    std::vector<const CEmbNode*> out;
    for (const auto& n : nodes)
        out.push_back(n.get());
    return out;
}

inline bool Flatten(const std::vector<const CEmbNode*>& nodes, CEmbData& design)
{
    return CEmbConvert().Convert(design, nodes);
}

// The needle positions of the stitches and colour changes of a design: what it sews, whatever
// pieces its jumps were split into.
inline std::vector<POINT> SewnPoints(const CEmbData& design)
{
    std::vector<POINT> points;
    for (const testing_support::StitchPoint& p : testing_support::decodeStitches(design.Words())) {
        if (p.kind == testing_support::StitchKind::Stitch || p.kind == testing_support::StitchKind::Color)
            points.push_back({p.x, p.y});
    }
    return points;
}

} // namespace files_test
