// A transfer dialogs library for tests: every export answers at once, ManageDialog,
// WriteSendDialog and ShowErrorMessage record their arguments and return scripted results, and
// ChangeLanguage counts its calls. Built with FIXTURE_NINE_EXPORTS it lacks EasyDelete.

#include "testing/libraries/FixtureFerrydesk.h"

#include "transferdialogs/FerrydeskExports.h"

#include <algorithm>
#include <cstring>

namespace {

int g_languageCalls = 0;
WORD g_lastLanguage = 0;

// What a test has set for one export; values count only while writeBack is true.
struct Script {
    int result = 0;
    bool writeBack = false;
    FixtureFerrydeskWriteBack values {};
};

// Both arrays are indexed by the export enum. Each call record holds a data buffer of 1 MiB, so
// these belong in static storage rather than on the stack.
FixtureFerrydeskCall g_calls[FIXTURE_FERRYDESK_EXPORTS] {};
Script g_scripts[FIXTURE_FERRYDESK_EXPORTS] {};

// Null gives an empty text. The target must have the full text capacity; at most 259 units are
// copied, which leaves room for the terminator.
void CopyText(char16_t* target, const char16_t* text)
{
    int i = 0;
    for (; text && text[i] && i + 1 < FIXTURE_FERRYDESK_TEXT_CAPACITY; ++i)
        target[i] = text[i];
    target[i] = 0;
}

// Counts the call and overwrites the common fields of the previous one. The reference lets the
// export add its own arguments to the same record.
FixtureFerrydeskCall& Record(int which, HWND parent, int mode, BYTE machineId)
{
    FixtureFerrydeskCall& call = g_calls[which];
    ++call.calls;
    call.parent = parent;
    call.mode = mode;
    call.machineId = machineId;
    return call;
}

} // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT BOOL ChangeLanguage(WORD language)
{
    ++g_languageCalls;
    g_lastLanguage = language;
    return language == 1033 || language == 1041;
}

EXPORT int ManageDialog(HWND parent, int mode, BYTE machineId)
{
    Record(FIXTURE_MANAGE_DIALOG, parent, mode, machineId);
    return g_scripts[FIXTURE_MANAGE_DIALOG].result;
}
EXPORT int ManageStxDialog(HWND, int, BYTE) { return 0; }
EXPORT int ManageNameDialog(HWND, BYTE) { return 0; }
EXPORT int WriteDialog(const void*, DWORD, const char16_t*, HWND, int, BYTE) { return 0; }
EXPORT int WriteSendDialog(const void* data, DWORD size, const char16_t* fileName, BOOL offerReadyToSew,
    char16_t* folderInOut, DWORD folderBytes, int* storageInOut, int* readyToSewInOut, HWND parent, int mode,
    BYTE machineId)
{
    FixtureFerrydeskCall& call = Record(FIXTURE_WRITE_SEND_DIALOG, parent, mode, machineId);
    call.size = size;
    // Data beyond 1 MiB is cut while call.size keeps the full size. After a shorter call the
    // buffer still holds the tail of an earlier one, so compare no more than the stated size.
    std::memcpy(call.data, data, std::min<std::uint32_t>(size, FIXTURE_FERRYDESK_DATA_CAPACITY));
    CopyText(call.fileName, fileName);
    call.offerReadyToSew = offerReadyToSew;
    call.folderBytes = folderBytes;
    // The in/out values must be recorded before the write-back below replaces them.
    CopyText(call.folderIn, folderInOut);
    call.storageIn = *storageInOut;
    call.readyToSewIn = *readyToSewInOut;
    const Script& script = g_scripts[FIXTURE_WRITE_SEND_DIALOG];
    if (script.writeBack) {
        // The caller states its buffer in bytes: 520 bytes are 260 units, thus 259 characters and
        // the terminator. With no room for a single unit, the folder is left untouched.
        const DWORD room = folderBytes / sizeof(char16_t);
        DWORD i = 0;
        for (; script.values.folder[i] && i + 1 < room; ++i)
            folderInOut[i] = script.values.folder[i];
        if (room > 0)
            folderInOut[i] = 0;
        *storageInOut = script.values.storage;
        *readyToSewInOut = script.values.readyToSew;
    }
    return script.result;
}
EXPORT int WriteSendStxDialog(const void*, DWORD, const char16_t*, char16_t*, DWORD, int*, HWND, int, BYTE)
{
    return 0;
}
EXPORT int ShowErrorMessage(HWND parent, int code)
{
    // This export has no mode or machine id, so both are recorded as 0.
    Record(FIXTURE_SHOW_ERROR_MESSAGE, parent, 0, 0).code = code;
    return 1;
}
EXPORT int AutoSend(HWND, const void*, DWORD, BYTE) { return -1; }
#ifndef FIXTURE_NINE_EXPORTS
EXPORT int EasyDelete(HWND, BYTE) { return -1; }
#endif

// How often ChangeLanguage was called and with what last.
EXPORT int FixtureFerrydeskLanguageCalls(WORD* lastLanguage)
{
    *lastLanguage = g_lastLanguage;
    return g_languageCalls;
}

// Points into the live record, so a later call of that export or a reset changes what the test
// sees. An index out of range gives null.
EXPORT const FixtureFerrydeskCall* FixtureFerrydeskLastCall(int which)
{
    return which >= 0 && which < FIXTURE_FERRYDESK_EXPORTS ? &g_calls[which] : nullptr;
}

// The script stays in force for all later calls until it is replaced or reset. The write-back is
// copied, so the test's own struct may go away.
EXPORT void FixtureFerrydeskScript(int which, int result, const FixtureFerrydeskWriteBack* writeBack)
{
    if (which < 0 || which >= FIXTURE_FERRYDESK_EXPORTS)
        return;
    g_scripts[which].result = result;
    g_scripts[which].writeBack = writeBack != nullptr;
    if (writeBack)
        g_scripts[which].values = *writeBack;
}

// Clears the dialog records and scripts; the language count and last language keep their values.
EXPORT void FixtureFerrydeskReset()
{
    for (int i = 0; i < FIXTURE_FERRYDESK_EXPORTS; ++i) {
        g_calls[i] = {};
        g_scripts[i] = {};
    }
}
