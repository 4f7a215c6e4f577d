#pragma once
// The editor's binding of the preview dialog library, made on first use and tried again on
// every use while the library is missing.

#include "previewdialog/PeekwellExports.h"

// The dialog export, binding the library first when needed; null while it cannot be loaded.
PeekwellDialogFunction BindPeekwellDialog();
// Frees the library (at exit; start-up clears the binding with it too).
void FreePeekwell();
