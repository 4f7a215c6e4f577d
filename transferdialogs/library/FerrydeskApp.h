#pragma once
// The library's application object: its texts and pictures, and the Japanese resource library
// (shared with the editor) that may replace its texts. One instance lives while the library is
// loaded.

#include "desktop/ResourceScope.h"
#include "system/types.h"

#include <memory>

namespace platform {
class LanguageLibrary;
class Strings;
} // namespace platform

constexpr LANGID LANGUAGE_ENGLISH = 1033;
constexpr LANGID LANGUAGE_JAPANESE = 1041;

class CFerrydeskApp {
public:
    static CFerrydeskApp& Instance();

    CFerrydeskApp();
    ~CFerrydeskApp();
    CFerrydeskApp(const CFerrydeskApp&) = delete;
    CFerrydeskApp& operator=(const CFerrydeskApp&) = delete;

    platform::Strings& Strings() const;
    const platform::PictureSource& Pictures() const { return m_pictures; }

    // A loaded language library is freed first (the built-in texts come back); then 1033 keeps
    // the built-in texts (true), 1041 loads the Japanese library from the program's folder
    // (false when it cannot be loaded), and any other language is false.
    bool SetResourceLanguage(LANGID language);
    bool HasLanguageLibrary() const { return m_language != nullptr; }
    // At unload: the built-in texts come back and the language library is freed.
    void ExitInstance();

private:
    std::unique_ptr<platform::LanguageLibrary> m_language;
    platform::PictureSource m_pictures;
};
