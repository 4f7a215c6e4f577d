#pragma once
// The commands of printing: the file menu's and the print preview's.

namespace platform {

constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_DIRECT = 57608;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_PREVIEW_CLOSE = 58112;
constexpr int ID_PREVIEW_PRINT = 58116;

} // namespace platform
