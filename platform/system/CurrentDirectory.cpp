#include "system/CurrentDirectory.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace platform {

CurrentDirectoryScope::CurrentDirectoryScope()
{
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (!error)
        m_saved = current.string();
}

CurrentDirectoryScope::~CurrentDirectoryScope()
{
    if (!m_saved.empty() && ::chdir(m_saved.c_str()) != 0) {
        // The folder is gone; the process stays where the work left it.
    }
}

} // namespace platform
