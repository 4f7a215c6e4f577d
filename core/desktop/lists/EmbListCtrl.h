#pragma once
// An owner-drawn list of design nodes, one per row: a thumbnail drawn from the node's stitches
// and up to four text lines that derived lists fill. It may be linked to one design view, so
// that each finds the other; whichever is destroyed first clears the other's link.

#include "desktop/ListView.h"
#include "desktop/ScrollModel.h"
#include "desktop/lists/EmbListItem.h"
#include "model/draw/DrawCtrl.h"

#include <memory>

class CEmbNode;

class CEmbListCtrl : public platform::ListView {
public:
    static constexpr int THUMBNAIL_ZOOM = 45;
    static constexpr int MIN_HALF_EXTENT = 140; // design units
    static constexpr int MIN_COLUMN_WIDTH = 200;

    explicit CEmbListCtrl(platform::Window* parent = nullptr,
        platform::Resolution screen = {platform::SCREEN_DPI, platform::SCREEN_DPI});
    ~CEmbListCtrl() override;

    // The record's texts; empty here.
    virtual void FillItemTexts(tagEmbListItem* item);
    // The row height: the thumbnail height + 16.
    virtual int MeasureItem();

    // Column 0 as wide as the client, at least 200.
    void AdjustColumnWidth();
    // A row for the node at position index; its index, or -1 when the record cannot be made.
    int AddItem(CEmbNode* node, int index);
    // The node drawn into a new square picture.
    bool RenderThumbnail(const CEmbNode& node, std::unique_ptr<platform::ImageSurface>& bitmap,
        platform::Size& size);
    // Rows by order; records of order 0 after the others. The parameter is not read.
    static int CompareItems(const platform::ListItemData* a, const platform::ListItemData* b, LPARAM sort);

    tagEmbListItem* GetItem(int row) const;

    void SetLinkedView(HWND view) { m_linkedView = view; }
    HWND GetLinkedView() const { return m_linkedView; }

protected:
    int onMeasureRow() override;
    void onDrawRow(platform::Surface& dc, const RECT& rect, int row, bool selected) override;

    CDrawCtrl m_painter;
    int m_thumbnailWidth = 96; // pixels
    int m_thumbnailHeight = 96;

private:
    const platform::Resolution m_screen;
    HWND m_linkedView = 0;
};
