/*
 * Resolves the folder from the running test's own location; the path is empty when no Paths
 * result.
 */
#include "testing/BuiltDataFiles.h"

#include "system/Paths.h"
#include "testing/ChildProcess.h"

namespace testing_support {

std::filesystem::path builtDataFiles()
{
    const auto paths = platform::Paths::fromEnvironment(ChildProcess::binaryFolder());
    return paths ? paths->dataFiles : std::filesystem::path();
}

} // namespace testing_support
