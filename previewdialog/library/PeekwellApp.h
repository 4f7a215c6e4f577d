#pragma once
// The library's application object: its texts and the language library that may replace
// them. One instance lives while the library is loaded.

#include "system/types.h"

#include <memory>

namespace platform {
class LanguageLibrary;
class Strings;
} // namespace platform

constexpr WORD LANGUAGE_ENGLISH = 1033;
constexpr WORD LANGUAGE_JAPANESE = 1041;
// The Japanese texts, beside the program.
constexpr char PEEKWELL_JAPANESE_LIBRARY[] = "libPeekwell_Lang_JPN.so";

class CPeekwellApp {
public:
    static CPeekwellApp& Instance();

    CPeekwellApp();
    // Frees a loaded language library after putting the built-in texts back.
    ~CPeekwellApp();
    CPeekwellApp(const CPeekwellApp&) = delete;
    CPeekwellApp& operator=(const CPeekwellApp&) = delete;

    platform::Strings& Strings() const;
    // Drops a loaded language library first; then 1033 keeps the built-in texts (true), 1041
    // loads the Japanese library from the program's folder (false, built-in texts, when it
    // cannot be loaded), and any other language is false.
    bool ChangeLanguage(WORD language);
    bool HasLanguageLibrary() const { return m_language != nullptr; }

private:
    void FreeLanguage();

    std::unique_ptr<platform::LanguageLibrary> m_language;
};
