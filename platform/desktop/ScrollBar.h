#pragma once
// The widget of a ScrollBarModel: a vertical or horizontal bar that reports each action of the
// user, with the thumb's position for a drag, and moves only when its owner sets the position.

#include "desktop/ScrollBarModel.h"

#include <QScrollBar>

#include <functional>

namespace platform {

class ScrollBar : public QScrollBar {
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    const ScrollBarModel& model() const { return m_model; }
    void setBarRange(int minimum, int maximum);
    bool setBarPosition(int position);
    int barPosition() const { return m_model.position(); }

    // The action, and for a drag the thumb's position.
    std::function<void(ScrollAction, int thumb)> onScroll;

private:
    void act(int action);

    ScrollBarModel m_model;
};

} // namespace platform
