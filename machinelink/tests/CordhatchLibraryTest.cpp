// libcordhatch.so as its callers load it: twenty names and nothing else.

#include "testing/ChildProcess.h"
#include "testing/DynamicSymbols.h"
#include "MachineLinkFixture.h"

#include <dlfcn.h>
#include <set>

namespace {

const std::set<std::string> EXPORTS = {
    "CreateFolder", "DeleteFolder", "DownloadData", "DownloadFile", "EraseFile",
    "GetConnectedDevice", "GetMachineType", "GetRemoteStatus", "GetSewStartPosition", "GetSewingStatus",
    "GetStatus", "GlobalHeapFree", "RegisterMachineDeviceNotification", "RenameFile", "RenameFolder",
    "SelectFile", "SetStatus", "UploadData", "UploadFile", "UploadList",
};

std::string LibraryPath()
{
    return ChildProcess::binaryFolder() + "/" + CORDHATCH_LIBRARY;
}

} // namespace

TEST(CordhatchLibrary, ExportsOnlyItsTwentyEntryPoints)
{
    // Comparing whole sets catches both a missing entry point and an internal symbol that leaks
    // out.
    EXPECT_EQ(testing_support::DefinedDynamicSymbols(LibraryPath()), EXPORTS);
}

using CordhatchLoaded = MachineLinkTest;

TEST_F(CordhatchLoaded, RunsCommandsWhenLoadedByPath)
{
    // RTLD_NOW resolves the library's undefined functions at load, so a missing one fails here and
    // not in a later call. RTLD_LOCAL keeps its names out of the global scope.
    void* library = ::dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    for (const std::string& name : EXPORTS)
        EXPECT_NE(::dlsym(library, name.c_str()), nullptr) << name;
    // The lock is shared inside the library but must stay hidden from its callers.
    EXPECT_EQ(::dlsym(library, "g_MachineMutex"), nullptr);

    // The calls go through pointers from dlsym, so the loaded library answers them.
    const auto getStatus = reinterpret_cast<PFN_GetStatus>(::dlsym(library, "GetStatus"));
    const auto registerNotification =
        reinterpret_cast<PFN_RegisterMachineDeviceNotification>(::dlsym(library, "RegisterMachineDeviceNotification"));
    // State type 4 is set on the simulated machine so that the query has a known value to return.
    machine().setState(4, 0);
    BYTE value = 0;
    EXPECT_EQ(getStatus(m_device, MACHINE_QUERY_STATE_TYPE, &value), COMM_OK);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(registerNotification(0), 0u);
    ::dlclose(library);
}
