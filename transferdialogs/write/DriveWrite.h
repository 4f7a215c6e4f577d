#pragma once
// Writing the dialog's file into a folder of a flash drive.

#include "system/types.h"

#include <filesystem>
#include <span>

// Replaces path with the bytes atomically, so a failed write leaves the old file whole. An
// existing file without write permission is refused, whoever runs the write, as the system's
// create refuses it. 0, or the errno whose text the error box shows.
int WriteDriveFile(const std::filesystem::path& path, std::span<const BYTE> bytes);
