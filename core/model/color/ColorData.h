#pragma once
// A thread colour record: the 40 bytes of the design files, the lettering record and the
// custom-colour file.

#include "system/types.h"

#include <cstdint>
#include <string>

constexpr int COLOR_NAME_SIZE = 32;

struct tagColorData {
    BYTE red = 0;
    BYTE green = 0;
    BYTE blue = 0;
    BYTE makerId = 0; // row of g_ThreadMakerTable; 0 = the maker's own threads
    std::int32_t number = 0; // -1 for "Any"
    char name[COLOR_NAME_SIZE] = {}; // 8-bit text in the ANSI code page, NUL-terminated

    friend bool operator==(const tagColorData&, const tagColorData&) = default;
};

static_assert(sizeof(tagColorData) == 40);

// The name widened with the ANSI code page. A name from a file may lack its NUL: at most the
// record's 32 bytes are read.
std::u16string ThreadNameOf(const tagColorData& thread);
