#pragma once
// The base of both colour dialogs: the colour list (list 1058) and its swatches, filled from a
// thread chart or from records, and the rules both dialogs share for the list's keys and for
// Enter in their edits.

#include "colors/ColorListCtrl.h"
#include "model/color/ColorData.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <span>

class CColorListDialog : public QDialog {
public:
    static constexpr int IDC_COLOR_LIST = 1058;
    // Edits in which Enter does not press the default button.
    static constexpr int IDC_RED = 1061;
    static constexpr int IDC_GREEN = 1062;
    static constexpr int IDC_BLUE = 1063;
    static constexpr int IDC_NAME = 1067;

    explicit CColorListDialog(QWidget* parent = nullptr);
    ~CColorListDialog() override;

    CColorListCtrl& ColorList() { return m_colorList; }

    // The chart's threads, one item per line, in file order; a file that cannot be read leaves
    // the list as it was.
    bool ReadThreadChart(const std::filesystem::path& path);
    // An item per record, numbered from 1; the items' records keep colour and name only.
    void FillFromColors(std::span<const tagColorData> colors);
    int AddSwatch(COLORREF color) { return m_colorList.AddSwatch(color); }

    // A control by its id; null when there is none of that type.
    template <class T>
    T* Control(int id) const
    {
        return findChild<T*>(QString::number(id));
    }

protected:
    // The key rule of both lists: the item above the mark for Up, below it for Down (the marked
    // item itself when there is none, and for other keys) is selected and applied; then mark,
    // selection and focus go back, and the list's own keys move them afterwards.
    void HandleListKey(UINT key, const std::function<void(int row)>& apply);
    // Enter in the red, green, blue and name edits stays in the edit.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The list's items are replaced: new swatches, no items.
    void ResetItems();

    CColorListCtrl m_colorList;
};
