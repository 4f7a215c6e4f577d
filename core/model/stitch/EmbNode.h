#pragma once
// A design node placed in the hoop: its centre, angle, mirror flags, scale and cached extents.
// Coordinates are 0.1 mm with y up; angles are whole degrees 0..359, clockwise; scale is per
// cent and never below 1.

#include "system/types.h"

class CEmbData;
class CEmbGroup;

constexpr int EMB_NODE_DATA = 0; // CEmbData and CEmbCompData
constexpr int EMB_NODE_GROUP = 1; // CEmbGroup

class CEmbNode {
public:
    virtual ~CEmbNode() = default;
    CEmbNode(const CEmbNode&) = delete;
    CEmbNode& operator=(const CEmbNode&) = delete;

    virtual CEmbData* AsData();
    virtual CEmbGroup* AsGroup();
    virtual void Offset(int dx, int dy);
    virtual void OffsetExact(double dx, double dy);
    virtual void Rotate(int delta);
    virtual void FlipV();
    virtual void FlipH();
    // Refused (nothing changes) when it would leave a scale below 1.
    virtual void ScaleBy(int delta);
    virtual bool ArcBy(int delta);
    virtual bool SpacingBy(int delta);
    virtual bool IsArcLayout() const;
    virtual bool CanArc() const;
    virtual bool GetArcSpacing(int* arc, int* spacing) const;
    virtual int GetStitchCount() const;
    virtual int GetLayerCount() const;
    virtual void SetPos(int x, int y);
    virtual void SetPosExact(double x, double y);
    virtual void SetAngle(int angle);
    virtual void SetFlip(BOOL flipV, BOOL flipH);
    // Refused for a percent below 1.
    virtual void SetScale(int percent);
    virtual void SetArcSpacing(int arc, int spacing);
    // Extents {left, top, right, bottom} are distances from the centre, positive on their side.
    virtual RECT CalcRect(int angle, BOOL flipV, BOOL flipH, int scale) const;
    virtual RECT CalcExtents(int angle, BOOL flipV, BOOL flipH, int scale) const;
    virtual void UpdateExtents();

    const CEmbData* AsData() const { return const_cast<CEmbNode*>(this)->AsData(); }
    const CEmbGroup* AsGroup() const { return const_cast<CEmbNode*>(this)->AsGroup(); }

    // The centre rounded half away from zero.
    POINT GetCenter() const;
    // The cached extents placed about the centre (not recomputed).
    RECT GetRect() const;
    // {X - l, Y + t, X + r, Y - b} about the rounded centre (X, Y); clamped to 32 bits.
    RECT PlaceExtents(const RECT& extents) const;

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    int GetAngle() const { return m_angle; }
    BOOL IsFlipV() const { return m_flipV; }
    BOOL IsFlipH() const { return m_flipH; }
    int GetScale() const { return m_scale; }
    int GetKind() const { return m_kind; }
    CEmbGroup* GetParent() const { return m_parent; }
    const RECT& GetExtents() const { return m_extents; }
    bool IsExtentsDirty() const { return m_extentsDirty; }
    void MarkExtentsDirty() { m_extentsDirty = true; }
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }

    // Back to centre (0, 0), angle 0, no mirror, scale 100, extents zero and dirty. Only the
    // fields change: a group's children stay where they are, lettering is not regenerated.
    void ResetPlacement();

protected:
    explicit CEmbNode(int kind)
        : m_kind(kind)
    {
    }

    // Position, angle, mirror flags and scale of another node; extents dirty.
    void CopyPlacement(const CEmbNode& src);

    double m_x = 0;
    double m_y = 0;
    int m_angle = 0;
    BOOL m_flipV = FALSE;
    BOOL m_flipH = FALSE;
    int m_scale = 100;
    bool m_extentsDirty = true;
    int m_kind;
    CEmbGroup* m_parent = nullptr;
    RECT m_extents;
    bool m_selected = false;

    friend class CEmbGroup;
};

// Whether a scale change by delta leaves the node's scale, and every scale inside it when it
// is a group, at 1 or more (and within 32 bits).
bool ScaleStaysValid(const CEmbNode& node, int delta);
