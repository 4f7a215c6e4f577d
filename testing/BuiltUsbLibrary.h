#pragma once
// The machine link library the build puts beside the test binaries.

namespace testing_support {

// Points the machine-link binding at bin/libcordhatch.so; false when it was not built there.
bool UseBuiltUsbLibrary();

} // namespace testing_support
