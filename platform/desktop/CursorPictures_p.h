#pragma once
// The Qt cursor of a platform cursor; pictures of our own are drawn on first use.

#include "desktop/Cursor.h"

#include <QCursor>

namespace platform {

QCursor toQCursor(const Cursor& cursor);

} // namespace platform
