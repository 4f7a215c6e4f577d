/*
 * Counts holders of the wait cursor, scopes and begin() calls alike, and changes Qt's override
 * cursor only when the count leaves or returns to 0.
 */
#include "desktop/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

namespace {

int g_depth = 0;

bool HasGuiApplication()
{
    // Null without an application or with a plain QCoreApplication, which has no cursor.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

WaitCursor::WaitCursor()
{
    begin();
}

WaitCursor::~WaitCursor()
{
    end();
}

void WaitCursor::begin()
{
    if (g_depth++ == 0 && HasGuiApplication())
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void WaitCursor::end()
{
    if (g_depth == 0)
        return;
    if (--g_depth == 0 && HasGuiApplication())
        QGuiApplication::restoreOverrideCursor();
}

int WaitCursor::depth()
{
    return g_depth;
}

} // namespace platform
