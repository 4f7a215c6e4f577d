// The extra-character dialog on fixture files written from the table and stroke layouts.

#include "GoldenImage.h"
#include "LetterFixture.h"

#include "desktop/ComboBox.h"
#include "desktop/DialogRunner.h"
#include "desktop/ScrollBar.h"
#include "desktop/SpinEdit.h"
#include "desktop/SystemColors.h"
#include "monogram/EmbLetter.h"
#include "monogram/GaijiDlg.h"
#include "system/Paths.h"
#include "testing/GaijiWriter.h"
#include "testing/RecordingSurface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>

using namespace letter_test;
using testing_support::GaijiFixtureEntry;
using testing_support::GaijiFixtureRecord;
using testing_support::GaijiStrokeBuilder;
using testing_support::RecordingSurface;
using testing_support::ShiftJis;

namespace {

// The folder belongs to the process and not to a test, so files written by one test are still
// there for the next. Each test therefore writes its own pair before it opens the dialog.
const std::filesystem::path& DataFolder()
{
    const std::filesystem::path& folder = platform::processPaths().dataFiles;
    std::filesystem::create_directories(folder);
    return folder;
}

// Jumps or lines from one point to another in steps that fit the stroke bytes.
void Go(GaijiStrokeBuilder& strokes, POINT& at, POINT to, bool draw)
{
    // The pen position is updated as it goes, so the next call starts where this one ended. A side
    // of 168 becomes steps of 100 and 68. The axes are limited separately, which would bend a long
    // slanted line, but the lines drawn here are level or upright.
    while (at.x != to.x || at.y != to.y) {
        const int dx = std::clamp(to.x - at.x, -100, 100);
        const int dy = std::clamp(to.y - at.y, -100, 100);
        draw ? strokes.line(dx, dy) : strokes.jump(dx, dy);
        at = {at.x + dx, at.y + dy};
    }
}

// A character that tells its code: a frame with a bar at a height and a stroke down or not.
std::vector<std::uint8_t> Strokes(std::uint16_t code)
{
    GaijiStrokeBuilder strokes;
    POINT at {0, 0};
    Go(strokes, at, {20, 20}, false);
    for (const POINT corner : {POINT {188, 20}, POINT {188, 188}, POINT {20, 188}, POINT {20, 20}})
        Go(strokes, at, corner, true);
    // The bar lies at 62, 104 or 146 by the remainder of the code by three, and odd codes get the
    // upright stroke too. Neighbouring codes thus look different, and a picture comes back after
    // six codes: 0x4E00 has a bar at 62 and no upright, 0x4E01 one at 104 with it.
    const int bar = 20 + 42 * (1 + code % 3);
    Go(strokes, at, {20, bar}, false);
    Go(strokes, at, {188, bar}, true);
    if (code % 2) {
        Go(strokes, at, {104, 188}, false);
        Go(strokes, at, {104, 20}, true);
    }
    return strokes.end().bytes();
}

struct Kana {
    std::u16string reading;
    int count;
};

// count records for each reading, codes from 0x4E00 on, each with a second reading in the other
// kana; strokes for every code but the missing one.
std::vector<GaijiFixtureRecord> WriteFiles(const std::vector<Kana>& kana, std::uint16_t missing = 0)
{
    // Codes run on without a break over the readings: with 12 and then 44 characters, the second
    // reading starts at 0x4E00 + 12. Tests work out the expected codes from this.
    std::vector<GaijiFixtureRecord> records;
    std::vector<GaijiFixtureEntry> entries;
    std::uint16_t code = 0x4E00;
    for (const Kana& k : kana) {
        // Katakana starts at U+30A0, so a smaller first character is taken as hiragana. The
        // reading must not be empty.
        const bool hiragana = k.reading[0] < u'\u30A0';
        for (int i = 0; i < k.count; ++i, ++code) {
            records.push_back({code, ShiftJis(k.reading), ShiftJis(hiragana ? u"イチ" : u"ひと")});
            // The missing code keeps its record in the table and lacks just its strokes. The
            // default 0 leaves nothing out, since the codes start at 0x4E00.
            if (code != missing)
                entries.push_back({code, Strokes(code), {}});
        }
    }
    testing_support::writeBytes(DataFolder() / "gaiji.idx", testing_support::BuildGaijiTable(records));
    testing_support::writeBytes(DataFolder() / "minchou.exd", testing_support::BuildGaijiStrokes(entries));
    return records;
}

// Stands for the letter control: keeps the characters typed into it.
class LetterStandIn : public platform::Window {
public:
    std::u16string typed;

protected:
    bool onChar(char16_t unit) override
    {
        typed += unit;
        return true;
    }
};

struct GaijiSetup {
    explicit GaijiSetup(platform::Window* letterControl = nullptr)
        : dialog(u"明朝体", letterControl ? letterControl : &letter)
    {
    }

    // The centre of a cell in the grid window's pixels.
    QPointF CellCentre(int cell) const
    {
        // CharRect() counts from inside the margin while mouse events count from the window's
        // corner, so the margin is added. With cells of 42 pixels, cell 0 runs from 48 to 90 and
        // its centre is at 69 plus the margin.
        const RECT r = dialog.GetGeometry().CharRect(cell);
        return QPointF((r.left + r.right) / 2 + GAIJI_GRID_MARGIN, (r.top + r.bottom) / 2 + GAIJI_GRID_MARGIN);
    }
    void Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget& grid = dialog.Grid().widget();
        // Follows Qt's rules for mouse events: a press counts its own button as held, a release no
        // longer does, and a move names no button. A move after a press is therefore sent as if
        // nothing were held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, at, grid.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
            Qt::NoModifier);
        QApplication::sendEvent(&grid, &event);
    }
    // Press and release may name different cells. Deliver() comes last so that a character sent to
    // the letter control has arrived when the test looks.
    void Click(int pressCell, int releaseCell)
    {
        Mouse(QEvent::MouseButtonPress, CellCentre(pressCell));
        Mouse(QEvent::MouseButtonRelease, CellCentre(releaseCell));
        Deliver();
    }
    std::vector<std::u16string> Labels() const
    {
        // Paints into a recorder and keeps the texts, each with the screen row it stands in. The
        // row is y / 50, so this works at the usual cell size of 42, where rows are 50 pixels
        // apart: a label at y 104 would end in @2.
        RecordingSurface surface(600, 400, {96, 96});
        dialog.PaintGrid(surface);
        std::vector<std::u16string> out;
        for (const auto& entry : surface.entries())
            if (entry.kind == RecordingSurface::Kind::Text)
                out.push_back(entry.text + u"@" + std::u16string(1, char16_t(u'0' + entry.logical[0].y / 50)));
        return out;
    }
    QAbstractButton& Button(int id) const
    {
        // The child widgets carry their control id as object name, which is how an id leads to its
        // button.
        auto* button = dialog.widget().findChild<QAbstractButton*>(QString::number(id));
        EXPECT_TRUE(button) << id;
        return *button;
    }

    Session session;
    LetterStandIn letter;
    CGaijiDlg dialog;
};

// Cells are listed row by row, ten to a row, and an empty cell has the code 0.
std::vector<int> Codes(const CGaijiDlg& dialog)
{
    std::vector<int> out;
    for (const tagGaijiCell& cell : dialog.GetCells())
        out.push_back(cell.code);
    return out;
}

} // namespace

TEST(GaijiDlg, ACharacterOfTheNextKanaRowStartsANewRowLabelledOnce)
{
    WriteFiles({{u"か", 12}, {u"さ", 44}});
    GaijiSetup s;
    ASSERT_TRUE(s.dialog.onInitDialog());
    // The page starts as empty cells. Twelve characters fill the first row and two cells of the
    // second; the next kana row then starts at cell 20 and not at 12, and 30 of its 44 characters
    // fit before the page ends at 50.
    std::vector<int> expected(GAIJI_PAGE_CELLS, 0);
    for (int i = 0; i < 12; ++i)
        expected[std::size_t(i)] = 0x4E00 + i;
    for (int i = 0; i < 30; ++i)
        expected[std::size_t(20 + i)] = 0x4E00 + 12 + i;
    EXPECT_EQ(Codes(s.dialog), expected);
    // Rows are 50 pixels apart: か行 on the first row only, さ行 on the third only.
    ASSERT_EQ(s.dialog.GetGeometry().cellSize, 42);
    EXPECT_EQ(s.Labels(), (std::vector<std::u16string> {u"か行@0", u"さ行@2"}));

    // The etched line lies between the second and the third rows only.
    RecordingSurface surface(600, 400, {96, 96});
    s.dialog.PaintGrid(surface);
    const COLORREF shadow = platform::systemColor(platform::SystemColor::Shadow);
    std::vector<int> etched;
    // Keeps the fills that look like the upper half of an etched line: shadow colour, one pixel
    // high and starting at x 0. Cell frames start further right and drop out.
    for (const auto& entry : surface.entries())
        if (entry.kind == RecordingSurface::Kind::Fill && entry.color == shadow && entry.logical[0].x == 0
            && entry.logical[1].y - entry.logical[0].y == 1)
            etched.push_back(entry.logical[0].y);
    // The third row's characters begin at 2 x 50 + 4 = 104, and the line is drawn five pixels
    // above them, at 99.
    EXPECT_EQ(etched, std::vector<int> {2 * 50 + 4 - 5});

    // One row further down, さ行 is labelled where it starts, か行 on the top row.
    s.dialog.OnScroll(platform::ScrollAction::LineDown, 0);
    EXPECT_EQ(s.dialog.GetTopRow(), 1);
    EXPECT_EQ(s.Labels(), (std::vector<std::u16string> {u"か行@0", u"さ行@1"}));
}

TEST(GaijiDlg, TheComboOffersEightKanaRowsAndTheLastOnesAreReachedByScrolling)
{
    // Eight rows with one character and two groups of 25, which take three rows each, make 14
    // rows. Five are shown at a time, so the top row can go to 14 - 5 = 9.
    WriteFiles({{u"あ", 1}, {u"か", 1}, {u"さ", 1}, {u"た", 1}, {u"な", 1}, {u"は", 1}, {u"ま", 1}, {u"や", 1},
        {u"ら", 25}, {u"わ", 25}});
    GaijiSetup s;
    ASSERT_TRUE(s.dialog.onInitDialog());
    platform::ComboBox& combo = s.dialog.KanaRows();
    ASSERT_EQ(combo.model().count(), 8);
    EXPECT_EQ(combo.model().entry(0)->text, u"あ行");
    EXPECT_EQ(combo.model().entry(7)->text, u"や行");
    EXPECT_EQ(combo.model().current(), 0);
    // 8 rows of one, 3 of ら行 and 3 of わ行: the bar reaches row 9.
    EXPECT_EQ(s.dialog.ScrollBar().model().maximum(), 9);

    // The eighth entry brings row 7 to the top. Its one character fills the first cell, and the
    // next row begins at cell 10 with the first of the group that the combo does not offer.
    combo.choose(7);
    EXPECT_EQ(s.dialog.GetTopRow(), 7);
    EXPECT_EQ(s.dialog.ScrollBar().barPosition(), 7);
    EXPECT_EQ(s.dialog.GetCells()[0].code, 0x4E07);
    EXPECT_EQ(s.dialog.GetCells()[10].code, 0x4E08);

    // The rows build on each other. From 7 a line down gives 8, a page up takes off five and gives
    // 3, and a thumb position of 12 is cut to 9. The combo follows the top row and shows no
    // choice, -1, once that row belongs to a group it does not list.
    const struct {
        platform::ScrollAction action;
        int thumb;
        int top;
        int combo;
    } steps[] = {
        {platform::ScrollAction::LineDown, 0, 8, -1}, // ら行: not in the combo
        {platform::ScrollAction::PageUp, 0, 3, 3},
        {platform::ScrollAction::Thumb, 12, 9, -1},
        {platform::ScrollAction::LineUp, 0, 8, -1},
        {platform::ScrollAction::Top, 0, 0, 0},
        {platform::ScrollAction::PageDown, 0, 5, 5},
        {platform::ScrollAction::Bottom, 0, 9, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.top);
        s.dialog.OnScroll(step.action, step.thumb);
        EXPECT_EQ(s.dialog.GetTopRow(), step.top);
        EXPECT_EQ(s.dialog.ScrollBar().barPosition(), step.top);
        EXPECT_EQ(combo.model().current(), step.combo);
    }
    // Row 9 is the second row of the group that starts with 0x4E08, so it begins ten codes later.
    EXPECT_EQ(s.dialog.GetCells()[0].code, 0x4E08 + 10);
}

TEST(GaijiDlg, OnlyAReleaseOnThePressedCellTypesItsCharacter)
{
    LetterStandIn letter;
    // Three characters lie in cells 0 to 2. The katakana one belongs to the next kana row and so
    // stands in cell 10, not in cell 3.
    WriteFiles({{u"い", 3}, {u"カ", 1}});
    GaijiSetup s(&letter);
    ASSERT_TRUE(s.dialog.onInitDialog());

    // The katakana reading is the On reading, the hiragana one the Kun reading, whichever comes first.
    s.Mouse(QEvent::MouseMove, s.CellCentre(10));
    EXPECT_EQ(s.dialog.Info().text(), QStringLiteral(" On-yomi ：カ\n Kun-yomi ：ひと"));
    s.Mouse(QEvent::MouseMove, s.CellCentre(1));
    EXPECT_EQ(s.dialog.GetHoverCell(), 1);
    EXPECT_EQ(s.dialog.Info().text(), QStringLiteral(" On-yomi ：イチ\n Kun-yomi ：い"));

    // Pressed on one character and released on another: neither is typed.
    s.Click(0, 1);
    EXPECT_EQ(letter.typed, u"");
    s.Click(2, 5); // onto an empty cell
    s.Click(5, 5); // an empty cell
    s.Mouse(QEvent::MouseButtonRelease, s.CellCentre(1)); // no press
    Deliver();
    EXPECT_EQ(letter.typed, u"");
    EXPECT_EQ(s.dialog.GetChosenText(), u"");

    // Cell 1 holds the second code, 0x4E01, and the dialog remembers it as well as sending it.
    s.Click(1, 1);
    EXPECT_EQ(letter.typed, u"\u4E01");
    EXPECT_EQ(s.dialog.GetChosenText(), u"\u4E01");

    // Pressed and hovered: the cell is sunken; moved off, the hovered one is raised.
    const auto topEdge = [&s](int cell) {
        // Paints afresh for each question and looks for the one-pixel fill that starts at the
        // corner of the cell's frame. Its colour tells sunken from raised, and a cell without an
        // edge gives the odd colour at the end.
        RecordingSurface surface(600, 400, {96, 96});
        s.dialog.PaintGrid(surface);
        const RECT frame = s.dialog.GetGeometry().FrameRect(cell);
        for (const auto& entry : surface.entries())
            if (entry.kind == RecordingSurface::Kind::Fill && entry.logical[0] == POINT {frame.left, frame.top}
                && entry.logical[1].y == frame.top + 1)
                return entry.color;
        return COLORREF(0x123456);
    };
    const COLORREF shadow = platform::systemColor(platform::SystemColor::Shadow);
    s.Mouse(QEvent::MouseButtonPress, s.CellCentre(2));
    EXPECT_EQ(topEdge(2), shadow);
    // The press on cell 2 is not released. Moving on takes its edge away altogether and raises the
    // cell that is now under the cursor.
    s.Mouse(QEvent::MouseMove, s.CellCentre(0));
    EXPECT_EQ(topEdge(0), RGB(255, 255, 255));
    EXPECT_EQ(topEdge(2), COLORREF(0x123456));
}

TEST(GaijiDlg, TheHoverEndsWhenTheCursorLeavesTheGrid)
{
    WriteFiles({{u"い", 3}});
    GaijiSetup s;
    ASSERT_TRUE(s.dialog.onInitDialog());
    // The window has to be on the screen, because the test places the real cursor over it.
    s.dialog.show(true);
    QWidget& grid = s.dialog.Grid().widget();
    // A mouse event that is merely sent does not move the cursor. It is put over the cell as well,
    // so that a look at its position agrees with the event.
    QCursor::setPos(grid.mapToGlobal(s.CellCentre(0).toPoint()));
    s.Mouse(QEvent::MouseMove, s.CellCentre(0));
    ASSERT_EQ(s.dialog.GetHoverCell(), 0);
    QElapsedTimer clock;
    clock.start();
    // Runs the event loop for 120 ms, time enough for the dialog to look at the cursor and wrongly
    // drop the hover if it were going to.
    while (clock.elapsed() < 120)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(s.dialog.GetHoverCell(), 0); // still over the grid

    // Over the label column is off the grid.
    QCursor::setPos(grid.mapToGlobal(QPoint(5, 20)));
    clock.restart();
    // The same time is now the upper bound: the loop stops as soon as the hover is gone.
    while (clock.elapsed() < 120 && s.dialog.GetHoverCell() != -1)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(s.dialog.GetHoverCell(), -1);
    EXPECT_EQ(s.dialog.Info().text(), QStringLiteral(" On-yomi ：\n Kun-yomi ："));
}

TEST(GaijiDlg, MissingFilesOrACharacterWithoutStrokesEndTheDialogWithCancel)
{
    // In the last case both files are there, but the eighth character of the first page has no
    // strokes, which is as fatal as a missing file.
    const struct {
        const char* name;
        const char* removed;
        std::uint16_t missing;
    } cases[] = {
        {"no table", "gaiji.idx", 0},
        {"no stroke file", "minchou.exd", 0},
        {"a character of the first page without strokes", nullptr, 0x4E00 + 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writes both files anew for each case, which also brings back the one removed by the case
        // before.
        WriteFiles({{u"あ", 12}}, c.missing);
        if (c.removed)
            std::filesystem::remove(DataFolder() / c.removed);
        platform::ScriptedDialogs runner;
        // An OK is ready in case the dialog should run. The empty list below shows that it was not
        // used: preparing the dialog failed before it could be shown.
        runner.queue(platform::DIALOG_OK);
        GaijiSetup s;
        EXPECT_EQ(s.dialog.runModal(), platform::DIALOG_CANCEL);
        EXPECT_TRUE(runner.shown().empty());
    }

    // Whole files run the dialog; a character without strokes further on ends it when shown.
    WriteFiles({{u"あ", 70}}, 0x4E00 + 65);
    {
        platform::ScriptedDialogs runner;
        runner.queue(platform::DIALOG_OK);
        GaijiSetup s;
        EXPECT_EQ(s.dialog.runModal(), platform::DIALOG_OK);
    }
    GaijiSetup s;
    // Seventy characters fill seven rows. The one without strokes, number 65, is in row 6, while
    // the first page ends with row 4, so the dialog opens.
    ASSERT_TRUE(s.dialog.onInitDialog());
    // Rows 1 to 5 are shown after the first step. The second one brings row 6 into view and with
    // it the character that cannot be drawn.
    s.dialog.OnScroll(platform::ScrollAction::LineDown, 0);
    EXPECT_FALSE(s.dialog.isEnded());
    s.dialog.OnScroll(platform::ScrollAction::LineDown, 0);
    EXPECT_TRUE(s.dialog.isEnded());
}

TEST(GaijiDlg, EmptyAndShortTablesGiveAnEmptyGridAndKanaRowsWithoutAStartAreIgnored)
{
    // An empty file is not a missing one: the dialog opens, with a grid of empty cells.
    testing_support::writeBytes(DataFolder() / "gaiji.idx", {});
    testing_support::writeBytes(DataFolder() / "minchou.exd", {});
    {
        GaijiSetup s;
        ASSERT_TRUE(s.dialog.onInitDialog());
        EXPECT_EQ(Codes(s.dialog), std::vector<int>(GAIJI_PAGE_CELLS, 0));
        EXPECT_EQ(s.dialog.ScrollBar().model().maximum(), 0);
        s.dialog.KanaRows().choose(3);
        // Without rows the last top row is 0, so neither the bottom nor a thumb position can move
        // the view.
        s.dialog.OnScroll(platform::ScrollAction::Bottom, 0);
        s.dialog.OnScroll(platform::ScrollAction::Thumb, 4);
        EXPECT_EQ(s.dialog.GetTopRow(), 0);
        EXPECT_TRUE(s.Labels().empty());
    }

    WriteFiles({{u"あ", 2}, {u"な", 2}});
    GaijiSetup s;
    ASSERT_TRUE(s.dialog.onInitDialog());
    // Two rows fit on the page and leave the scroll bar no range. Choosing a kana row still puts
    // it on top, so the top row can be 1 although the bar's maximum is 0.
    EXPECT_EQ(s.dialog.ScrollBar().model().maximum(), 0);
    s.dialog.KanaRows().choose(4);
    EXPECT_EQ(s.dialog.GetTopRow(), 1);
    s.dialog.KanaRows().choose(2); // さ行 has no character
    EXPECT_EQ(s.dialog.GetTopRow(), 1);
    EXPECT_EQ(s.dialog.GetCells()[0].code, 0x4E02);
}

TEST(GaijiDlg, TheGridLayoutFollowsItsControl)
{
    // The first two sizes come from the control: 560 - 17 - 8 = 535 across and 262 - 8 = 254 down,
    // and not less than 0. The bitmap is twice the cell. The cell size is not held at 0, so a tiny
    // control gives -6.
    const struct {
        int width;
        int height;
        tagGaijiGridLayout layout;
    } cases[] = {
        {560, 262, {535, 254, 42, 42, 84}},
        {1400, 700, {1375, 692, 108, 120, 240}}, // bitmaps above 208 pixels
        {100, 60, {75, 52, 5, 0, 0}}, // no cell of a pixel
        {10, 4, {0, 0, 0, -6, -12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const tagGaijiGridLayout g = GaijiGridLayout(c.width, c.height, 17);
        EXPECT_EQ(g.width, c.layout.width);
        EXPECT_EQ(g.height, c.layout.height);
        EXPECT_EQ(g.labelWidth, c.layout.labelWidth);
        EXPECT_EQ(g.cellSize, c.layout.cellSize);
        EXPECT_EQ(g.bitmapSize, c.layout.bitmapSize);
    }

    const tagGaijiGridLayout g = GaijiGridLayout(560, 262, 17);
    // Characters are 42 pixels wide and high at steps of 48 across and 50 down, which leaves gaps
    // of 6 and 8. Cell 49 is column 9 of row 4.
    EXPECT_EQ(g.CharRect(0), (RECT {48, 4, 90, 46}));
    EXPECT_EQ(g.CharRect(49), (RECT {48 + 9 * 48, 4 + 4 * 50, 90 + 9 * 48, 46 + 4 * 50}));
    // The hit areas start three pixels left of the characters, at 45, and touch each other. Column
    // 0 ends at 92, so the point 93, 50 is in column 1 of row 1, cell 11. Ten columns end before
    // 525 and five rows before 250; outside them the result is -1.
    const struct {
        POINT point;
        int cell;
    } hits[] = {
        {{45, 0}, 0}, {{92, 49}, 0}, {{93, 50}, 11}, {{44, 10}, -1}, {{10, 10}, -1}, {{500, 10}, 9},
        {{520, 249}, 49}, {{520, 250}, -1}, {{525, 10}, -1}, {{60, -1}, -1},
    };
    for (const auto& h : hits) {
        // Packs the point into one number for the failure text: 93, 50 shows as 93050.
        SCOPED_TRACE(h.point.x * 1000 + h.point.y);
        EXPECT_EQ(g.HitCell(h.point), h.cell);
    }
    // With a cell size of 0 there is nothing to hit, even at a point inside the control.
    EXPECT_EQ(GaijiGridLayout(100, 60, 17).HitCell({30, 10}), -1);
}

TEST(GaijiDlg, CharactersAreDrawnAtAnyGridSizeAndNotAtAll)
{
    WriteFiles({{u"あ", 2}});
    // Counts the pixels in pure blue, the colour the strokes are drawn in, as a sign that a
    // character reached the buffer.
    const auto inked = [](const platform::ImageSurface& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += QColor(image.image().pixel(x, y)) == QColor(Qt::blue);
        return count;
    };
    {
        GaijiSetup s;
        // The size is set before onInitDialog(), which lays out the grid and draws the first page.
        s.dialog.SetGridControlSize(1400, 700);
        ASSERT_TRUE(s.dialog.onInitDialog());
        ASSERT_EQ(s.dialog.GetGeometry().bitmapSize, 240);
        EXPECT_GT(inked(s.dialog.GetBuffer()), 400);
    }
    GaijiSetup s;
    s.dialog.SetGridControlSize(100, 60);
    ASSERT_TRUE(s.dialog.onInitDialog());
    EXPECT_EQ(inked(s.dialog.GetBuffer()), 0);
    // The centre of a cell without size is still a point in the window, but it hits no cell, so
    // nothing is typed.
    s.Click(0, 0);
    EXPECT_EQ(s.letter.typed, u"");
}

TEST(GaijiDlg, TheSharedButtonsActOnTheLetterControl)
{
    WriteFiles({{u"あ", 2}});
    FakeLetterHost host("gaiji_buttons");
    WriteLetterFonts(host.folder);
    CEmbLetter letter(host);
    letter.m_alwaysActive = true;
    letter.SetFont(0);
    Type(letter.handle(), u"AB");
    GaijiSetup s(&letter);
    // Set before onInitDialog() so that the controls are seen to start from the members: the space
    // edit with 7, the size combo with entry 2 and the spread layout checked.
    s.dialog.m_space.m_size = 7;
    s.dialog.m_sizeIndex = 2;
    s.dialog.m_layout = 1;
    ASSERT_TRUE(s.dialog.onInitDialog());
    auto* space = dynamic_cast<platform::SpinEdit*>(
        s.dialog.widget().findChild<QWidget*>(QString::number(LETTER_SPACE_EDIT)));
    ASSERT_TRUE(space);
    EXPECT_EQ(space->edit().text(), QStringLiteral("7"));
    EXPECT_EQ(s.dialog.Sizes().model().current(), 2);
    EXPECT_TRUE(s.Button(CGaijiDlg::IDC_LAYOUT_SPREAD).isChecked());

    // A choice in the combo goes to two places, the dialog's own member and the letter control, so
    // the next letter typed there has the new size.
    s.dialog.Sizes().choose(0);
    EXPECT_EQ(s.dialog.m_sizeIndex, 0);
    EXPECT_EQ(letter.m_sizeIndex, 0);
    s.Button(CGaijiDlg::IDC_LAYOUT_TIGHT).click();
    EXPECT_EQ(s.dialog.m_layout, 0);

    // Enter in the space edit presses nothing; "SP" gives the control its space size first.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&space->edit(), &enter);
    Deliver();
    EXPECT_FALSE(s.dialog.isEnded());
    // 41 is over the limit and the edit goes back to its last good text, 7. The 12 that follows is
    // accepted.
    space->edit().setText(QStringLiteral("41"));
    EXPECT_EQ(space->edit().text(), QStringLiteral("7"));
    space->edit().setText(QStringLiteral("12"));
    s.Button(LETTER_SPACE_INSERT).click();
    Deliver();
    EXPECT_EQ(letter.m_spaceSize, 12);
    ASSERT_EQ(letter.GetCount(), 3);
    // The new space is 12 mm, held as 120. The control must have had its space size before the
    // character arrived, or the space would have the old width.
    EXPECT_EQ(letter.GetDisplayLettering().m_chars[2].m_sizeFactor, 120);
    s.Button(LETTER_KEY_BACK_SPACE).click();
    Deliver();
    EXPECT_EQ(letter.GetCount(), 2);

    s.Button(platform::DIALOG_CANCEL).click();
    EXPECT_TRUE(s.dialog.isEnded());
    // Cancel closes the dialog but does not undo the edit: the space size stays at 12 for whoever
    // reads the member afterwards.
    EXPECT_EQ(s.dialog.m_space.m_size, 12);
}

TEST(GaijiDlgGolden, TheGridAt96Dpi)
{
    WriteFiles({{u"か", 12}, {u"さ", 14}});
    GaijiSetup s;
    ASSERT_TRUE(s.dialog.onInitDialog());
    // Puts the hover on cell 3, so that the stored picture covers a raised cell along with the
    // labels, the etched line and the half-filled rows.
    s.Mouse(QEvent::MouseMove, s.CellCentre(3));
    const QImage grid = s.dialog.Grid().widget().grab().toImage();
    EXPECT_EQ(golden_image::CompareWithGolden(grid, Golden("gaiji_grid.png")), "");
}
