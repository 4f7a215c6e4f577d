#pragma once
// The application's looks: a palette and a style sheet for the frame, its ribbon, status bar
// and panes. The colours are our own, one row per look in Looks.cpp.

#include <QString>

class QWidget;

namespace platform {

enum class Look {
    Plain,
    OfficeXp,
    Windows,
    Office2003,
    Studio2005,
    Studio2008,
    OfficeBlue,
    OfficeBlack,
    OfficeSilver,
    OfficeAqua,
    Windows7,
};

// The style sheet of a look (also read by tests).
QString lookStyleSheet(Look look);
// Sets the look's palette and style sheet on a top-level widget and repaints it whole.
void applyLook(QWidget& frame, Look look);

} // namespace platform
