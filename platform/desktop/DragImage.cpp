/*
 * Shows a dragged picture in a frameless top-level label that lets pointer input through. begin
 * makes the key colour transparent and builds the label; move, show and hide act on it until end
 * drops it. The window is kept by pointer and must outlive the drag.
 */
#include "desktop/DragImage.h"

#include "desktop/Window.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace platform {

DragImage::DragImage() = default;

DragImage::~DragImage() = default;

bool DragImage::begin(const QImage& picture, COLORREF transparent, POINT hotSpot, const Window& over, POINT at)
{
    // An earlier drag ends first, even when the new picture turns out to be empty.
    end();
    if (picture.isNull())
        return false;
    m_picture = picture.convertToFormat(QImage::Format_ARGB32);
    // COLORREF holds red in its low byte and QRgb holds blue there, so the parts are carried over
    // one by one.
    const QRgb key = qRgb(GetRValue(transparent), GetGValue(transparent), GetBValue(transparent));
    for (int y = 0; y < m_picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_picture.scanLine(y));
        for (int x = 0; x < m_picture.width(); ++x) {
            if ((line[x] & RGB_MASK) == (key & RGB_MASK))
                line[x] = 0;
        }
    }
    m_label = std::make_unique<QLabel>(
        nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowStaysOnTopHint);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setAttribute(Qt::WA_ShowWithoutActivating);
    m_label->setPixmap(QPixmap::fromImage(m_picture));
    m_label->resize(m_picture.size());
    m_over = &over;
    m_hotSpot = hotSpot;
    show(at);
    return true;
}

void DragImage::move(POINT at)
{
    m_at = at;
    if (m_label)
        place();
}

void DragImage::hide()
{
    if (m_label)
        m_label->hide();
}

void DragImage::show(POINT at)
{
    if (!m_label)
        return;
    m_at = at;
    place();
    m_label->show();
}

void DragImage::end()
{
    m_label.reset();
    m_over = nullptr;
    m_picture = {};
}

bool DragImage::isShown() const { return m_label && m_label->isVisible(); }

void DragImage::place()
{
    // With the pointer at (100, 80) and a hot spot of (16, 8), the label's corner is client point
    // (84, 72). The label has no parent, so it is moved in screen coordinates.
    const QPoint global = m_over->widget().mapToGlobal(QPoint(m_at.x - m_hotSpot.x, m_at.y - m_hotSpot.y));
    m_label->move(global);
}

} // namespace platform
