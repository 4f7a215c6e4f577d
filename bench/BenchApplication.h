#pragma once
// The one QApplication of a benchmark binary whose benchmarks make windows, offscreen unless
// the environment names a platform.

#include <QApplication>

namespace bench_app {

inline QApplication& Application(const char* binary)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(binary), nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: windows of the platform layer may outlive the benchmarks.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace bench_app
