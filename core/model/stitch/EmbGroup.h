#pragma once
// A group of design nodes transformed together. It owns its children, in sewing order.

#include "model/stitch/EmbNode.h"

#include <memory>
#include <span>
#include <vector>

class CEmbGroup : public CEmbNode {
public:
    CEmbGroup();
    ~CEmbGroup() override;

    CEmbGroup* AsGroup() override;
    void Offset(int dx, int dy) override;
    void OffsetExact(double dx, double dy) override;
    void Rotate(int delta) override;
    void FlipV() override;
    void FlipH() override;
    void ScaleBy(int delta) override;
    int GetStitchCount() const override;
    int GetLayerCount() const override;
    void SetPos(int x, int y) override;
    void SetPosExact(double x, double y) override;
    void SetAngle(int angle) override;
    void SetScale(int percent) override;
    RECT CalcRect(int angle, BOOL flipV, BOOL flipH, int scale) const override;
    RECT CalcExtents(int angle, BOOL flipV, BOOL flipH, int scale) const override;
    // Re-centres the group on the union of its children; the children do not move.
    void UpdateExtents() override;

    // Appends a child (null is ignored).
    void AddChild(std::unique_ptr<CEmbNode> child);
    // Unlinks a child and hands it back; null when it is not a child of this group.
    std::unique_ptr<CEmbNode> RemoveChild(CEmbNode* child);
    // Empties the group and hands its children back (parents cleared); dropping the result
    // deletes them.
    std::vector<std::unique_ptr<CEmbNode>> RemoveAll();

    std::span<const std::unique_ptr<CEmbNode>> Children() const { return m_children; }

    // A deep copy of src; false when a child could not be copied (the copy keeps the others).
    // Defined with CopyNode (model/nodes/NodeCopy.cpp), which knows every kind of child.
    bool Copy(const CEmbGroup& src);
    // False for an empty group; true when every child, recursively, has only light colours.
    bool AreAllColorsLight() const;

private:
    // Turns each child by d degrees about the group centre.
    void TurnChildren(int d);

    std::vector<std::unique_ptr<CEmbNode>> m_children;
};
