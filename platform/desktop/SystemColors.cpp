/*
 * Reads a colour from the application's current palette through a fixed table of roles.
 */
#include "desktop/SystemColors.h"

#include <QApplication>
#include <QPalette>

namespace platform {

COLORREF systemColor(SystemColor color)
{
    // Must keep SystemColor's order, which indexes it: ButtonFace is 4 and gives Button.
    static constexpr QPalette::ColorRole ROLES[] = {QPalette::Base, QPalette::Text, QPalette::Highlight,
        QPalette::HighlightedText, QPalette::Button, QPalette::Dark};
    const QColor c = QApplication::palette().color(ROLES[int(color)]);
    return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}

} // namespace platform
