#pragma once
// What an undo record reads from and restores into: the document, its node list (the editing
// controller) and the main frame's active view. The document implements it.

#include "model/undo/PictureData.h"
#include "system/types.h"

#include <memory>
#include <span>

class CEmbNode;

class CRecordHost {
public:
    virtual ~CRecordHost() = default;

    // Without a view nothing can be snapshotted or restored.
    virtual bool HasActiveView() const = 0;

    // The editing controller's nodes, in sewing order.
    virtual std::span<const std::unique_ptr<CEmbNode>> GetNodes() const = 0;
    // Deletes every node through the controller, so that its current node goes with them.
    virtual void DeleteAllNodes() = 0;
    virtual void AppendNode(std::unique_ptr<CEmbNode> node) = 0;
    // Some top-level node has only light colours.
    virtual bool HasLightNode() const = 0;

    virtual int GetHoopCode() const = 0;
    // The document's hoop change; false when it is refused.
    virtual bool SetHoop(int hoopCode) = 0;
    // Brings the main frame's hoop gallery in line with the document's hoop.
    virtual void UpdateHoopGallery() = 0;

    // The active view's hoop-area colour; setting it does not redraw.
    virtual COLORREF GetAreaColor() const = 0;
    virtual void SetAreaColor(COLORREF color) = 0;
    // The user chose the background colour, which undo leaves alone.
    virtual bool HasUserBackgroundColor() const = 0;

    virtual const tagPictureData& GetPicture() const = 0;
    virtual void SetPicture(const tagPictureData& picture) = 0;
    virtual void ClearViewPicture() = 0;
    // Decodes the picture into the view (which may refuse it).
    virtual void LoadViewPicture(const tagPictureData& picture) = 0;
    // Repaints the view's drawing buffer.
    virtual void RedrawBuffer() = 0;

    virtual void SetModified(bool modified) = 0;
};
