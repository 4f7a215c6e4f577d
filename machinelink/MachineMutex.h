#pragma once
// The lock that keeps every command sequence of every thread and process apart.

#include "system/NamedLock.h"

extern const platform::NamedLock g_MachineMutex;
