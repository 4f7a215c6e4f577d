#pragma once
// What a language library exports: one function that hands out its table of texts by string
// id, each text UTF-16 with its length in code units. One library serves every deliverable
// whose ids it holds; the ids of the deliverables never collide.

#include <cstdint>

extern "C" {

struct LanguageString {
    std::uint32_t id;
    std::uint32_t length; // code units, without a terminating zero
    const char16_t* text;
};

// The table and, in count, its number of entries.
using LanguageTableFunction = const LanguageString* (*)(std::uint32_t* count);
}

namespace platform {

constexpr char LANGUAGE_TABLE_EXPORT[] = "LanguageStringTable";
// The Japanese interface's library, beside the program.
constexpr char JAPANESE_LANGUAGE_LIBRARY[] = "libR5X_Lang_JPN.so";

} // namespace platform
