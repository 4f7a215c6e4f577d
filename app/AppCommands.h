#pragma once
// Command ids of the editor's own commands.

#include "system/types.h"

// Deletes the selected designs.
constexpr UINT ID_DATA_DELETE = 32778;
