#pragma once
// One undo snapshot of a document: deep copies of its nodes, its hoop code, the view's
// hoop-area colour and the background picture.

#include "model/undo/PictureData.h"
#include "system/types.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class CEmbNode;
class CRecordHost;

// The kinds of record, by the step after which they are taken.
constexpr int RECORD_NONE = -1; // not set yet
constexpr int RECORD_INITIAL = 0; // new document, open, machine model change, reset
constexpr int RECORD_ADD = 101; // a design or lettering inserted
constexpr int RECORD_KEY_MOVE = 102; // selection moved with the keyboard
constexpr int RECORD_MOVE = 103; // moved with the mouse; the rotate box
constexpr int RECORD_MIRROR = 104;
constexpr int RECORD_RESIZE = 105; // resized with the mouse; the size box
constexpr int RECORD_COPY = 106;
constexpr int RECORD_DELETE = 107;
constexpr int RECORD_ARC_SPACING = 108;
constexpr int RECORD_COLOR = 109;
constexpr int RECORD_ORDER = 112; // a design clicked to the end of the sewing order
constexpr int RECORD_HOOP = 113;
constexpr int RECORD_CENTER = 114;
constexpr int RECORD_CORNER = 115;

class CRecord {
public:
    CRecord();
    virtual ~CRecord();
    CRecord(const CRecord&) = delete;
    CRecord& operator=(const CRecord&) = delete;

    // Takes the host's state in place of the record's; false (the record unchanged) without a
    // view. Nodes that cannot be copied are left out.
    virtual bool Save(CRecordHost& host);
    // Puts the record's state back into the host; false (nothing changed) without a view.
    virtual bool Restore(CRecordHost& host) const;
    virtual std::u16string GetName() const;

    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    std::span<const std::unique_ptr<CEmbNode>> GetNodes() const { return m_nodes; }
    int GetHoopCode() const { return m_hoopCode; }
    COLORREF GetAreaColor() const { return m_areaColor; }
    const tagPictureData& GetPicture() const { return m_picture; }

private:
    int m_kind = RECORD_NONE;
    std::vector<std::unique_ptr<CEmbNode>> m_nodes;
    int m_hoopCode = 0;
    COLORREF m_areaColor;
    tagPictureData m_picture;
};
