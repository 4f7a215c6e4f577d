/*
 * Ties a ScrollModel to two Qt scroll bars in both directions. Input from the bars, the wheel or a
 * pan becomes a pixel step for the virtual onScrollBy(), whose base version moves the model;
 * layoutBars() then writes the model back into the bars. m_syncing marks those writes, so that
 * barMoved() does not take them for user input.
 */
#include "desktop/ScrollView.h"

#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

constexpr int WHEEL_NOTCH = 120;
constexpr int LINES_PER_NOTCH = 3;

} // namespace

ScrollView::ScrollView(Window* parent)
    : Window(parent)
    , m_horizontal(new QScrollBar(Qt::Horizontal, &widget()))
    , m_vertical(new QScrollBar(Qt::Vertical, &widget()))
{
    QObject::connect(m_horizontal, &QScrollBar::valueChanged, [this] { barMoved(); });
    QObject::connect(m_vertical, &QScrollBar::valueChanged, [this] { barMoved(); });
    layoutBars();
}

ScrollView::~ScrollView() = default;

void ScrollView::setScrollSizes(Size total)
{
    // A hidden widget hears of its size only when it is shown.
    m_model.setWindowSize({widget().width(), widget().height()});
    m_model.setScrollSizes(total);
    layoutBars();
}

void ScrollView::scrollToPosition(POINT position)
{
    const POINT from = m_model.position();
    // A copy of the model does the clamping, so the real position changes only through
    // onScrollBy(), which a derived view may override.
    ScrollModel probe = m_model;
    probe.scrollTo(position);
    const POINT to = probe.position();
    if (to != from)
        onScrollBy(to.x - from.x, to.y - from.y);
}

bool ScrollView::onScrollBy(int dx, int dy)
{
    if (!m_model.scrollBy(dx, dy))
        return false;
    layoutBars();
    invalidate();
    return true;
}

bool ScrollView::onMouseWheel(bool, int delta, POINT)
{
    const Size line = m_model.line();
    // A delta of 120 gives -120 * 3 / 120 = -3 lines, towards the top. Multiplying first keeps
    // part of a notch: 40 is one line, while anything smaller rounds to none.
    const int steps = -delta * LINES_PER_NOTCH / WHEEL_NOTCH;
    if (m_model.hasVerticalBar())
        return onScrollBy(0, steps * line.cy);
    if (m_model.hasHorizontalBar())
        return onScrollBy(steps * line.cx, 0);
    return false;
}

bool ScrollView::onMouseHorizontalWheel(bool, int delta, POINT)
{
    if (!m_model.hasHorizontalBar())
        return false;
    return onScrollBy(delta * LINES_PER_NOTCH / WHEEL_NOTCH * m_model.line().cx, 0);
}

void ScrollView::onPan(int dx, int dy) { onScrollBy(dx, dy); }

void ScrollView::onSize(int width, int height)
{
    m_model.setWindowSize({width, height});
    layoutBars();
}

void ScrollView::onClientSize(int, int) {}

void ScrollView::layoutBars()
{
    m_syncing = true;
    const Size window = m_model.windowSize();
    const Size client = m_model.clientSize();
    const int bar = m_model.barThickness();
    const POINT max = m_model.maxPosition();
    m_horizontal->setVisible(m_model.hasHorizontalBar());
    m_vertical->setVisible(m_model.hasVerticalBar());
    m_horizontal->setGeometry(0, window.cy - bar, client.cx, bar);
    m_vertical->setGeometry(window.cx - bar, 0, bar, client.cy);
    // The ranges are set before the values, because a Qt slider clamps a new value to the range it
    // has at that moment.
    m_horizontal->setRange(0, max.x);
    m_vertical->setRange(0, max.y);
    m_horizontal->setPageStep(std::max(m_model.page().cx, 1));
    m_vertical->setPageStep(std::max(m_model.page().cy, 1));
    m_horizontal->setSingleStep(std::max(m_model.line().cx, 1));
    m_vertical->setSingleStep(std::max(m_model.line().cy, 1));
    m_horizontal->setValue(m_model.position().x);
    m_vertical->setValue(m_model.position().y);
    m_syncing = false;
    // m_client is stored before the call, so an onClientSize() that leads back here, for example
    // through setScrollSizes(), is not told of the same size again.
    if (client != m_client) {
        m_client = client;
        onClientSize(client.cx, client.cy);
    }
}

void ScrollView::barMoved()
{
    if (m_syncing)
        return;
    const POINT at = m_model.position();
    onScrollBy(m_horizontal->value() - at.x, m_vertical->value() - at.y);
}

} // namespace platform
