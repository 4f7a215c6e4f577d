/*
 * Lets the shared painter drawing code work on a widget, sized to it in client pixels at the
 * screen's resolution.
 */
#include "desktop/WindowSurface.h"

#include <QWidget>

namespace platform {

WindowSurface::WindowSurface(QWidget& widget)
    : PainterSurface(widget.width(), widget.height(), {SCREEN_DPI, SCREEN_DPI})
    , m_widget(widget)
{
}

// Ended here because in the base destructor the override of paintDevice() can no longer be
// reached.
WindowSurface::~WindowSurface() { endPainting(); }

QPaintDevice* WindowSurface::paintDevice() const { return &m_widget; }

} // namespace platform
