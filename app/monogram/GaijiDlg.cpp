/*
 * Runs a palette from which extra characters are picked by reading and posted to a letter control.
 * Showing a page loads its cells, fills a glyph cache, paints into an off-screen buffer and has
 * the grid window copy that buffer to the screen. The scroll bar and the kana combo both choose
 * the page's top row, and each brings the other into step. Mouse events travel from the grid back
 * to the dialog, which tracks the hovered and the pressed cell. onInitDialog must come before any
 * page is shown, as it opens the tables and makes the geometry and buffer.
 */
#include "monogram/GaijiDlg.h"

#include "desktop/ComboBox.h"
#include "desktop/DataExchange.h"
#include "desktop/RadioGroup.h"
#include "desktop/ScrollBar.h"
#include "desktop/SpinEdit.h"
#include "desktop/SystemColors.h"
#include "desktop/TypedInput.h"
#include "desktop/WindowSurface.h"
#include "monogram/EmbLetter.h"
#include "monogram/LetterFonts.h"
#include "monogram/MonogramPictures.h"
#include "resources/QtText.h"
#include "resources/RangeCheck.h"
#include "resources/StringIds.h"
#include "system/Paths.h"

#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr char16_t TABLE_FILE[] = u"\\gaiji.idx";
constexpr char16_t STROKES_FILE[] = u"\\minchou.exd";
constexpr int COMBO_KANA_ROWS = 8; // あ行 .. や行; ら行 and わ行 are reached by scrolling
constexpr std::array<const char16_t*, GAIJI_KANA_ROWS> KANA_ROW_LABELS {
    u"あ行", u"か行", u"さ行", u"た行", u"な行", u"は行", u"ま行", u"や行", u"ら行", u"わ行"};
constexpr std::array<const char16_t*, 3> SIZE_NAMES {u"S", u"M", u"L"};
constexpr int LINE_STEP = 1;
constexpr platform::Milliseconds HOVER_POLL {50};
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr int LABEL_FONT_HEIGHT = 12;
constexpr int SCROLL_BAR_WIDTH = 17; // the width of the system's scroll bars at 96 dpi

// Only the first reading is tested: if it is hiragana it goes on the second line and the other
// reading on the first, otherwise the reverse. A null cell or code 0 leaves both labels with
// nothing after them, so the text keeps its two lines.
std::u16string ReadingsText(const tagGaijiCell* cell)
{
    std::u16string katakana;
    std::u16string hiragana;
    if (cell && cell->code != 0) {
        const bool firstIsHiragana = IsGaijiHiragana(cell->reading);
        katakana = GaijiReadingText(firstIsHiragana ? cell->secondReading : cell->reading);
        hiragana = GaijiReadingText(firstIsHiragana ? cell->reading : cell->secondReading);
    }
    std::u16string text(u" ");
    text.append(platform::loadString(IDS_GAIJI_ON_YOMI)).append(u" ：").append(katakana);
    text.append(u"\n ").append(platform::loadString(IDS_GAIJI_KUN_YOMI)).append(u" ：").append(hiragana);
    return text;
}

// A square with two-tone borders of one pixel: raised with the light side up and left.
void Frame3d(platform::Surface& dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    // Right and bottom edges are exclusive. The light strips stop one pixel short, so the top
    // right and bottom left corners take the second colour.
    dc.fillRect({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    dc.fillRect({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    dc.fillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    dc.fillRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// The parent owns the button. With auto-default off, Qt does not click it when Enter is pressed in
// another field of the dialog.
QPushButton* CloseButton(QWidget& parent, const std::function<void()>& action)
{
    auto* button = new QPushButton(LoadQString(IDS_BUTTON_CLOSE), &parent);
    button->setObjectName(QString::number(platform::DIALOG_CANCEL));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, action);
    return button;
}

} // namespace

// The buffer is null until onInitDialog has made it, and then only the background shows. It is
// copied unscaled, shifted by the margin that OnGridMouse subtracts again from mouse positions.
void CGaijiGrid::onPaint(platform::WindowSurface& dc)
{
    dc.fillRect({0, 0, widget().width(), widget().height()}, platform::systemColor(platform::SystemColor::ButtonFace));
    if (!buffer)
        return;
    const RECT all {0, 0, buffer->width(), buffer->height()};
    dc.copyFrom(*buffer, all,
        {GAIJI_GRID_MARGIN, GAIJI_GRID_MARGIN, GAIJI_GRID_MARGIN + all.right, GAIJI_GRID_MARGIN + all.bottom});
}

void CGaijiGrid::onMouse(const platform::MouseEvent& event)
{
    if (onMouseEvent)
        onMouseEvent(event);
}

// The controls are built here, not in onInitDialog, so SetGridControlSize has a grid and a scroll
// bar to resize before the dialog runs.
CGaijiDlg::CGaijiDlg(std::u16string fontName, platform::Window* letterControl)
    : platform::DialogWindow(letterControl)
    , m_fontName(std::move(fontName))
    , m_letter(letterControl)
{
    widget().setObjectName(QString::number(IDD));
    widget().setWindowTitle(LoadQString(IDS_GAIJI_TITLE));
    BuildControls();
}

// Defined here because the header only forward-declares ComboBox and RadioGroup, and unique_ptr
// needs the complete types to delete them.
CGaijiDlg::~CGaijiDlg() = default;

void CGaijiDlg::BuildControls()
{
    QWidget& dialog = widget();
    const HWND letter = m_letter ? m_letter->handle() : 0;
    auto* layout = new QVBoxLayout(&dialog);

    auto* top = new QHBoxLayout;
    m_kanaRows = std::make_unique<platform::ComboBox>(this);
    m_kanaRows->widget().setObjectName(QString::number(IDC_KANA_ROWS));
    for (int i = 0; i < COMBO_KANA_ROWS; ++i)
        m_kanaRows->add({KANA_ROW_LABELS[std::size_t(i)]});
    // Fixed after the entries are added, because the box's size hint depends on them.
    m_kanaRows->widget().setFixedSize(m_kanaRows->box().sizeHint());
    m_kanaRows->setOnChanged([this](int row) { OnKanaRow(row); });
    top->addWidget(&m_kanaRows->widget());
    m_info = new QLabel(ToQString(ReadingsText(nullptr)), &dialog);
    m_info->setObjectName(QString::number(IDC_INFO));
    top->addWidget(m_info, 1);
    top->addWidget(new QLabel(LoadQString(IDS_KEYBOARD_SIZE), &dialog));
    m_sizes = std::make_unique<platform::ComboBox>(this);
    m_sizes->widget().setObjectName(QString::number(IDC_SIZE));
    for (const char16_t* size : SIZE_NAMES)
        m_sizes->add({size});
    m_sizes->widget().setFixedSize(m_sizes->box().sizeHint());
    // A new size reaches the letter control at once, not on closing. The cast yields null when
    // there is no control or it is another kind of window, and then only the dialog keeps the
    // size.
    m_sizes->setOnChanged([this](int size) {
        m_sizeIndex = size;
        if (auto* control = dynamic_cast<CEmbLetter*>(m_letter))
            control->m_sizeIndex = size;
    });
    top->addWidget(&m_sizes->widget());
    layout->addLayout(top);

    auto* grid = new QHBoxLayout;
    grid->setSpacing(0);
    m_grid = std::make_unique<CGaijiGrid>(this);
    m_grid->widget().setObjectName(QString::number(IDC_GRID));
    m_grid->onMouseEvent = [this](const platform::MouseEvent& event) { OnGridMouse(event); };
    grid->addWidget(&m_grid->widget());
    m_scroll = new platform::ScrollBar(Qt::Vertical, &dialog);
    m_scroll->setObjectName(QString::number(IDC_SCROLL));
    m_scroll->onScroll = [this](platform::ScrollAction action, int thumb) { OnScroll(action, thumb); };
    grid->addWidget(m_scroll);
    grid->addStretch(1);
    layout->addLayout(grid);
    // Needs both m_grid and m_scroll, so it follows their creation.
    SetGridControlSize(m_gridWidth, m_gridHeight);

    layout->addLayout(AddEditingKeys(dialog, letter));
    auto* lower = new QHBoxLayout;
    lower->addWidget(AddSpaceSize(dialog, letter, m_space,
        [this] {
            if (auto* control = dynamic_cast<CEmbLetter*>(m_letter))
                control->m_spaceSize = m_space.m_size;
        },
        &m_spaceEdit));
    auto* arrangement = new QGroupBox(LoadQString(IDS_KEYBOARD_LAYOUT), &dialog);
    auto* arrangementRow = new QHBoxLayout(arrangement);
    m_layouts = std::make_unique<platform::RadioGroup>(dialog);
    arrangementRow->addWidget(&m_layouts->addPicture(IDC_LAYOUT_TIGHT, LayoutPicture(false), QStringLiteral("ABC")));
    arrangementRow->addWidget(
        &m_layouts->addPicture(IDC_LAYOUT_SPREAD, LayoutPicture(true), QStringLiteral("A         B         C")));
    // Unlike size and spaces, the arrangement is only stored here, for the caller to read after
    // the dialog.
    m_layouts->onChecked = [this](int index) { m_layout = index; };
    lower->addWidget(arrangement);
    lower->addWidget(CloseButton(dialog, [this] { Close(); }));
    layout->addLayout(lower);
}

// The two widths add up to the control's width: 560 gives a grid of 543 and a bar of 17. The
// geometry is computed from these fields once, in onInitDialog, so a later call would resize the
// windows but not the cells.
void CGaijiDlg::SetGridControlSize(int width, int height)
{
    m_gridWidth = width;
    m_gridHeight = height;
    m_scroll->setFixedSize(SCROLL_BAR_WIDTH, height);
    m_grid->widget().setFixedSize(std::max(width - SCROLL_BAR_WIDTH, 0), height);
}

bool CGaijiDlg::onInitDialog()
{
    // The caller's values go into the controls first, since Close reads the space size and layout
    // back from them.
    m_spaceEdit->setValue(m_space.m_size);
    m_sizes->setCurrent(m_sizeIndex);
    m_layouts->setCheckedIndex(m_layout);

    const std::filesystem::path& folder = platform::processPaths().dataFiles;
    if (!m_table.Open(DataFilePath(folder, TABLE_FILE)) || !m_strokes.Open(DataFilePath(folder, STROKES_FILE)))
        return false;

    // The geometry comes before the first page because the glyphs are drawn at its cell size, and
    // the buffer because Redraw does nothing without one. The grid only borrows the buffer; the
    // dialog owns it.
    m_geometry = GaijiGridLayout(m_gridWidth, m_gridHeight, SCROLL_BAR_WIDTH);
    m_buffer = std::make_unique<platform::ImageSurface>(m_geometry.width, m_geometry.height);
    m_grid->buffer = m_buffer.get();

    // The last position still fills the page: 23 rows at five a page give 0 to 18. With five rows
    // or fewer the range is 0 to 0.
    m_scroll->setBarRange(0, std::max(m_table.DisplayRowCount() - GAIJI_PAGE_ROWS, 0));
    m_scroll->setBarPosition(0);
    m_kanaRows->setCurrent(0);
    if (!ShowPage(0))
        return false;
    if (m_letter)
        m_letter->invalidate();
    return true;
}

// Sets the top row before painting, as PaintGrid takes the kana labels from it. If a glyph is
// missing the dialog is ended and nothing is redrawn; the false result tells onInitDialog and
// OnKanaRow to stop.
bool CGaijiDlg::ShowPage(int row)
{
    m_topRow = row;
    m_cells = m_table.LoadPage(row);
    if (!m_glyphs.Load(m_cells, m_strokes, m_geometry.cellSize)) {
        end(platform::DIALOG_CANCEL);
        return false;
    }
    Redraw();
    return true;
}

void CGaijiDlg::OnScroll(platform::ScrollAction action, int thumb)
{
    const int now = m_scroll->barPosition();
    int wanted = now;
    switch (action) {
    case platform::ScrollAction::LineUp: wanted = now - LINE_STEP; break;
    case platform::ScrollAction::LineDown: wanted = now + LINE_STEP; break;
    case platform::ScrollAction::PageUp: wanted = now - GAIJI_PAGE_ROWS; break;
    case platform::ScrollAction::PageDown: wanted = now + GAIJI_PAGE_ROWS; break;
    case platform::ScrollAction::Thumb: wanted = thumb; break;
    case platform::ScrollAction::Top: wanted = m_scroll->model().minimum(); break;
    case platform::ScrollAction::Bottom: wanted = m_scroll->model().maximum(); break;
    }
    // No page is loaded when the bar reports no change.
    if (!m_scroll->setBarPosition(wanted))
        return;
    // Read back from the bar because the wanted value can lie outside the range: a page up from
    // row 3 asks for -2.
    const int row = m_scroll->barPosition();
    const int kana = m_table.KanaRowOfDisplayRow(row);
    // The last two kana rows, 8 and 9, have no entry in the combo, so the selection is cleared for
    // them.
    m_kanaRows->setCurrent(kana < COMBO_KANA_ROWS ? kana : -1);
    ShowPage(row);
}

void CGaijiDlg::OnKanaRow(int kanaRow)
{
    // A kana row that no reading reaches has nowhere to go.
    const int row = m_table.KanaRowStart(kanaRow);
    if (row < 0)
        return;
    // The bar moves only once the page is shown, so a failed load leaves it where it was.
    if (ShowPage(row))
        m_scroll->setBarPosition(row);
}

void CGaijiDlg::Redraw()
{
    if (!m_buffer)
        return;
    PaintGrid(*m_buffer);
    m_grid->invalidate();
}

// Repaints everything from the page, hover and press state, in order: white ground, characters,
// one frame, then label column and row separators. It changes no state of the dialog, so it can
// draw on any surface.
void CGaijiDlg::PaintGrid(platform::Surface& dc) const
{
    const tagGaijiGridLayout& g = m_geometry;
    dc.setMappingMode(platform::MappingMode::Pixel);
    dc.fillRect({0, 0, g.width, g.height}, WHITE);
    const COLORREF shadow = platform::systemColor(platform::SystemColor::Shadow);
    if (g.HasCells()) {
        for (int cell = 0; cell < GAIJI_PAGE_CELLS; ++cell) {
            if (const platform::ImageSurface* glyph = m_glyphs.Glyph(cell))
                dc.copyFrom(*glyph, {0, 0, g.cellSize, g.cellSize}, g.CharRect(cell));
        }
        // The pressed cell looks sunken only while the mouse is over it; dragged to another cell,
        // that one gets the raised frame. The test for -1 matters because a press beside the cells
        // leaves both indexes at -1.
        if (m_isPressed && m_pressed >= 0 && m_pressed == m_hover)
            Frame3d(dc, g.FrameRect(m_pressed), shadow, WHITE);
        else if (m_hover >= 0)
            Frame3d(dc, g.FrameRect(m_hover), WHITE, shadow);
    }

    dc.fillRect({0, 0, g.labelWidth, g.height}, platform::systemColor(platform::SystemColor::ButtonFace));
    dc.fillRect({g.labelWidth, 0, g.labelWidth + 1, g.height}, shadow);
    dc.setFont({u"IPAGothic", LABEL_FONT_HEIGHT, 400, platform::FontFamily::Swiss});
    dc.setTextColor(RGB(0, 0, 0));
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    // No kana row yet, so the first line gets its label even when the page starts in the middle of
    // a kana row.
    int above = -1;
    for (int line = 0; line < GAIJI_PAGE_ROWS; ++line) {
        const int row = m_topRow + line;
        if (row >= m_table.DisplayRowCount())
            break;
        const int kana = m_table.KanaRowOfDisplayRow(row);
        const int top = g.RowTop(line);
        if (line > 0 && kana != above) {
            // With cells of 40 pixels the second row's top is 52: the frame above ends before 47
            // and the next begins at 49, so the lines fall on 47 and 48.
            const int y = top - 5; // the two pixels between the frames of the rows
            dc.fillRect({0, y, g.width, y + 1}, shadow);
            dc.fillRect({0, y + 1, g.width, y + 2}, WHITE);
        }
        if (kana >= 0 && kana != above) {
            const std::u16string_view label = KANA_ROW_LABELS[std::size_t(kana)];
            dc.drawText({(g.labelWidth - dc.textWidth(label)) / 2, top + (g.cellSize - LABEL_FONT_HEIGHT) / 2}, label);
        }
        above = kana;
    }
}

void CGaijiDlg::OnGridMouse(const platform::MouseEvent& event)
{
    const int cell
        = m_geometry.HitCell({event.point.x - GAIJI_GRID_MARGIN, event.point.y - GAIJI_GRID_MARGIN});
    // The first mouse event starts the poll that notices the cursor leaving; onTimer stops it and
    // clears the flag, so one timer runs at a time.
    if (!m_timerRunning) {
        setTimer(TIMER_HOVER, HOVER_POLL);
        m_timerRunning = true;
    }
    if (event.kind == platform::MouseEvent::Kind::Move) {
        SetHover(cell);
        return;
    }
    if (event.button != platform::MouseButton::Left)
        return;
    // A double click counts as a press, so the second of two quick clicks types a character too.
    if (event.kind == platform::MouseEvent::Kind::Down || event.kind == platform::MouseEvent::Kind::DoubleClick) {
        SetHover(cell);
        m_pressed = cell;
        m_isPressed = true;
        Redraw();
        return;
    }
    // What remains is a release of the left button. It types only over the cell where the press
    // began, and only if that cell holds a character.
    const bool typed = m_isPressed && cell >= 0 && cell == m_pressed && m_cells[std::size_t(cell)].code != 0;
    m_isPressed = false;
    m_pressed = -1;
    if (typed) {
        const WORD code = m_cells[std::size_t(cell)].code;
        // Replaces the previous choice, so only the last character typed is kept.
        m_chosen = std::u16string(1, char16_t(code));
        if (m_letter)
            platform::postChar(m_letter->handle(), char16_t(code));
    }
    Redraw();
}

// The early return spares a repaint on every move within a cell. OnGridMouse therefore calls
// Redraw itself after a press, which changes the frame without changing the hover.
void CGaijiDlg::SetHover(int cell)
{
    if (cell == m_hover)
        return;
    m_hover = cell;
    m_info->setText(ToQString(ReadingsText(cell >= 0 ? &m_cells[std::size_t(cell)] : nullptr)));
    Redraw();
}

bool CGaijiDlg::CursorInGrid() const
{
    const QPoint at = m_grid->widget().mapFromGlobal(QCursor::pos());
    // The grid begins after the label column.
    return at.x() >= m_geometry.labelWidth + GAIJI_GRID_MARGIN && at.x() < m_grid->widget().width() && at.y() >= 0
        && at.y() < m_grid->widget().height();
}

// Inside the grid the poll just goes on. Once the cursor is outside, hover and press are dropped,
// so a button held while leaving types nothing when released after coming back.
void CGaijiDlg::onTimer(UINT id)
{
    if (id != TIMER_HOVER || CursorInGrid())
        return;
    killTimer(TIMER_HOVER);
    m_timerRunning = false;
    m_isPressed = false;
    m_pressed = -1;
    SetHover(-1);
    Redraw();
}

void CGaijiDlg::Close()
{
    // Checked in a local copy, so an entry outside 1 to 40 leaves m_space as it was and the dialog
    // open.
    int size = m_space.m_size;
    if (!platform::exchangeInteger(handle(), m_spaceEdit->model().text(), 1, 40, size, TAVELNOR_RANGE_CHECK))
        return;
    m_space.m_size = size;
    if (m_layouts->checkedIndex() >= 0)
        m_layout = m_layouts->checkedIndex();
    // Ends with Cancel here too, so the caller gets the settings from the public fields and not
    // from the result.
    end(platform::DIALOG_CANCEL);
}
