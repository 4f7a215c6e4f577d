#include "desktop/DragImage.h"
#include "desktop/KeyCodes.h"
#include "desktop/ListView.h"
#include "system/Surface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

struct Item final : ListItemData {};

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
        ++measures;
        return 50;
    }
    void onDrawRow(Surface&, const RECT& rect, int row, bool) override { drawn.push_back({row, rect}); }
    void onClicked(const ListHit& hit) override { clicks.push_back(hit); }
    bool onKeyDown(UINT key) override
    {
        keys.push_back(key);
        return true;
    }
    void onBeginDrag(int row, POINT start) override { drags.push_back({row, start}); }
};

void SendMouse(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods = {})
{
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
    list.widget().resize(220, 400);
    QWidget& w = list.widget();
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
    SendMouse(w, QEvent::MouseButtonPress, {10, 70}, Qt::LeftButton);
    SendMouse(w, QEvent::MouseMove, {10, 72}, Qt::NoButton); // within the drag distance
    EXPECT_TRUE(list.drags.empty());
    SendMouse(w, QEvent::MouseMove, {10, 100}, Qt::NoButton);
    ASSERT_EQ(list.drags.size(), 1u);
    EXPECT_EQ(list.drags[0].first, 1);
    EXPECT_EQ(list.drags[0].second, (POINT {10, 70}));
    EXPECT_EQ(list.model().selectedRows(), (std::vector<int> {0, 1}));
    SendMouse(w, QEvent::MouseButtonRelease, {10, 100}, Qt::LeftButton);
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

    QWheelEvent down({5, 5}, w.mapToGlobal(QPoint(5, 5)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &down);
    EXPECT_EQ(list.model().topRow(), 3);

    list.drawn.clear();
    (void)w.grab();
    ASSERT_EQ(list.drawn.size(), 3u); // rows 3, 4 and the part of 5 that shows
    EXPECT_EQ(list.drawn[0].first, 3);
    EXPECT_EQ(list.drawn[0].second, (RECT {0, 0, 200, 50}));
    EXPECT_EQ(list.drawn[2].second.top, 100);
}

TEST(ListView, NoHorizontalBarWhileTheClientIsWiderThan200)
{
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
        const auto bars = list.widget().findChildren<QScrollBar*>();
        bool horizontal = false;
        for (const QScrollBar* bar : bars)
            horizontal |= bar->orientation() == Qt::Horizontal && bar->isVisibleTo(&list.widget());
        EXPECT_EQ(horizontal, c.bar);
    }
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
    EXPECT_FALSE(image.begin(QImage(), RGB(255, 0, 255), {0, 0}, over, {0, 0}));
    ASSERT_TRUE(image.begin(picture, RGB(255, 0, 255), {2, 2}, over, {50, 60}));
    EXPECT_TRUE(image.isShown());
    EXPECT_EQ(qAlpha(image.picture().pixel(0, 0)), 0);
    EXPECT_EQ(image.picture().pixel(1, 1), qRgb(10, 20, 30));
    image.move({70, 80});
    EXPECT_EQ(image.position(), (POINT {70, 80}));
    image.hide();
    EXPECT_FALSE(image.isShown());
    image.show({71, 81});
    EXPECT_TRUE(image.isShown());
    image.end();
    EXPECT_FALSE(image.isActive());
    EXPECT_FALSE(image.isShown());
}
