#pragma once
// Command ids of the editor's own commands.

#include "system/types.h"

// Deletes the selected designs.
constexpr UINT ID_DATA_DELETE = 32778;
constexpr UINT ID_ZOOM_FIT = 32798;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_HELP = 57670;
