#pragma once
// The thread makers by which custom threads name their brand.

#include <cstdint>

constexpr int THREAD_MAKER_COUNT = 37;

struct tagThreadMaker {
    std::int32_t index; // equal to the row number
    const char16_t* keyName; // the brand's key in thread charts
    const char16_t* displayName; // shown to the user
};

extern const tagThreadMaker g_ThreadMakerTable[37];

// The display name of maker rows 1 .. rows - 1 (row 0 names no maker); empty for any other id.
const char16_t* ThreadMakerDisplayName(int maker, int rows = THREAD_MAKER_COUNT);
