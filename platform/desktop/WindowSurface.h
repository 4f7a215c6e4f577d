#pragma once
// A drawing surface on a window, made by the window for each of its paints: what is drawn goes
// into the window's buffer and is shown when the paint ends. Window thread only.

#include "desktop/PainterSurface.h"

class QWidget;

namespace platform {

class WindowSurface final : public PainterSurface {
public:
    explicit WindowSurface(QWidget& widget);
    ~WindowSurface() override;

protected:
    QPaintDevice* paintDevice() const override;

private:
    QWidget& m_widget;
};

} // namespace platform
