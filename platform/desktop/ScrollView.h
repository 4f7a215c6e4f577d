#pragma once
// A window that scrolls a larger area, as the platform's scrolling views do: the scroll model
// decides the bars and the position, the window shows them. Derived views draw the client
// area at the scroll position and may take over scrolling steps.

#include "desktop/ScrollModel.h"
#include "desktop/Window.h"

class QScrollBar;

namespace platform {

class ScrollView : public Window {
public:
    explicit ScrollView(Window* parent = nullptr);
    ~ScrollView() override;

    // Total size in pixels; page and line steps follow from it.
    void setScrollSizes(Size total);
    const ScrollModel& scrollModel() const { return m_model; }
    POINT scrollPosition() const { return m_model.position(); }
    // The client area beside the bars.
    Size clientSize() const { return m_model.clientSize(); }
    // Scrolls to a position (clamped) through onScrollBy.
    void scrollToPosition(POINT position);

protected:
    // Scrolls by a number of pixels; true when the view scrolled. The base moves the position,
    // the bars and repaints.
    virtual bool onScrollBy(int dx, int dy);
    // The client area beside the bars has a new size: the window's, or bars came or went.
    virtual void onClientSize(int width, int height);
    // Three lines a notch, on the vertical bar, else the horizontal one.
    bool onMouseWheel(bool control, int delta, POINT point) override;
    // Three lines a notch on the horizontal bar.
    bool onMouseHorizontalWheel(bool control, int delta, POINT point) override;
    // Touch panning scrolls by the pan.
    void onPan(int dx, int dy) override;
    void onSize(int width, int height) override;

private:
    void layoutBars();
    void barMoved();

    ScrollModel m_model;
    QScrollBar* m_horizontal; // children of the widget
    QScrollBar* m_vertical;
    bool m_syncing = false;
    Size m_client; // as last reported to onClientSize
};

} // namespace platform
