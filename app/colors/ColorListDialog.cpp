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

std::unique_ptr<tagColorListItem> NumberedItem(int number)
{
    auto item = std::make_unique<tagColorListItem>();
    item->texts[0] = NumberText("%3d", number);
    item->texts[1] = item->texts[0];
    return item;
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
    m_colorList.widget().setObjectName(QString::number(IDC_COLOR_LIST));
}

CColorListDialog::~CColorListDialog() = default;

void CColorListDialog::ResetItems()
{
    m_colorList.ResetSwatches();
    m_colorList.setRedraw(false);
    m_colorList.deleteAllRows();
    m_colorList.SetSelectionMark(-1);
}

bool CColorListDialog::ReadThreadChart(const std::filesystem::path& path)
{
    std::vector<tagColorData> threads;
    if (!::ReadThreadChart(path, threads))
        return false;
    ResetItems();
    for (std::size_t i = 0; i < threads.size(); ++i) {
        const tagColorData& thread = threads[i];
        const int swatch = AddSwatch(RGB(thread.red, thread.green, thread.blue));
        if (swatch < 0)
            break;
        auto item = NumberedItem(int(i) + 1);
        item->record = thread;
        item->texts[2] = ThreadNameOf(thread);
        CEmbThread::FormatThreadNumber(thread.makerId, thread.number, item->texts[3]);
        item->image = swatch;
        m_colorList.AppendItem(std::move(item));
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
        auto item = NumberedItem(int(i) + 1);
        item->record.red = color.red;
        item->record.green = color.green;
        item->record.blue = color.blue;
        SetColorName(item->record, {color.name, strnlen(color.name, COLOR_NAME_SIZE)});
        item->texts[2] = ThreadNameOf(item->record);
        item->image = swatch;
        m_colorList.AppendItem(std::move(item));
    }
    m_colorList.setRedraw(true);
}

void CColorListDialog::HandleListKey(UINT key, const std::function<void(int row)>& apply)
{
    const int mark = m_colorList.SelectionMark();
    const int count = m_colorList.model().rowCount();
    if (mark < 0 || mark >= count)
        return;
    int target = mark;
    if (key == platform::KEY_UP && mark > 0)
        target = mark - 1;
    else if (key == platform::KEY_DOWN && mark + 1 < count)
        target = mark + 1;
    const auto selected = m_colorList.model().selectedRows();
    m_colorList.SelectOnly(target);
    apply(target);
    m_colorList.SelectOnly(-1);
    for (int row : selected)
        m_colorList.setSelected(row, true);
    m_colorList.SetSelectionMark(mark);
    if (key == platform::KEY_UP || key == platform::KEY_DOWN)
        m_colorList.SelectOnly(target);
}

bool CColorListDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterKey(event)) {
        const int id = watched->objectName().toInt();
        if (id == IDC_RED || id == IDC_GREEN || id == IDC_BLUE || id == IDC_NAME)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
