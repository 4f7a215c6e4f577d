#include "desktop/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

namespace {

int g_depth = 0;

} // namespace

WaitCursor::WaitCursor()
{
    if (g_depth++ == 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    if (--g_depth == 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

int WaitCursor::depth()
{
    return g_depth;
}

} // namespace platform
