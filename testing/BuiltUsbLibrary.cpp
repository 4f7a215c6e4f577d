/*
 * Looks for the library beside the running test binary first, so when it is absent the folder set
 * earlier stays in force.
 */
#include "testing/BuiltUsbLibrary.h"

#include "testing/ChildProcess.h"

#include "model/machine/MachineLink.h"
#include "model/workers/UsbLibrary.h"

#include <filesystem>

namespace testing_support {

bool UseBuiltUsbLibrary()
{
    const std::filesystem::path binaries = ChildProcess::binaryFolder();
    if (!std::filesystem::exists(binaries / CORDHATCH_LIBRARY))
        return false;
    SetUsbLibraryFolder(binaries);
    return true;
}

} // namespace testing_support
