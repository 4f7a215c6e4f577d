/*
 * Holds the library's single application object and switches its texts between the built-in ones
 * and a loaded translation table. SetResourceLanguage runs ExitInstance first, so each switch
 * starts from the built-in texts even when it then fails, and the destructor runs it again.
 */
#include "library/FerrydeskApp.h"

#include "desktop/LanguageLibrary.h"
#include "desktop/LanguageTable.h"
#include "resource/FerrydeskPictures.h"
#include "resource/FerrydeskStrings.h"
#include "system/Paths.h"

namespace {

QImage LoadPicture(UINT id)
{
    const QImage icon = LoadFerrydeskIcon(id);
    return icon.isNull() ? LoadFerrydeskBitmap(id) : icon;
}

} // namespace

CFerrydeskApp& CFerrydeskApp::Instance()
{
    static CFerrydeskApp app;
    return app;
}

CFerrydeskApp::CFerrydeskApp()
    : m_pictures(LoadPicture)
{
}

CFerrydeskApp::~CFerrydeskApp() { ExitInstance(); }

platform::Strings& CFerrydeskApp::Strings() const { return FerrydeskStrings(); }

void CFerrydeskApp::ExitInstance()
{
    if (!m_language)
        return;
    // The table comes from m_language, so the strings must drop it before reset() frees the
    // library.
    Strings().setTranslations(nullptr);
    m_language.reset();
}

bool CFerrydeskApp::SetResourceLanguage(LANGID language)
{
    ExitInstance();
    if (language == LANGUAGE_ENGLISH)
        return true;
    if (language != LANGUAGE_JAPANESE)
        return false;
    m_language = platform::LanguageLibrary::open(platform::processPaths().program / platform::JAPANESE_LANGUAGE_LIBRARY);
    if (!m_language)
        return false;
    Strings().setTranslations(m_language->translations());
    return true;
}
