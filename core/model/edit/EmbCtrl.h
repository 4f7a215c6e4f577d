#pragma once
// The edited content of a document: the placed design nodes in sewing order, which of them are
// selected, which one is current, and the hoop limit that they must not leave. Every edit of
// the selection is clipped or refused at the limit and reports whether it changed anything;
// refused edits leave the nodes exactly as they were. The controller records no undo steps.
//
// Coordinates are design units (0.1 mm), y up, origin at the hoop centre.

#include "model/draw/DrawCtrl.h"
#include "system/types.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class CEmbNode;
class CSavedPlacement;

namespace platform {
class Surface;
}

class CEmbCtrl {
public:
    CEmbCtrl();
    virtual ~CEmbCtrl();
    CEmbCtrl(const CEmbCtrl&) = delete;
    CEmbCtrl& operator=(const CEmbCtrl&) = delete;

    // The nodes in sewing order: the head is sewn and drawn first, the tail last and on top.
    std::span<const std::unique_ptr<CEmbNode>> GetNodes() const { return m_nodes; }
    int GetCount() const { return int(m_nodes.size()); }
    // Takes the node over at the tail; null is ignored.
    void AppendNode(std::unique_ptr<CEmbNode> node);
    // The node that a resize, rotation or handle refers to; always one of the list, or null.
    CEmbNode* GetCurrent() const { return m_current; }

    // Distances from the hoop centre to its left, top, right and bottom edges; all 0 is no
    // limit. A rectangle is inside when it reaches no further than them (inclusive).
    void SetLimit(int left, int top, int right, int bottom);
    bool HasLimit() const;

    void DeleteSelected();
    void DeleteAll();

    // The topmost node under the point, a selected one first; thin nodes get a tolerance.
    CEmbNode* HitTest(int x, int y) const;
    // Some top-level node has only light colours.
    bool HasLightNode() const;

    bool SelectAt(int x, int y);
    bool ToggleSelectAt(int x, int y);
    // Toggles every node whose rectangle meets the given one (touching edges count).
    void ToggleSelectInRect(int left, int top, int right, int bottom);
    void ClearSelection();
    bool HasSelection() const;
    int GetSelectedCount() const;
    // A selected node is lettering; a selected group never counts.
    bool HasSelectedText() const;
    bool CanArcSelection() const;
    // The union of the rectangles of all or of the selected nodes; all zero when none.
    RECT GetNodesRect(bool selectedOnly) const;

    bool MoveSelection(int dx, int dy);
    // Turns the selection so that the reference node (the current one, else the first selected)
    // gets this angle.
    bool RotateSelection(int angle);
    // FlipV negates y moves ("Horizontal Mirror"), FlipH x moves ("Vertical Mirror").
    bool FlipVSelection();
    bool FlipHSelection();
    // Scales the selection so that the reference node gets this scale; refused when a scale
    // anywhere in the selection would drop below 1.
    bool ScaleSelection(int percent);
    bool ArcSelection(int delta);
    bool SpaceSelection(int delta);
    // Copies of the selection appended on top of their sources, selected in their place.
    bool DuplicateSelection();
    // The selection's rectangle centred on the point.
    bool CenterSelection(int x, int y);
    // Three mirrored copies of the selection in the other quarters of the hoop.
    bool ArrangeCorner();
    // The selected nodes, in their order, moved before a list position.
    bool MoveSelectionTo(int index);
    // Sewing-order mode: the node under the point becomes the last.
    bool MoveToLastAt(int x, int y);
    // Pushes every node back inside the limit.
    void KeepInsideLimit();
    // The point lies in the current node's rectangle: every other node is deselected.
    bool HitTestCurrent(int x, int y);
    // The handle of the current node's frame under a point in device pixels: the tracker's hit
    // code. Without keepSelection only a corner counts, and it leaves only the current node
    // selected.
    int HitTestTracker(bool keepSelection, int x, int y);

    // Every node, at a zoom in per cent, the design origin at the given device pixel.
    void Draw(platform::Surface& dc, int zoom, int originX, int originY);
    // The frames of the selected nodes and the handles of the current one.
    void DrawSelection(platform::Surface& dc, int zoom, int originX, int originY);

    CDrawCtrl& GetPainter() { return m_painter; }
    // The current node's frame in device pixels as last drawn.
    const RECT& GetTrackerRect() const { return m_trackerRect; }

private:
    using NodeList = std::vector<std::unique_ptr<CEmbNode>>;

    bool IsInside(const RECT& r) const;
    CEmbNode* ReferenceNode() const;
    void Deselect(CEmbNode& node);
    // The first node from the head whose rectangle holds the point (no tolerance).
    NodeList::iterator FindContaining(int x, int y);
    // Applies an edit to every selected node. With a limit, the nodes are put back exactly as
    // they were when the selection would leave it; the result says whether the edit stayed.
    template <class Edit>
    bool EditSelection(Edit edit, bool wholeLettering);
    // Mirrors each selected node on its own, as FlipVSelection and FlipHSelection do.
    template <class Flip>
    bool FlipSelection(Flip flip);
    // The union of the selected nodes' rectangles, with one node measured as it will be.
    RECT SelectionRectWith(const CEmbNode& changed) const;
    // Arc or spacing step of each selected lettering node.
    template <class Step>
    bool StepLettering(Step step);

    NodeList m_nodes;
    CDrawCtrl m_painter;
    CEmbNode* m_current = nullptr;
    int m_frameMargin = 10; // design units between a node and its selection frame
    int m_limitLeft = 0;
    int m_limitTop = 0;
    int m_limitRight = 0;
    int m_limitBottom = 0;
    RECT m_trackerRect; // device pixels; read by HitTestTracker
};
