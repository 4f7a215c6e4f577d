#include "libraries/FerrydeskBinding.h"

#include "libraries/LibraryFolder.h"
#include "system/DynamicLibrary.h"

#include <memory>

namespace {

struct tagFerrydeskBinding {
    std::unique_ptr<platform::DynamicLibrary> library;
    tagFerrydeskFunctions functions {};
};

tagFerrydeskBinding g_ferrydesk;

template <typename Function>
bool Bind(const platform::DynamicLibrary& library, const char* name, Function& to)
{
    to = reinterpret_cast<Function>(library.symbol(name));
    return to != nullptr;
}

bool BindAll(const platform::DynamicLibrary& library, tagFerrydeskFunctions& f)
{
    return Bind(library, FERRYDESK_CHANGE_LANGUAGE, f.changeLanguage)
        && Bind(library, FERRYDESK_MANAGE_DIALOG, f.manageDialog)
        && Bind(library, FERRYDESK_MANAGE_STX_DIALOG, f.manageStxDialog)
        && Bind(library, FERRYDESK_MANAGE_NAME_DIALOG, f.manageNameDialog)
        && Bind(library, FERRYDESK_WRITE_DIALOG, f.writeDialog)
        && Bind(library, FERRYDESK_WRITE_SEND_DIALOG, f.writeSendDialog)
        && Bind(library, FERRYDESK_WRITE_SEND_STX_DIALOG, f.writeSendStxDialog)
        && Bind(library, FERRYDESK_SHOW_ERROR_MESSAGE, f.showErrorMessage)
        && Bind(library, FERRYDESK_AUTO_SEND, f.autoSend)
        && Bind(library, FERRYDESK_EASY_DELETE, f.easyDelete);
}

} // namespace

bool LoadFerrydesk()
{
    auto library = platform::DynamicLibrary::open(GetLibraryFolder() / FERRYDESK_LIBRARY);
    if (!library)
        return false;
    tagFerrydeskFunctions functions {};
    if (!BindAll(*library, functions))
        return false;
    g_ferrydesk.library = std::move(library);
    g_ferrydesk.functions = functions;
    return true;
}

bool IsFerrydeskLoaded()
{
    return g_ferrydesk.library != nullptr;
}

const tagFerrydeskFunctions* FerrydeskFunctions()
{
    return g_ferrydesk.library ? &g_ferrydesk.functions : nullptr;
}

void FreeFerrydesk()
{
    g_ferrydesk = tagFerrydeskBinding {};
}
