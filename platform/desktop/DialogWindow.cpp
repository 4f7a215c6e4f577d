/*
 * Runs a window as a modal dialog on a nested event loop. runModal resets the result, initialises,
 * hands the window to the dialog runner, and afterwards calls onDestroy and hides the window. end
 * stores the first result and leaves the loop if one is running; the close box and Esc go through
 * it too.
 */
#include "desktop/DialogWindow.h"

#include "desktop/DialogRunner.h"
#include "desktop/KeyCodes.h"
#include "desktop/SystemColors.h"
#include "desktop/WindowSurface.h"

#include <QEventLoop>
#include <QWidget>

namespace platform {

DialogWindow::DialogWindow(Window* parent)
    : Window(nullptr)
{
    if (parent)
        widget().setParent(&parent->widget(), Qt::Dialog);
    widget().setWindowModality(Qt::ApplicationModal);
}

DialogWindow::~DialogWindow() = default;

int DialogWindow::runModal()
{
    m_ended = false;
    m_result = DIALOG_CANCEL;
    if (!onInitDialog()) {
        m_ended = true;
        onDestroy();
        return DIALOG_CANCEL;
    }
    dialogRunner().runWindow(*this);
    onDestroy();
    show(false);
    return m_result;
}

void DialogWindow::onPaint(WindowSurface& dc)
{
    dc.setMappingMode(MappingMode::Pixel);
    dc.fillRect({0, 0, dc.width(), dc.height()}, systemColor(SystemColor::ButtonFace));
}

void DialogWindow::runLoop()
{
    QEventLoop loop;
    m_loop = &loop;
    show(true);
    // end() may already have been called while the window was being shown. exec() forgets an exit
    // requested before it starts, so entering it then would wait for an end that has passed.
    if (!m_ended)
        loop.exec();
    m_loop = nullptr;
}

LRESULT DialogWindow::handleMessage(const Message& message)
{
    const LRESULT result = Window::handleMessage(message);
    if (m_watch) {
        // The watch may close the dialog, and so end the loop, from here.
        const auto watch = m_watch;
        watch(message.id);
    }
    return result;
}

void DialogWindow::end(int result)
{
    if (m_ended)
        return;
    m_ended = true;
    m_result = result;
    if (m_loop)
        m_loop->exit(result);
}

void DialogWindow::onShowWindow(bool shown)
{
    if (!shown || m_shown)
        return;
    // Set before the hook, so that a further show from inside it does not run it again.
    m_shown = true;
    onFirstShow();
}

bool DialogWindow::onKey(const KeyEvent& event)
{
    if (event.kind != KeyEvent::Kind::Down || event.key != KEY_ESCAPE)
        return false;
    end(DIALOG_CANCEL);
    return true;
}

bool DialogWindow::onClose()
{
    end(DIALOG_CANCEL);
    return false;
}

} // namespace platform
