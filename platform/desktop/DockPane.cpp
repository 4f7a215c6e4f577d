/*
 * Keeps a pane's caption and shows it as the title of the pane's widget.
 */
#include "desktop/DockPane.h"

#include <QString>
#include <QWidget>

namespace platform {

DockPane::DockPane(std::u16string caption, Window* parent)
    : Window(parent)
    , m_caption(std::move(caption))
{
    widget().setWindowTitle(QString::fromStdU16String(m_caption));
}

} // namespace platform
