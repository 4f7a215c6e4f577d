/*
 * Runs a program with two pipes, one to its standard input and one from its standard output.
 * start() spawns it, sendLine() and readLine() exchange lines, and wait() closes the input and
 * collects the exit status. Bytes read past a line end stay in m_pending for the next readLine().
 * The output pipe stays open until destruction, so lines can still be read after wait().
 */
#include "testing/ChildProcess.h"

#include <string_view>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

ChildProcess::~ChildProcess()
{
    // Killed before wait(), which would otherwise block for as long as the child chose to run.
    // wait() then reaps it.
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
    wait();
    if (m_output >= 0)
        ::close(m_output);
}

std::string ChildProcess::binaryFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment)
{
    int toChild[2];
    int fromChild[2];
    // Close-on-exec keeps the test's pipe ends out of the child. If the child held the write end
    // of its own input, it would never see that input end. The dup2 copies at 0 and 1 do not carry
    // the flag.
    if (::pipe2(toChild, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);

    std::vector<std::string> argStrings = {program};
    argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
    // These pointers refer into argStrings, which must not change before the spawn. The same holds
    // for envp and envStrings.
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings(environment);
    std::vector<char*> envp;
    // A name given replaces the test's own: the child would read the first of two.
    const auto given = [&](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('='));
        for (const std::string& e : envStrings) {
            if (std::string_view(e).substr(0, e.find('=')) == name)
                return true;
        }
        return false;
    };
    for (char** e = environ; *e; ++e) {
        if (!given(*e))
            envp.push_back(*e);
    }
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const int r = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The child has its own copies by now. Keeping fromChild[1] open here would stop readLine()
    // from ever seeing the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (r != 0) {
        m_pid = -1;
        ::close(toChild[1]);
        ::close(fromChild[0]);
        return false;
    }
    m_input = toChild[1];
    m_output = fromChild[0];
    return true;
}

bool ChildProcess::sendLine(const std::string& line)
{
    const std::string text = line + "\n";
    return m_input >= 0 && ::write(m_input, text.data(), text.size()) == ssize_t(text.size());
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout)
{
    // One deadline for the whole call, so output that arrives in small pieces without a line end
    // cannot extend the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto newline = m_pending.find('\n');
        if (newline != std::string::npos) {
            std::string line = m_pending.substr(0, newline);
            m_pending.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{m_output, POLLIN, 0};
        if (m_output < 0 || left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0)
            return std::nullopt;
        char buffer[512];
        const ssize_t got = ::read(m_output, buffer, sizeof buffer);
        // At the end of output an unfinished last line is not returned; it stays in m_pending.
        if (got <= 0)
            return std::nullopt;
        m_pending.append(buffer, std::size_t(got));
    }
}

int ChildProcess::wait()
{
    // Closed before waiting, so a child that reads until its input ends can finish.
    if (m_input >= 0) {
        ::close(m_input);
        m_input = -1;
    }
    if (m_pid <= 0)
        return -1;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(m_pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    // Forgets the reaped process, so a later wait() returns -1 and the destructor does not signal
    // a process id that may have been reused.
    m_pid = -1;
    // A child ended by a signal has no exit status and gives -1.
    return (r > 0 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
}
