/*
 * Every user action is turned into a report to the owner instead of a movement. act() notes where
 * Qt was about to put the slider, sets it back to the model's position and calls onScroll. The bar
 * then moves when the owner calls setBarPosition(), which clamps in the model first and copies the
 * result to the widget.
 */
#include "desktop/ScrollBar.h"

namespace platform {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    setRange(0, 0);
    QObject::connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { act(action); });
}

void ScrollBar::setBarRange(int minimum, int maximum)
{
    m_model.setRange(minimum, maximum);
    setRange(m_model.minimum(), m_model.maximum());
    setValue(m_model.position());
}

bool ScrollBar::setBarPosition(int position)
{
    const bool changed = m_model.setPosition(position);
    setValue(m_model.position());
    return changed;
}

void ScrollBar::act(int action)
{
    ScrollAction kind;
    switch (action) {
    case SliderSingleStepSub: kind = ScrollAction::LineUp; break;
    case SliderSingleStepAdd: kind = ScrollAction::LineDown; break;
    case SliderPageStepSub: kind = ScrollAction::PageUp; break;
    case SliderPageStepAdd: kind = ScrollAction::PageDown; break;
    case SliderToMinimum: kind = ScrollAction::Top; break;
    case SliderToMaximum: kind = ScrollAction::Bottom; break;
    case SliderMove: kind = ScrollAction::Thumb; break;
    default: return;
    }
    // Qt has already adjusted the slider position for this action but not yet the value, so it is
    // read before the reset loses it.
    const int thumb = sliderPosition();
    // The bar stays where its owner put it until the owner sets the new position.
    setSliderPosition(m_model.position());
    // Called last, so that a position the owner sets from inside the callback is not overwritten
    // by the reset.
    if (onScroll)
        onScroll(kind, thumb);
}

} // namespace platform
