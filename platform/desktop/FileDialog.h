#pragma once
// The standard file dialog for open and save: Qt's own widget dialog (never the native one, so
// that the scripted dialog runner drives it), with filters given as "desc|patterns|...||".

#include "system/types.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileDialogPanel;

struct FileFilter {
    std::u16string description;
    std::vector<std::u16string> patterns; // "*.svd", "*.*"
};

// The pairs of a filter text; patterns are split at ";" and blanks. A description without
// patterns ends the list, as does "||".
std::vector<FileFilter> parseFileFilters(std::u16string_view filters);

// The name as the dialog returns it: a name typed without an extension takes the extension of
// the chosen filter when it has exactly one, else the default extension (none when empty).
std::u16string completeFileName(std::u16string_view name, const FileFilter* chosen, std::u16string_view defaultExtension);

struct FileDialogRequest {
    bool open = true;
    std::u16string title;
    std::u16string filters;
    std::u16string defaultExtension; // without the full stop
    std::u16string fileName; // the name offered at start
    std::filesystem::path folder; // the folder shown at start; empty for the current one
    HWND owner = 0;
    // Chooses an existing folder instead of a file (open only; filters and names unused).
    bool chooseFolder = false;
    FileDialogPanel* panel = nullptr; // shown beside the list when set
};

// The path chosen, whole; none when the user cancelled or, saving over an existing file,
// refused to replace it.
std::optional<std::filesystem::path> runFileDialog(const FileDialogRequest& request);

} // namespace platform
