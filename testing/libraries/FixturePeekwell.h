#pragma once
// What the fixture preview dialog library records of each call, and its two test exports.

#include "system/types.h"

constexpr int FIXTURE_PEEKWELL_TEXT_CAPACITY = 1024;

// Texts are cut at the capacity.
struct FixturePeekwellCall {
    int calls;
    BOOL open;
    BOOL metric;
    int previewMode;
    DWORD flags;
    HWND parent;
    char16_t path[FIXTURE_PEEKWELL_TEXT_CAPACITY];
    char16_t title[FIXTURE_PEEKWELL_TEXT_CAPACITY];
    char16_t defaultExtension[FIXTURE_PEEKWELL_TEXT_CAPACITY];
    char16_t fileName[FIXTURE_PEEKWELL_TEXT_CAPACITY];
    char16_t filter[FIXTURE_PEEKWELL_TEXT_CAPACITY];
};

extern "C" {
using FixturePeekwellLastCallFunction = const FixturePeekwellCall* (*)();
// The next calls write path into the caller's buffer when result is 1, and return result.
using FixturePeekwellAnswerFunction = void (*)(const char16_t* path, int result);
}
