/*
 * Drives the list widget with synthetic Qt events and checks what reaches its handlers, its model
 * and its pixels. Two subclasses override the handlers and log each notice, and their flags decide
 * what a handler answers. Events go through sendEvent, which returns after delivery, so results
 * can be read on the next line. The list widgets are not shown: grab paints them into a picture.
 * The last test covers the picture that follows the pointer during a drag.
 */
#include "desktop/DragImage.h"
#include "desktop/ImageList.h"
#include "desktop/KeyCodes.h"
#include "desktop/ListView.h"
#include "desktop/SystemColors.h"
#include "system/Surface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Carries nothing, as these tests only look at row numbers.
struct Item final : ListItemData {};

// Logs the notices of a list that draws its own rows. Each row is 50 high, so a y below the last
// row divided by 50 gives the row under a click.
class TestList : public ListView {
public:
    std::vector<ListHit> clicks;
    std::vector<UINT> keys;
    std::vector<std::pair<int, POINT>> drags;
    std::vector<std::pair<int, RECT>> drawn;
    int measures = 0;

    explicit TestList(int rows)
    {
        for (int i = 0; i < rows; ++i)
            insertRow(i, std::make_unique<Item>());
        setColumnWidth(200);
    }

protected:
    int onMeasureRow() override
    {
        // Counted to show that the height is asked for once and then kept.
        ++measures;
        return 50;
    }
    void onDrawRow(Surface&, const RECT& rect, int row, bool) override { drawn.push_back({row, rect}); }
    void onClicked(const ListHit& hit) override { clicks.push_back(hit); }
    bool onKeyDown(UINT key) override
    {
        keys.push_back(key);
        // True reports the key as used, which keeps the list from acting on it too.
        return true;
    }
    void onBeginDrag(int row, POINT start) override { drags.push_back({row, start}); }
};

void SendMouse(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods = {})
{
    // The buttons still held after the event: the left one during a press or a move, none after
    // the release. Without it a move would not look like a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, p, w.mapToGlobal(p), button, held, mods);
    QApplication::sendEvent(&w, &e);
}

void Click(QWidget& w, QPoint p, Qt::KeyboardModifiers mods = {})
{
    SendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, mods);
    SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, mods);
}

} // namespace

TEST(ListView, ClicksSelectRowsAndNotify)
{
    TestList list(3);
    // Three rows take up 150, which leaves free space below them for the click at y 300.
    list.widget().resize(220, 400);
    QWidget& w = list.widget();
    // y 60 is in row 1 and y 120 in row 2.
    Click(w, {10, 60});
    Click(w, {10, 120}, Qt::ControlModifier);
    EXPECT_EQ(list.model().selectedRows(), (std::vector<int> {1, 2}));
    Click(w, {10, 300}); // below the rows
    EXPECT_TRUE(list.model().selectedRows().empty());
    ASSERT_EQ(list.clicks.size(), 3u);
    EXPECT_EQ(list.clicks[0], (ListHit {1, false}));
    EXPECT_EQ(list.clicks[2], (ListHit {-1, true}));
    EXPECT_EQ(list.measures, 1);
}

TEST(ListView, DraggingASelectedRowKeepsTheSelectionAndStartsADrag)
{
    TestList list(3);
    list.widget().resize(220, 400);
    QWidget& w = list.widget();
    Click(w, {10, 10});
    Click(w, {10, 60}, Qt::ControlModifier);
    // A plain press on one of two selected rows. The selection must not shrink yet, since the
    // press may be the start of a drag of both.
    SendMouse(w, QEvent::MouseButtonPress, {10, 70}, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, {10, 72}, Qt::NoButton); // within the drag distance
    EXPECT_TRUE(list.drags.empty());
    // 30 pixels from the press is beyond the drag distance, while the 2 pixels before were not.
    SendMouse(w, QEvent::MouseMove, {10, 100}, Qt::NoButton);
    ASSERT_EQ(list.drags.size(), 1u);
    EXPECT_EQ(list.drags[0].first, 1);
    // The handler gets the point of the press, not the point where the movement became a drag.
    EXPECT_EQ(list.drags[0].second, (POINT {10, 70}));
    EXPECT_EQ(list.model().selectedRows(), (std::vector<int> {0, 1}));
    SendMouse(w, QEvent::MouseButtonRelease, {10, 100}, Qt::LeftButton);
    // The two clicks are those that built the selection.
    EXPECT_TRUE(list.clicks.size() == 2u); // no click after a drag

    // Without a drag a plain press on a selected row selects it alone on release.
    Click(w, {10, 10});
    EXPECT_EQ(list.model().selectedRows(), (std::vector<int> {0}));
}

TEST(ListView, KeysWheelAndPaint)
{
    TestList list(10);
    QWidget& w = list.widget();
    w.resize(220, 120);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&w, &del);
    EXPECT_EQ(list.keys, (std::vector<UINT> {KEY_DELETE}));

    // One notch of a wheel is 120, negative towards the user, and it scrolls by three rows.
    QWheelEvent down({5, 5}, w.mapToGlobal(QPoint(5, 5)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &down);
    EXPECT_EQ(list.model().topRow(), 3);

    // Drops the rows logged by earlier painting, so that the log holds the grab alone.
    list.drawn.clear();
    (void)w.grab();
    ASSERT_EQ(list.drawn.size(), 3u); // rows 3, 4 and the part of 5 that shows
    EXPECT_EQ(list.drawn[0].first, 3);
    // Row 3 is the top row, so its rectangle starts at 0 and is as wide as the column.
    EXPECT_EQ(list.drawn[0].second, (RECT {0, 0, 200, 50}));
    EXPECT_EQ(list.drawn[2].second.top, 100);
}

TEST(ListView, NoHorizontalBarWhileTheClientIsWiderThan200)
{
    // The first case has a column far wider than the view and still no bar, because the width is
    // above 200. The third has no bar because the column fits.
    const struct {
        int width;
        int column;
        bool bar;
    } cases[] = {{220, 400, false}, {150, 200, true}, {150, 150, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        TestList list(1);
        list.widget().resize(c.width, 300);
        list.setColumnWidth(c.column);
        // The list is not on the screen, so isVisible would be false for its bars. isVisibleTo
        // asks whether a bar would show if the list did.
        const auto bars = list.widget().findChildren<QScrollBar*>();
        bool horizontal = false;
        for (const QScrollBar* bar : bars)
            horizontal |= bar->orientation() == Qt::Horizontal && bar->isVisibleTo(&list.widget());
        EXPECT_EQ(horizontal, c.bar);
    }
}

// A list of items as the system's list shows them, with every notice logged.
class ItemList : public ListView {
public:
    // An empty optional means the edit was cancelled, which is different from an empty text.
    std::vector<std::pair<int, std::optional<std::u16string>>> ended;
    std::vector<int> begun;
    std::vector<int> columns;
    std::vector<ListHit> doubleClicks;
    std::vector<std::pair<ListHit, POINT>> rightClicks;
    std::vector<UINT> keys;
    // These flags set what the handlers do: refuse an edit, report keys as used, or start the edit
    // again when it ends.
    bool veto = false;
    bool useKeys = false;
    bool reopen = false;

    explicit ItemList(int rows)
    {
        setColumnWidth(200);
        // The digit is made from a single character, so the number of rows must not go above ten.
        for (int i = 0; i < rows; ++i)
            insertItem(i, u"item" + std::u16string(1, char16_t(u'0' + i)));
        widget().resize(220, 300);
    }

protected:
    int onMeasureRow() override { return 20; }
    bool onBeginLabelEdit(int row) override
    {
        begun.push_back(row);
        return !veto;
    }
    void onEndLabelEdit(int row, const std::optional<std::u16string>& text) override
    {
        ended.push_back({row, text});
        // Only the first ending reopens the edit. Without the count, Esc would start yet another
        // one and the edit could not be closed.
        if (reopen && ended.size() == 1)
            editLabel(row);
    }
    void onColumnClick(int column) override { columns.push_back(column); }
    void onDoubleClicked(const ListHit& hit) override { doubleClicks.push_back(hit); }
    void onRightClicked(const ListHit& hit, POINT point) override { rightClicks.push_back({hit, point}); }
    bool onKeyDown(UINT key) override
    {
        keys.push_back(key);
        return useKeys;
    }
};

void PressKey(QWidget& w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
}

// Gives the first line edit under the list, or null if there is none. After an edit is reopened
// there may be more than one, which is why the Esc step takes the last child instead.
QLineEdit* Editor(const ListView& list) { return list.widget().findChild<QLineEdit*>(); }

// The two colour types order their bytes differently, so the value cannot be compared directly.
QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

TEST(ListView, LabelEditHandsTheTextToTheHandlerWhichMayReopenIt)
{
    ItemList list(3);
    list.setLabelEditing(true);
    // The handler is asked and refuses, so no row is being edited. The request is still logged in
    // begun.
    list.veto = true;
    EXPECT_FALSE(list.editLabel(1));
    EXPECT_EQ(list.editingRow(), -1);

    list.veto = false;
    list.setSelected(1, true);
    // F2 edits the row that has the focus.
    list.setFocusRow(1);
    PressKey(list.widget(), Qt::Key_F2);
    ASSERT_EQ(list.editingRow(), 1);
    QLineEdit* editor = Editor(list);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "item1");
    editor->setText("renamed");
    EXPECT_EQ(list.editText(), u"renamed");
    list.reopen = true;
    PressKey(*editor, Qt::Key_Return);
    ASSERT_EQ(list.ended.size(), 1u);
    EXPECT_EQ(list.ended[0], (std::pair<int, std::optional<std::u16string>> {1, u"renamed"}));
    EXPECT_EQ(list.model().text(1), u"item1") << "the list never applies the text itself";
    EXPECT_EQ(list.editingRow(), 1) << "the handler reopened the edit";
    // One entry each for the refused edit, the one from F2 and the reopened one.
    EXPECT_EQ(list.begun, (std::vector<int> {1, 1, 1}));

    // A sort moves the edit with its item.
    list.sortItems([](int a, int b) { return b - a; });
    // Reversing three rows leaves the middle one where it was. The next sort moves it to the
    // front, which shows that the edit follows the item and not the index.
    EXPECT_EQ(list.editingRow(), 1);
    list.sortItems([](int a, int b) { return a == 1 ? -1 : b == 1 ? 1 : 0; });
    EXPECT_EQ(list.editingRow(), 0);
    EXPECT_EQ(list.model().text(0), u"item1");
    // So do inserts and deletes before it.
    list.insertItem(0, u"new");
    // The new row pushes the edited item from 0 to 1, and deleting it brings the item back.
    EXPECT_EQ(list.editingRow(), 1);
    list.deleteRow(0);
    EXPECT_EQ(list.editingRow(), 0);

    // Esc ends the reopened edit with no text.
    PressKey(*list.widget().findChildren<QLineEdit*>().back(), Qt::Key_Escape);
    ASSERT_EQ(list.ended.size(), 2u);
    EXPECT_EQ(list.ended[1].second, std::nullopt);
    EXPECT_EQ(list.editingRow(), -1);
}

TEST(ListView, KeyDownComesBeforeTheListsOwnKeys)
{
    ItemList list(5);
    list.setSingleSelection(true);
    list.setSelected(0, true);
    list.setFocusRow(0);
    // With single selection the arrow key moves the selection along with the focus, from 0 to 1
    // and then to 2.
    PressKey(list.widget(), Qt::Key_Down);
    PressKey(list.widget(), Qt::Key_Down);
    EXPECT_EQ(list.model().selectedRows(), (std::vector<int> {2}));
    list.useKeys = true;
    PressKey(list.widget(), Qt::Key_Down);
    EXPECT_EQ(list.model().selectedRows(), (std::vector<int> {2})) << "a used key leaves the list's own handling out";
    list.useKeys = false;
    PressKey(list.widget(), Qt::Key_End);
    EXPECT_EQ(list.model().focusRow(), 4);
    // The key that was reported as used is logged as well, because the handler sees a key before
    // the list decides what to do.
    EXPECT_EQ(list.keys, (std::vector<UINT> {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_END}));

    // In group view the keys follow the items as shown: row 4 heads the first group.
    list.addGroup(1, u"first");
    list.addGroup(0, u"second");
    // Group 1 was added first, so the rows are shown in the order 4, 0, 1, 2, 3. Home goes to 4,
    // and Down from there goes to 0.
    for (int row = 0; row < 5; ++row)
        list.setItemGroup(row, row == 4 ? 1 : 0);
    list.setGroupView(true);
    PressKey(list.widget(), Qt::Key_Home);
    EXPECT_EQ(list.model().selectedRows(), (std::vector<int> {4}));
    PressKey(list.widget(), Qt::Key_Down);
    EXPECT_EQ(list.model().selectedRows(), (std::vector<int> {0}));
}

TEST(ListView, DoubleRightAndColumnClicks)
{
    ItemList list(3);
    list.insertColumn(1, u"Code", 80);
    list.setColumnHeaderVisible(true);
    QWidget& w = list.widget();
    // Added to each y below, since the rows start under the header. With rows 20 high, 25 is in
    // row 1 and 45 in row 2.
    const int header = ListView::COLUMN_HEADER_HEIGHT;
    Click(w, {10, 5});
    // Column 0 is 200 wide, so x 210 is in the second column.
    Click(w, {210, 5});
    EXPECT_EQ(list.columns, (std::vector<int> {0, 1}));
    EXPECT_TRUE(list.model().selectedRows().empty()) << "a header click selects nothing";

    SendMouse(w, QEvent::MouseButtonDblClick, {10, header + 25}, Qt::LeftButton);
    SendMouse(w, QEvent::MouseButtonRelease, {10, header + 25}, Qt::LeftButton);
    ASSERT_EQ(list.doubleClicks.size(), 1u);
    EXPECT_EQ(list.doubleClicks[0], (ListHit {1, false}));

    // A right click selects the item under it and reports where it was.
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(10, header + 45), w.mapToGlobal(QPoint(10, header + 45)),
        Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(10, header + 45), w.mapToGlobal(QPoint(10, header + 45)),
        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &release);
    EXPECT_EQ(list.model().selectedRows(), (std::vector<int> {2}));
    ASSERT_EQ(list.rightClicks.size(), 1u);
    EXPECT_EQ(list.rightClicks[0].first, (ListHit {2, false}));
    // The point is relative to the widget with the header included, not to the first row.
    EXPECT_EQ(list.rightClicks[0].second, (POINT {10, header + 45}));
}

TEST(ListView, IconViewDrawsTheNormalImagesInTheirCells)
{
    ImageList images(30, 30, RGB(180, 180, 180));
    // Two pictures of 30 by 30. The left one is entirely the mask colour, and the right one has a
    // red square from 5 to 24 inside a border of mask colour.
    QImage strip(60, 30, QImage::Format_RGB32);
    strip.fill(qRgb(180, 180, 180));
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 25; ++x)
            strip.setPixel(30 + x, y, qRgb(200, 0, 0));
    ASSERT_EQ(images.add(strip), 0);

    ItemList list(2);
    list.setBackgroundColor(RGB(0, 0, 255));
    list.setNormalImages(&images);
    list.setViewMode(ListViewMode::Icon);
    list.setIconSpacing(40, 40);
    list.setItemImage(1, 1);
    const QImage shot = list.widget().grab().toImage();
    // Cell 1 starts at x 40; its picture is centred (5 pixels in) from 2 pixels down.
    EXPECT_EQ(shot.pixel(40 + 5 + 10, 2 + 10), qRgb(200, 0, 0));
    EXPECT_EQ(shot.pixel(40 + 5 + 1, 2 + 1), qRgb(0, 0, 255)) << "the mask colour shows the background";
    EXPECT_EQ(shot.pixel(5 + 10, 2 + 10), qRgb(0, 0, 255)) << "image 0 is all mask colour";
}

TEST(ListView, GroupHeadersAndTheColumnHeaderArePainted)
{
    ItemList list(2);
    list.setBackgroundColor(RGB(0, 0, 255));
    list.addGroup(0, u"Machine");
    list.setItemGroup(0, 0);
    list.setItemGroup(1, 0);
    list.setGroupView(true);
    const QImage groups = list.widget().grab().toImage();
    // The header's rule runs to the right of its title across the middle of its line.
    const int middle = ListModel::DEFAULT_HEADER_HEIGHT / 2;
    // x 200 is right of the short title, where only the rule is drawn. Four pixels lower the
    // background shows again.
    EXPECT_EQ(groups.pixel(200, middle), Rgb(systemColor(SystemColor::Shadow)));
    EXPECT_EQ(groups.pixel(200, middle + 4), qRgb(0, 0, 255));

    list.setGroupView(false);
    list.setColumnHeaderVisible(true);
    const QImage header = list.widget().grab().toImage();
    EXPECT_EQ(header.pixel(100, 2), Rgb(systemColor(SystemColor::ButtonFace)));
    // The column is 200 wide, so 199 is its last pixel.
    EXPECT_EQ(header.pixel(199, 2), Rgb(systemColor(SystemColor::Shadow))) << "the column's edge";
}

TEST(DragImage, FollowsThePointerWithItsHotSpotAndLeavesOutTheTransparentColour)
{
    Window over;
    over.widget().resize(200, 200);
    over.widget().show();
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    picture.setPixel(1, 1, qRgb(10, 20, 30));

    DragImage image;
    // A null picture is refused, and the same object can still begin a drag afterwards.
    EXPECT_FALSE(image.begin(QImage(), RGB(255, 0, 255), {0, 0}, over, {0, 0}));
    ASSERT_TRUE(image.begin(picture, RGB(255, 0, 255), {2, 2}, over, {50, 60}));
    EXPECT_TRUE(image.isShown());
    // The transparent colour becomes alpha 0, while the single differing pixel keeps its colour.
    EXPECT_EQ(qAlpha(image.picture().pixel(0, 0)), 0);
    EXPECT_EQ(image.picture().pixel(1, 1), qRgb(10, 20, 30));
    image.move({70, 80});
    // This is the point given to move, without the hot spot taken off.
    EXPECT_EQ(image.position(), (POINT {70, 80}));
    // Hiding takes the picture away without ending the drag, so show can bring it back at a new
    // point. After end it is neither shown nor active.
    image.hide();
    EXPECT_FALSE(image.isShown());
    image.show({71, 81});
    EXPECT_TRUE(image.isShown());
    image.end();
    EXPECT_FALSE(image.isActive());
    EXPECT_FALSE(image.isShown());
}
