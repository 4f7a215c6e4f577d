#pragma once
// Keeping the process's current directory across work that changes it.

#include <string>

namespace platform {

// Remembers the current directory when made and makes it current again when it ends; nothing
// is restored when it could not be read.
class CurrentDirectoryScope {
public:
    CurrentDirectoryScope();
    ~CurrentDirectoryScope();
    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

    const std::string& saved() const { return m_saved; }

private:
    std::string m_saved;
};

} // namespace platform
