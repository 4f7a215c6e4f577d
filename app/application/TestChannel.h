#pragma once
// A channel through which a process test watches and steers the running program, in a folder
// that main names when the test-only variable TAVELNOR_TEST_CHANNEL is set. The program keeps
// the file "state" up to date (the main window's title, the document's hoop, whether the window
// is minimised) and carries out the command that the test leaves in the file "command"
// ("minimize"), which it then removes.

#include <QTimer>

#include <filesystem>
#include <string>

class CHemlarkApp;

class CTestChannel {
public:
    CTestChannel(CHemlarkApp& app, std::filesystem::path folder);

private:
    // The state as the file holds it: "title=...\nhoop=...\nminimized=0 or 1\n".
    std::string State() const;
    void Poll();

    CHemlarkApp& m_app;
    std::filesystem::path m_folder;
    std::string m_written;
    QTimer m_timer;
};
