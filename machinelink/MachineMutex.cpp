#include "machinelink/MachineMutex.h"

// The lock file is opened on each acquisition, so nothing is made at load time.
const platform::NamedLock g_MachineMutex("R5X_CORDHATCH_MUTEX");
