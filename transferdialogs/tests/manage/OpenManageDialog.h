#pragma once
// Runs the File Manager's own loop with the test's steps inside it, so that the steps act on the
// opened dialog as a user would; the dialog closes after them unless something closed it.

#include "desktop/DialogRunner.h"
#include "manage/DesignManageDlg.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <functional>
#include <thread>

namespace manage_test {

// The dialog's result; steps do not run when the dialog does not open.
inline int RunOpen(CDesignManageDlg& dialog, platform::ScriptedDialogs& dialogs, const std::function<void()>& steps)
{
    dialogs.queueOwnLoop();
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        steps();
        dialog.end(platform::DIALOG_OK);
    });
    timer.start(0);
    return dialog.DoModal();
}

// Handles events until the condition holds, for at most ten seconds; whether it holds.
inline bool ServeUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

} // namespace manage_test
