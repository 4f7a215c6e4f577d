/*
 * Stands in for the host that undo records act on, keeping its state in public fields that a test
 * can set beforehand and read afterwards. Requests such as deleting, hoop changes, view pictures
 * and redraws are also written to one list of strings, so a test can check their order. Design
 * supplies small validated nodes to put into it.
 */
#pragma once
// A document, controller and view for the undo history, without a view: it logs what the
// records ask of it.

#include "model/stitch/EmbData.h"
#include "model/stitch/EmbGroup.h"
#include "model/undo/RecordHost.h"

#include <memory>
#include <string>
#include <vector>

namespace undo_fixture {

class FakeRecordHost : public CRecordHost {
public:
    bool HasActiveView() const override { return view; }
    std::span<const std::unique_ptr<CEmbNode>> GetNodes() const override { return nodes; }
    void DeleteAllNodes() override
    {
        calls.push_back("delete all");
        nodes.clear();
        // The current node is a plain pointer into the nodes just destroyed, so it must not
        // outlive them.
        current = nullptr;
    }
    // Takes ownership and adds at the end; it leaves no entry in the log and does not change the
    // current node.
    void AppendNode(std::unique_ptr<CEmbNode> node) override { nodes.push_back(std::move(node)); }
    bool HasLightNode() const override
    {
        // One node whose colours are all light is enough, whether group or design; with no nodes
        // the answer is false.
        for (const auto& node : nodes) {
            if (const CEmbGroup* group = node->AsGroup(); group && group->AreAllColorsLight())
                return true;
            if (const CEmbData* data = node->AsData(); data && data->AreAllColorsLight())
                return true;
        }
        return false;
    }
    int GetHoopCode() const override { return hoop; }
    bool SetHoop(int hoopCode) override
    {
        // The request is logged before the refusal, so a refused hoop appears in the log while the
        // hoop code stays as it was.
        calls.push_back("set hoop " + std::to_string(hoopCode));
        if (refuseHoop)
            return false;
        hoop = hoopCode;
        return true;
    }
    void UpdateHoopGallery() override { calls.push_back("gallery"); }
    COLORREF GetAreaColor() const override { return area; }
    void SetAreaColor(COLORREF color) override { area = color; }
    bool HasUserBackgroundColor() const override { return userBackground; }
    const tagPictureData& GetPicture() const override { return picture; }
    void SetPicture(const tagPictureData& p) override { picture = p; }
    void ClearViewPicture() override
    {
        calls.push_back("clear view picture");
        // Only the view's copy is reset; the document's picture stays.
        viewPicture = {};
    }
    void LoadViewPicture(const tagPictureData& p) override
    {
        calls.push_back("load view picture");
        viewPicture = p;
    }
    void RedrawBuffer() override { calls.push_back("redraw"); }
    void SetModified(bool m) override { modified = m; }

    bool view = true;
    std::vector<std::unique_ptr<CEmbNode>> nodes;
    const CEmbNode* current = nullptr; // the controller's current node
    int hoop = 39;
    bool refuseHoop = false;
    COLORREF area = RGB(255, 255, 255);
    bool userBackground = false;
    tagPictureData picture;
    tagPictureData viewPicture;
    bool modified = false;
    std::vector<std::string> calls;
};

// A one-stitch design at (x, 0) in a palette row (2 is white, a light colour).
template <class Data = CEmbData>
std::unique_ptr<Data> Design(int x, int palette = 1)
{
    auto data = std::make_unique<Data>();
    data->AllocLayers(1);
    data->Layers()[0].m_paletteIndex = palette;
    data->AllocStitches(2);
    data->Words()[0] = MakeMove(5, 5);
    data->Words()[1] = STITCH_WORD_END;
    // One block, no colour change and a final end command meet the rules of validation, so the
    // design is ready for calls that refuse unvalidated data.
    data->Validate();
    data->SetPos(x, 0);
    return data;
}

} // namespace undo_fixture
