#pragma once
// Process paths of a fresh tree for one test, the old ones back afterwards.

#include "system/Paths.h"

#include "testing/TestFolders.h"

#include <gtest/gtest.h>

class ScopedAppPaths {
public:
    explicit ScopedAppPaths(const char* folder) : m_saved(platform::processPaths())
    {
        auto paths = platform::Paths::underRoot(testing_support::freshFolder(folder));
        EXPECT_TRUE(paths);
        if (paths)
            platform::setProcessPaths(*paths);
    }
    ~ScopedAppPaths() { platform::setProcessPaths(m_saved); }
    ScopedAppPaths(const ScopedAppPaths&) = delete;
    ScopedAppPaths& operator=(const ScopedAppPaths&) = delete;

    const platform::Paths& paths() const { return platform::processPaths(); }

private:
    platform::Paths m_saved;
};
