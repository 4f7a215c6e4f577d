#pragma once
// A program run by a test, with its standard input and output as pipes to the test.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess {
public:
    ChildProcess() = default;
    // Kills a child that is still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // environment holds NAME=value entries added to the test's own, replacing those of the same
    // name.
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment = {});
    bool sendLine(const std::string& line);
    // The next line of its output, or nothing when it ended or the time ran out.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Closes its input and waits for it to end: its exit status, or -1.
    int wait();

    // The folder of the running test binary (the programs are built beside it).
    static std::string binaryFolder();
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    std::string m_pending;
};
