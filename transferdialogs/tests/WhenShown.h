#pragma once
// Acts on a dialog window once it is on screen, for tests whose scripted runner lets the
// window run its own loop: what the user does inside a nested dialog.

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class WhenShown {
public:
    // Once, on the first visible top-level window of the object name.
    WhenShown(const char* objectName, std::function<void(QWidget&)> action)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, name = QString(objectName), action] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == name && w->isVisible()) {
                    m_timer.stop();
                    action(*w);
                    return;
                }
            }
        });
        m_timer.start(1);
    }

private:
    QTimer m_timer;
};
