#pragma once
// The colour list of the colour dialogs (list 1058): report rows of a chart or of the user's
// colours, the row number in columns 0 and 1, the name with its 24 x 24 swatch in column 2
// and, for a chart, the thread number in column 3. Each row owns a copy of its record.

#include "colors/ColorListItem.h"
#include "desktop/ImageList.h"
#include "desktop/ListView.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CColorListCtrl : public platform::ListView {
public:
    static constexpr int SWATCH_SIZE = 24;
    static constexpr int ROW_HEIGHT = SWATCH_SIZE + 2;
    static constexpr int NAME_COLUMN = 2;

    struct tagColumn {
        std::u16string title;
        int width = 0;
        bool rightAligned = false;
    };
    using Texts = std::array<std::u16string, 4>;

    explicit CColorListCtrl(platform::Window* parent = nullptr);

    // In place of the columns before.
    void SetColumns(const std::vector<tagColumn>& columns);
    // A new empty swatch list in place of the old one, as the list's small images.
    void ResetSwatches();
    // A 24 x 24 swatch of the colour in a black one-pixel frame; its index, -1 on failure.
    int AddSwatch(COLORREF color);
    const platform::ImageList& Swatches() const { return *m_swatches; }

    // A row at the end with the column texts, the swatch of column 2 and its record.
    int AppendItem(const Texts& texts, int swatch, const tagColorData& record);
    tagColorListItem* GetItem(int row) const { return static_cast<tagColorListItem*>(model().data(row)); }

    int SelectionMark() const { return model().selectionMark(); }
    // The row alone selected, marked and focused; none for -1.
    void SelectOnly(int row);
    int SelectedRow() const { return model().firstSelected(); }

    // A click or double click on a row (or none), a header click, and a key the list got
    // before its own keys move the selection; the dialog answers them.
    std::function<void(int row)> clicked;
    std::function<void(int column)> columnClicked;
    std::function<void(UINT key)> keyDown;

protected:
    int onMeasureRow() override { return ROW_HEIGHT; }
    void onDrawRow(platform::Surface& dc, const RECT& rect, int row, bool selected) override;
    void onClicked(const platform::ListHit& hit) override;
    void onDoubleClicked(const platform::ListHit& hit) override;
    bool onKeyDown(UINT key) override;
    void onColumnClick(int column) override;

private:
    std::vector<bool> m_rightAligned;
    std::unique_ptr<platform::ImageList> m_swatches;
};
