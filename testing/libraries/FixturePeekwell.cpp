// A preview dialog library for tests: it records the arguments of each PeekwellDialog call and
// answers with the path and result a test set.

#include "testing/libraries/FixturePeekwell.h"

namespace {

constexpr int TEXT_CAPACITY = FIXTURE_PEEKWELL_TEXT_CAPACITY;

FixturePeekwellCall g_call;
char16_t g_answerPath[TEXT_CAPACITY];
int g_answerResult = 2; // cancel

// Null gives an empty text, and longer texts are cut to 1023 units plus the terminator.
void Copy(char16_t* to, const char16_t* from)
{
    int i = 0;
    for (; from && from[i] && i < TEXT_CAPACITY - 1; ++i)
        to[i] = from[i];
    to[i] = 0;
}

} // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT BOOL ChangeLanguage(WORD)
{
    return TRUE;
}

EXPORT int PeekwellDialog(BOOL open, BOOL metric, int previewMode, char16_t* pathInOut, const char16_t* title,
    const char16_t* defaultExtension, const char16_t* fileName, DWORD flags, const char16_t* filter, HWND parent)
{
    ++g_call.calls;
    g_call.open = open;
    g_call.metric = metric;
    g_call.previewMode = previewMode;
    g_call.flags = flags;
    g_call.parent = parent;
    // The incoming path is recorded first, because the answer below overwrites the same buffer.
    Copy(g_call.path, pathInOut);
    Copy(g_call.title, title);
    Copy(g_call.defaultExtension, defaultExtension);
    Copy(g_call.fileName, fileName);
    Copy(g_call.filter, filter);
    // Any result but 1 empties the caller's path. The copy knows only its own capacity, so the
    // buffer must have room for the answer path and its terminator.
    if (pathInOut)
        Copy(pathInOut, g_answerResult == 1 ? g_answerPath : u"");
    return g_answerResult;
}

EXPORT const FixturePeekwellCall* FixturePeekwellLastCall()
{
    // The record is live: the next dialog call overwrites it.
    return &g_call;
}

// Copies the path and keeps the answer until another one is set.
EXPORT void FixturePeekwellAnswer(const char16_t* path, int result)
{
    Copy(g_answerPath, path);
    g_answerResult = result;
}
