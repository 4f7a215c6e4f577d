#pragma once
// The editor's binding of the transfer dialogs library: all ten exports or none.

#include "transferdialogs/FerrydeskExports.h"

struct tagFerrydeskFunctions {
    FerrydeskChangeLanguageFunction changeLanguage;
    FerrydeskManageDialogFunction manageDialog;
    FerrydeskManageStxDialogFunction manageStxDialog;
    FerrydeskManageNameDialogFunction manageNameDialog;
    FerrydeskWriteDialogFunction writeDialog;
    FerrydeskWriteSendDialogFunction writeSendDialog;
    FerrydeskWriteSendStxDialogFunction writeSendStxDialog;
    FerrydeskShowErrorMessageFunction showErrorMessage;
    FerrydeskAutoSendFunction autoSend;
    FerrydeskEasyDeleteFunction easyDelete;
};

// Loads the library beside the program and binds its exports. A library that lacks one of them
// counts as missing (nothing stays loaded), so no caller meets a null export.
bool LoadFerrydesk();
bool IsFerrydeskLoaded();
// The bound exports; null while the library is not loaded.
const tagFerrydeskFunctions* FerrydeskFunctions();
void FreeFerrydesk();
