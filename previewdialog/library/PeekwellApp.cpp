/*
 * Switches the shared string table between its built-in texts and those of a loaded language
 * library. ChangeLanguage unloads first, so a failed or unknown request leaves the built-in texts.
 */
#include "library/PeekwellApp.h"

#include "desktop/LanguageLibrary.h"
#include "library/PeekwellStrings.h"
#include "system/Paths.h"

CPeekwellApp& CPeekwellApp::Instance()
{
    static CPeekwellApp app;
    return app;
}

CPeekwellApp::CPeekwellApp() = default;

CPeekwellApp::~CPeekwellApp() { FreeLanguage(); }

platform::Strings& CPeekwellApp::Strings() const { return PeekwellStrings(); }

void CPeekwellApp::FreeLanguage()
{
    if (!m_language)
        return;
    // Detach the table while the library is still loaded: the translations come from the object
    // the next line releases.
    Strings().setTranslations(nullptr);
    m_language.reset();
}

bool CPeekwellApp::ChangeLanguage(WORD language)
{
    FreeLanguage();
    if (language == LANGUAGE_ENGLISH)
        return true;
    if (language != LANGUAGE_JAPANESE)
        return false;
    m_language = platform::LanguageLibrary::open(platform::processPaths().program / PEEKWELL_JAPANESE_LIBRARY);
    if (!m_language)
        return false;
    Strings().setTranslations(m_language->translations());
    return true;
}
