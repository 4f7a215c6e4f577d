#pragma once
// The colour list of the colour dialogs (list 1058): report rows of a chart or of the user's
// colours with a 24 x 24 swatch beside the name, and the selection mark (the item the keys
// move from), kept apart from the selection.

#include "colors/ColorListItem.h"
#include "desktop/ImageSurface.h"
#include "desktop/ListView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CColorListCtrl : public platform::ListView {
public:
    static constexpr int SWATCH_SIZE = 24;
    static constexpr int ROW_HEIGHT = SWATCH_SIZE + 2;

    struct tagColumn {
        std::u16string title;
        int width = 0;
        bool rightAligned = false;
    };

    explicit CColorListCtrl(platform::Window* parent = nullptr);

    // The rows are as wide as the columns together.
    void SetColumns(std::vector<tagColumn> columns);
    const std::vector<tagColumn>& Columns() const { return m_columns; }

    // A new empty swatch list in place of the old one.
    void ResetSwatches() { m_swatches.clear(); }
    // A 24 x 24 swatch of the colour in a black one-pixel frame; its index, -1 on failure.
    int AddSwatch(COLORREF color);
    const platform::ImageSurface* Swatch(int index) const;

    tagColorListItem* GetItem(int row) const { return static_cast<tagColorListItem*>(model().data(row)); }
    int AppendItem(std::unique_ptr<tagColorListItem> item) { return insertRow(model().rowCount(), std::move(item)); }

    int SelectionMark() const { return m_selectionMark; }
    void SetSelectionMark(int row) { m_selectionMark = row; }
    // The row alone selected, marked and focused.
    void SelectOnly(int row);
    // The first selected row, or -1.
    int SelectedRow() const;

    // A click on a row (or none) and a key the list got; the dialog answers them.
    std::function<void(int row)> clicked;
    std::function<void(UINT key)> keyDown;

protected:
    int onMeasureRow() override { return ROW_HEIGHT; }
    void onDrawRow(platform::Surface& dc, const RECT& rect, int row, bool selected) override;
    void onClicked(const platform::ListHit& hit) override;
    bool onKeyDown(UINT key) override;

private:
    std::vector<tagColumn> m_columns;
    std::vector<std::unique_ptr<platform::ImageSurface>> m_swatches;
    int m_selectionMark = -1;
};
