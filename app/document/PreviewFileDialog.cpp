/*
 * Asks the user for a file through the preview library's dialog when it can be bound, and
 * otherwise through the platform's file dialog. Both branches return 1 for a chosen file, which is
 * the value callers compare with.
 */
#include "document/PreviewFileDialog.h"

#include "desktop/FileDialog.h"
#include "libraries/PeekwellBinding.h"
#include "system/Utf16.h"

#include <vector>

namespace {

// Overwrite prompt, hide read-only, long names.
constexpr DWORD PEEKWELL_FLAGS = 0x200006;
constexpr BOOL METRIC_UNITS = 1;
constexpr int PREVIEW_MODE = 3;

} // namespace

int PreviewFileDialog(BOOL open, std::u16string& path, std::u16string_view defaultExtension, std::u16string_view filter,
    std::u16string_view fileName, std::u16string_view title, HWND owner)
{
    if (const PeekwellDialogFunction dialog = BindPeekwellDialog()) {
        // The dialog reads the starting path from this buffer and writes its answer into the same
        // place, so the buffer has the full capacity from the start, however short the path is.
        std::vector<char16_t> buffer(PEEKWELL_PATH_CAPACITY, u'\0');
        platform::copyInto(buffer, path);
        // A string view need not end in a null character, so the views are copied into strings
        // that stay alive for the whole call.
        const std::u16string titleText(title), extension(defaultExtension), name(fileName), filters(filter);
        const int result = dialog(open, METRIC_UNITS, PREVIEW_MODE, buffer.data(), titleText.c_str(), extension.c_str(),
            name.c_str(), PEEKWELL_FLAGS, filters.c_str(), owner);
        // Copied back whatever the result is, so the caller must test the return value before
        // using path.
        path.assign(buffer.data(), platform::utf16Length(buffer));
        return result;
    }

    platform::FileDialogRequest request;
    request.open = open != FALSE;
    request.title = std::u16string(title);
    request.filters = std::u16string(filter);
    request.defaultExtension = std::u16string(defaultExtension);
    request.fileName = std::u16string(fileName);
    request.folder = std::filesystem::path(path);
    request.owner = owner;
    const auto chosen = platform::runFileDialog(request);
    // On cancel, path keeps the starting value the caller passed in.
    if (!chosen)
        return 0;
    path = chosen->u16string();
    return 1;
}
