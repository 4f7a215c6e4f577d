// A transfer dialogs library for tests: every export answers at once, and ChangeLanguage records
// its calls. Built with FIXTURE_NINE_EXPORTS it lacks EasyDelete.

#include "transferdialogs/FerrydeskExports.h"

namespace {

int g_languageCalls = 0;
WORD g_lastLanguage = 0;

} // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT BOOL ChangeLanguage(WORD language)
{
    ++g_languageCalls;
    g_lastLanguage = language;
    return language == 1033 || language == 1041;
}

EXPORT int ManageDialog(HWND, int, BYTE) { return 0; }
EXPORT int ManageStxDialog(HWND, int, BYTE) { return 0; }
EXPORT int ManageNameDialog(HWND, BYTE) { return 0; }
EXPORT int WriteDialog(const void*, DWORD, const char16_t*, HWND, int, BYTE) { return 0; }
EXPORT int WriteSendDialog(const void*, DWORD, const char16_t*, BOOL, char16_t*, DWORD, int*, int*, HWND, int, BYTE)
{
    return 0;
}
EXPORT int WriteSendStxDialog(const void*, DWORD, const char16_t*, char16_t*, DWORD, int*, HWND, int, BYTE)
{
    return 0;
}
EXPORT int ShowErrorMessage(HWND, int) { return 1; }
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
