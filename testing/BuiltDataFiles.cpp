#include "testing/BuiltDataFiles.h"

#include "system/Paths.h"

namespace testing_support {

std::filesystem::path builtDataFiles()
{
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    const auto paths = platform::Paths::fromEnvironment(program);
    return paths ? paths->dataFiles : std::filesystem::path();
}

} // namespace testing_support
