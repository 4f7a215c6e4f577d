/*
 * Holds the list filling and key handling that the colour dialogs share. Both fill methods follow
 * one path: clear with ResetItems, which also turns redrawing off, add a swatch and a row per
 * colour, then turn redrawing on again. A swatch that cannot be made ends the filling early, and
 * the rows added so far stay.
 */
#include "colors/ColorListDialog.h"

#include "colors/NumberText.h"
#include "model/color/ColorName.h"
#include "model/color/EmbThread.h"
#include "model/color/ThreadChart.h"
#include "desktop/KeyCodes.h"

#include <QKeyEvent>
#include <QWidget>

#include <cstring>

namespace {

CColorListCtrl::Texts NumberedTexts(int number)
{
    const std::u16string shown = NumberText("%3d", number);
    return {shown, shown, u"", u""};
}

bool IsEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

CColorListDialog::CColorListDialog(QWidget* parent)
    : QDialog(parent)
{
    m_colorList.widget().setParent(this);
    // The id doubles as the object name, which is what Control searches for.
    m_colorList.widget().setObjectName(QString::number(IDC_COLOR_LIST));
}

CColorListDialog::~CColorListDialog() = default;

void CColorListDialog::ResetItems()
{
    m_colorList.ResetSwatches();
    m_colorList.setRedraw(false);
    m_colorList.deleteAllRows();
}

bool CColorListDialog::ReadThreadChart(const std::filesystem::path& path)
{
    std::vector<tagColorData> threads;
    // The global function of the same name reads into a local vector, so the list is untouched
    // until the reading has worked.
    if (!::ReadThreadChart(path, threads))
        return false;
    ResetItems();
    for (std::size_t i = 0; i < threads.size(); ++i) {
        const tagColorData& thread = threads[i];
        const int swatch = AddSwatch(RGB(thread.red, thread.green, thread.blue));
        if (swatch < 0)
            break;
        CColorListCtrl::Texts texts = NumberedTexts(int(i) + 1);
        texts[2] = ThreadNameOf(thread);
        CEmbThread::FormatThreadNumber(thread.makerId, thread.number, texts[3]);
        m_colorList.AppendItem(texts, swatch, thread);
    }
    m_colorList.setRedraw(true);
    return true;
}

void CColorListDialog::FillFromColors(std::span<const tagColorData> colors)
{
    ResetItems();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const tagColorData& color = colors[i];
        const int swatch = AddSwatch(RGB(color.red, color.green, color.blue));
        if (swatch < 0)
            break;
        tagColorData record;
        record.red = color.red;
        record.green = color.green;
        record.blue = color.blue;
        // The name may fill its array without a closing zero, so its length is capped at
        // COLOR_NAME_SIZE.
        SetColorName(record, {color.name, strnlen(color.name, COLOR_NAME_SIZE)});
        CColorListCtrl::Texts texts = NumberedTexts(int(i) + 1);
        texts[2] = ThreadNameOf(record);
        m_colorList.AppendItem(texts, swatch, record);
    }
    m_colorList.setRedraw(true);
}

void CColorListDialog::HandleListKey(UINT key, const std::function<void(int row)>& apply)
{
    const int mark = m_colorList.SelectionMark();
    const int count = m_colorList.model().rowCount();
    if (mark < 0 || mark >= count)
        return;
    // With ten rows and the mark on row 4, Down applies row 5 and then puts the mark back on 4,
    // from where the list itself moves on. On the last row, 9, Down applies 9 again.
    int target = mark;
    if (key == platform::KEY_UP && mark > 0)
        target = mark - 1;
    else if (key == platform::KEY_DOWN && mark + 1 < count)
        target = mark + 1;
    const auto selected = m_colorList.model().selectedRows();
    const int focus = m_colorList.model().focusRow();
    m_colorList.SelectOnly(target);
    // The callback runs while the target is the selected row. It must keep the rows in place,
    // since the saved row numbers are set again after it.
    apply(target);
    m_colorList.SelectOnly(-1);
    for (int row : selected)
        m_colorList.setSelected(row, true);
    m_colorList.setSelectionMark(mark);
    m_colorList.setFocusRow(focus);
}

bool CColorListDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterKey(event)) {
        // An object name that is no number converts to 0, which matches none of the edits.
        const int id = watched->objectName().toInt();
        if (id == IDC_RED || id == IDC_GREEN || id == IDC_BLUE || id == IDC_NAME)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
