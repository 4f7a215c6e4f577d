/*
 * Recolours the blocks of one node through a flattened working copy, m_working, beside a snapshot,
 * m_saved, that Cancel copies back. SetNode has to come before run, because OnInitDialog fills the
 * block list from the working copy and then loads the first chart. A click on a colour changes the
 * selected block in the working copy, rebuilds its row and, when a view callback and a node are
 * set, passes the colours on to the node. The combo's item data decides whether the right-hand
 * list shows a thread chart or the user's colours, which are read again after the custom colour
 * dialog reports a change.
 */
#include "colors/ColorChangeDialog.h"

#include "AppMessages.h"
#include "colors/ColorCopy.h"
#include "colors/CustomColorDialog.h"
#include "desktop/DialogRunner.h"
#include "desktop/Strings.h"
#include "model/color/ThreadChartFolder.h"
#include "model/color/ThreadMakerTable.h"
#include "model/color/UserColorFile.h"
#include "resources/StringIds.h"
#include "system/Paths.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <charconv>

namespace {

constexpr int DEFAULT_CHART_MAKER = 9; // the maker's polyester chart opens first
constexpr int MANY_BLOCKS = 3;
constexpr int TITLE_MARGIN = 12;
constexpr int ROW_NUMBER_WIDTH = 30;
constexpr int CHART_NAME_WIDTH = 140;
constexpr int CHART_NUMBER_WIDTH = 50;
constexpr int CUSTOM_NAME_WIDTH = 190;
constexpr QRect CHART_RECT {300, 45, 260, 264};

QString ToQString(const std::u16string& text) { return QString::fromStdU16String(text); }

// Leading spaces are skipped and parsing stops at the first character that is no digit, so "  12a"
// gives 12. Text without a leading number, or with one too large for the type, gives 0.
long long DecimalValue(const std::u16string& text)
{
    const std::string ascii(text.begin(), text.end());
    std::size_t at = ascii.find_first_not_of(' ');
    if (at == std::string::npos)
        return 0;
    long long value = 0;
    std::from_chars(ascii.data() + at, ascii.data() + ascii.size(), value);
    return value;
}

} // namespace

CColorChangeDialog::CColorChangeDialog(QWidget* parent)
    : CColorListDialog(parent)
    , m_chart(new QComboBox(this))
    , m_edit(new QPushButton(this))
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Colors"));
    resize(580, 370);
    m_layers.widget().setParent(this);
    m_layers.widget().setObjectName(QString::number(IDC_LAYER_LIST));
    m_layers.widget().hide();
    m_chart->setObjectName(QString::number(IDC_CHART));
    m_chart->setGeometry(CHART_RECT.left(), LAYER_LIST_TOP, CHART_RECT.width(), 24);
    m_edit->setObjectName(QString::number(IDC_EDIT));
    m_edit->setText(QStringLiteral("Edit"));
    m_edit->hide();
    m_colorList.widget().setGeometry(CHART_RECT);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setGeometry(width() - 200, height() - 44, 190, 32);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CColorChangeDialog::OnCancel);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, which is why
    // OnInitDialog calls OnChartSelected itself.
    connect(m_chart, &QComboBox::activated, this, [this] { OnChartSelected(); });
    connect(m_edit, &QPushButton::clicked, this, [this] { OnEditCustomColors(); });
    m_colorList.clicked = [this](int) { OnChartClick(); };
    m_colorList.columnClicked = [this](int column) { OnChartColumnClick(column); };
    m_colorList.keyDown = [this](UINT key) { OnChartKeyDown(key); };
    m_notify.setHandler(WM_CUSTOM_COLORS_CHANGED, [this](const platform::Message& m) { return OnCustomColorsChanged(m.lParam); });
}

CColorChangeDialog::~CColorChangeDialog() = default;

// The node pointer is kept without ownership, so the node must outlive its use by OnChartClick.
void CColorChangeDialog::SetNode(CEmbNode* node)
{
    m_node = node;
    FlattenNodeColors(node, m_working);
}

int CColorChangeDialog::run()
{
    OnInitDialog();
    return platform::runDialog(*this);
}

bool CColorChangeDialog::OnInitDialog()
{
    if (!m_working.IsUsable())
        return false;
    m_layers.widget().setGeometry(LAYER_LIST_LEFT, LAYER_LIST_TOP, LAYER_LIST_WIDTH, LAYER_LIST_HEIGHT);
    m_layers.widget().show();
    const std::u16string title = platform::loadString(IDS_THUMBNAIL) + u"   " + platform::loadString(IDS_INFORMATION);
    m_layers.setRedraw(false);
    m_layers.deleteAllRows();
    m_layers.deleteAllColumns();
    m_layers.insertColumn(0, title, 0);
    m_layers.setColumnHeaderVisible(true);
    const int titleWidth = m_layers.widget().fontMetrics().horizontalAdvance(ToQString(title)) + TITLE_MARGIN;
    m_layers.setColumnWidth(std::max(CColorLayerListCtrl::MIN_COLUMN_WIDTH, titleWidth));
    m_layers.ShowDesign(&m_working);
    // With more than three blocks, a column wider than the visible area is cut to it. With three
    // or fewer it keeps its width.
    if (m_working.GetLayerCount() > MANY_BLOCKS && m_layers.model().columnWidth() > m_layers.clientWidth())
        m_layers.setColumnWidth(m_layers.clientWidth());
    m_layers.setSelected(0, true);
    m_layers.setFocusRow(0);
    m_layers.setRedraw(true);

    const std::filesystem::path& dataFiles = platform::processPaths().dataFiles;
    if (dataFiles.empty())
        return true;
    FillCombo(dataFiles);
    SetupChartColumns(false);
    // The full-height rectangle has to be taken before OnChartSelected can shorten the list, as
    // both list heights and the Edit button's place are derived from it.
    m_listRect = m_colorList.widget().geometry();

    const std::u16string_view polyester = ThreadMakerDisplayName(DEFAULT_CHART_MAKER);
    // If no chart name starts with the maker's name, the first entry is opened.
    int first = 0;
    for (int i = 0; i < m_chart->count(); ++i) {
        if (m_chart->itemText(i).toStdU16String().starts_with(polyester)) {
            first = i;
            break;
        }
    }
    m_chart->setCurrentIndex(first);
    OnChartSelected();
    // The snapshot for Cancel is taken before the user can recolour anything. A failed copy leaves
    // it empty rather than half filled.
    if (!m_saved.Copy(m_working))
        m_saved.Clear();
    return true;
}

// The item data is the index into m_chartPaths, so both are filled in step. The last entry carries
// CUSTOM_ENTRY, which no index can equal.
void CColorChangeDialog::FillCombo(const std::filesystem::path& dataFiles)
{
    m_chart->clear();
    m_chartPaths.clear();
    for (const tagThreadChartEntry& entry : BuildChartEntries(ListThreadCharts(dataFiles))) {
        m_chart->addItem(ToQString(entry.displayName), int(m_chartPaths.size()));
        m_chartPaths.push_back(entry.path);
    }
    m_chart->addItem(ToQString(platform::loadString(IDS_CUSTOM_COLOR)), CUSTOM_ENTRY);
}

// Column 0 has no width and column 1 holds the row number, which puts the name in column 2 and the
// thread number in column 3. Both layouts are equally wide: 30 + 140 + 50 and 30 + 190 both make
// 220.
void CColorChangeDialog::SetupChartColumns(bool custom)
{
    const std::u16string name = platform::loadString(IDS_COLOR_NAME);
    std::vector<CColorListCtrl::tagColumn> columns = {{u"", 0, true}, {u"", ROW_NUMBER_WIDTH, true}};
    if (custom) {
        columns.push_back({name, CUSTOM_NAME_WIDTH, false});
    } else {
        columns.push_back({name, CHART_NAME_WIDTH, false});
        columns.push_back({platform::loadString(IDS_THREAD_NUMBER), CHART_NUMBER_WIDTH, false});
    }
    m_colorList.SetColumns(columns);
}

void CColorChangeDialog::SetListHeight(int height)
{
    m_colorList.widget().setGeometry(m_listRect.left(), m_listRect.top(), m_listRect.width(), height);
}

// The layout changes only when the mode does. For the list at top 45 with height 264, custom mode
// shortens it to 244, ending at 288, and puts the button at 308 - 20 + 2 = 290, just below.
void CColorChangeDialog::OnChartSelected()
{
    const int index = m_chart->currentIndex();
    if (index < 0)
        return;
    const int entry = m_chart->itemData(index).toInt();
    if (entry != CUSTOM_ENTRY) {
        if (m_customMode) {
            m_edit->hide();
            SetListHeight(m_listRect.height());
            m_customMode = false;
        }
        SetupChartColumns(false);
        if (entry >= 0 && entry < int(m_chartPaths.size()))
            ReadThreadChart(m_chartPaths[std::size_t(entry)]);
        return;
    }
    if (!m_customMode) {
        m_edit->setGeometry(m_listRect.left(), m_listRect.bottom() - EDIT_BUTTON_ROOM + 2, 80, EDIT_BUTTON_ROOM);
        m_edit->show();
        SetListHeight(m_listRect.height() - EDIT_BUTTON_ROOM);
        m_customMode = true;
    }
    SetupChartColumns(true);
    ReadUserColorsIntoList();
}

// A failed read empties the list instead of leaving the colours of an earlier read in it.
void CColorChangeDialog::ReadUserColorsIntoList()
{
    if (!ReadUserColors(GetUserColorFilePath(), m_userColors))
        m_userColors.clear();
    FillFromColors(m_userColors);
}

// Numbers are compared by value, so "9" comes before "10", which a text comparison would reverse.
// Descending order negates the result, and equal items stay equal.
int CColorChangeDialog::CompareChartItems(const std::u16string& a, const std::u16string& b, int column,
    bool ascending)
{
    int order = 0;
    if (column == CColorListCtrl::NAME_COLUMN) {
        order = a.compare(b);
    } else {
        const long long va = DecimalValue(a);
        const long long vb = DecimalValue(b);
        order = va < vb ? -1 : va > vb ? 1 : 0;
    }
    return ascending ? order : -order;
}

// One direction is shared by all columns and flips at each click, even on a column that isn't
// sorted. It starts as false, so the first click sorts ascending and a second one, on whichever
// column, descending.
void CColorChangeDialog::OnChartColumnClick(int column)
{
    m_sortAscending = !m_sortAscending;
    m_sortColumn = column;
    if (column < 1 || column > 3)
        return;
    const platform::ListModel& items = m_colorList.model();
    const bool ascending = m_sortAscending;
    m_colorList.sortItems([&items, column, ascending](int a, int b) {
        return CompareChartItems(items.subText(a, column), items.subText(b, column), column, ascending);
    });
}

// Only the first selected block is recoloured. Its layer comes from the row's m_subIndex, which is
// checked against the layer count before it is used as an index.
void CColorChangeDialog::ApplyChartColorToLayer()
{
    const int colorRow = m_colorList.SelectedRow();
    const auto blocks = m_layers.model().selectedRows();
    if (colorRow < 0 || blocks.empty())
        return;
    const tagEmbListItem* row = m_layers.GetItem(blocks.front());
    if (!row || row->m_subIndex < 0 || row->m_subIndex >= m_working.GetLayerCount())
        return;
    CLayerInfo& block = m_working.Layers()[std::size_t(row->m_subIndex)];
    block.m_custom = true;
    block.m_customThread = m_colorList.GetItem(colorRow)->record;
    RefreshLayerRow(blocks.front());
}

// The block index is read first because deleting the row removes the item that holds it. The new
// row goes in at the same position and is selected again, so the next colour click reaches the
// same block.
void CColorChangeDialog::RefreshLayerRow(int row)
{
    const int block = m_layers.GetItem(row)->m_subIndex;
    m_layers.deleteRow(row);
    const int added = m_layers.AddLayerItem(&m_working, block, row);
    if (added < 0)
        return;
    m_layers.setSelected(added, true);
    m_layers.setFocusRow(added);
}

// Without a view callback or a node, the click changes just the working copy, and the caller can
// still apply it later through ApplyColors.
void CColorChangeDialog::OnChartClick()
{
    ApplyChartColorToLayer();
    if (!m_invalidateView || !m_node)
        return;
    m_invalidateView();
    ApplyColorsTo(m_node->AsData(), &m_working);
}

void CColorChangeDialog::OnChartKeyDown(UINT key)
{
    HandleListKey(key, [this](int) { OnChartClick(); });
}

void CColorChangeDialog::ApplyColors(CEmbData* target)
{
    if (target)
        ApplyColorsTo(target, &m_working);
}

void CColorChangeDialog::OnCancel()
{
    if (!m_working.Copy(m_saved))
        m_working.Clear();
    // The base class is called by name because this class's own reject() leads back to OnCancel
    // and would recurse without end.
    QDialog::reject();
}

// The dialog is given the handle of m_notify, whose WM_CUSTOM_COLORS_CHANGED handler reloads the
// list.
void CColorChangeDialog::OnEditCustomColors()
{
    CCustomColorDialog dialog(m_notify.handle());
    dialog.SetFolderMaker(m_makeFolder);
    dialog.run();
}

// The list is refilled before scrolling, so that show refers to a row of the new contents. A
// negative value means no scrolling.
LRESULT CColorChangeDialog::OnCustomColorsChanged(LPARAM show)
{
    ReadUserColorsIntoList();
    if (show >= 0)
        m_colorList.ensureVisible(int(show));
    return 0;
}
