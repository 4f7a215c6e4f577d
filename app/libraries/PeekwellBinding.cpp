#include "libraries/PeekwellBinding.h"

#include "libraries/LibraryFolder.h"
#include "system/DynamicLibrary.h"

#include <memory>

namespace {

struct tagPeekwellBinding {
    std::unique_ptr<platform::DynamicLibrary> library;
    PeekwellChangeLanguageFunction changeLanguage = nullptr; // bound, never called
    PeekwellDialogFunction dialog = nullptr;
};

tagPeekwellBinding g_peekwell;

} // namespace

PeekwellDialogFunction BindPeekwellDialog()
{
    if (!g_peekwell.library) {
        g_peekwell.library = platform::DynamicLibrary::open(GetLibraryFolder() / PEEKWELL_LIBRARY);
        if (!g_peekwell.library)
            return nullptr;
        g_peekwell.changeLanguage
            = reinterpret_cast<PeekwellChangeLanguageFunction>(g_peekwell.library->symbol(PEEKWELL_CHANGE_LANGUAGE));
        g_peekwell.dialog = reinterpret_cast<PeekwellDialogFunction>(g_peekwell.library->symbol(PEEKWELL_DIALOG));
    }
    return g_peekwell.dialog;
}

void FreePeekwell()
{
    g_peekwell = tagPeekwellBinding {};
}
