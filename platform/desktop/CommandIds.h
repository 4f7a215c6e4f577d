#pragma once
// Command ids that the framework itself handles or routes.

#include "system/types.h"

namespace platform {

constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_APP_EXIT = 57665;

} // namespace platform
