/*
 * Shows a ProgressModel in Qt's bar. Changes go into the model first, and showModel then copies
 * its clamped range and position, so the bar never shows a value the model does not hold.
 */
#include "desktop/ProgressBar.h"

#include <QProgressBar>
#include <QWidget>

namespace platform {

ProgressBar::ProgressBar(Window* parent)
    : Window(parent)
    , m_bar(new QProgressBar(&widget()))
{
    m_bar->setTextVisible(false);
    widget().setMinimumHeight(m_bar->sizeHint().height());
    showModel();
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::setRange(int low, int high)
{
    m_model.setRange(low, high);
    showModel();
}

int ProgressBar::setPosition(int position)
{
    const int before = m_model.setPosition(position);
    showModel();
    return before;
}

void ProgressBar::onSize(int width, int height) { m_bar->setGeometry(0, 0, width, height); }

void ProgressBar::showModel()
{
    // Qt shows an empty range as busy; ours is an empty bar.
    const bool empty = m_model.high() == m_model.low();
    // The range 5 to 5 is shown as 5 to 6 with the value 5, so nothing is filled.
    m_bar->setRange(m_model.low(), empty ? m_model.low() + 1 : m_model.high());
    m_bar->setValue(m_model.position());
}

} // namespace platform
