/*
 * Creates the settings keys with their defaults and switches the interface language on and off.
 * InitRegistryDefaults comes before LoadLanguage, which reads the value it may have written. The
 * language counts as Japanese only while its library is open, so the code page and the choice of
 * texts stay in step.
 */
#include "application/HemlarkApp.h"

#include "desktop/LanguageLibrary.h"
#include "desktop/LanguageTable.h"
#include "desktop/Settings.h"
#include "desktop/Strings.h"
#include "libraries/LibraryFolder.h"
#include "resources/TavelnorStrings.h"
#include "settings/SettingsKeys.h"
#include "system/CodePage.h"

namespace {

constexpr char16_t EDITION_R5XAU[] = u"R5XAU";
constexpr char16_t EDITION_R5XF[] = u"R5XF";
constexpr unsigned CODE_PAGE_JAPANESE = 932;
constexpr unsigned CODE_PAGE_WESTERN = 1252;

std::u16string EditionKey(std::u16string_view edition)
{
    return std::u16string(SETTINGS_KEY) + u"\\" + std::u16string(edition);
}

} // namespace

// Defaults go only into a key that was just created, so a language or machine chosen earlier
// survives. In an existing key a missing value stays missing, and the readers supply the default.
bool CHemlarkApp::InitRegistryDefaults()
{
    const auto created = m_settings.createKey(TAVELNOR_KEY);
    if (created == platform::Settings::Created::Failed)
        return false;
    if (created == platform::Settings::Created::New) {
        m_settings.setNumber(TAVELNOR_KEY, VALUE_LANGUAGE, LANGUAGE_ENGLISH);
        m_settings.setNumber(TAVELNOR_KEY, VALUE_MACHINE_TYPE, MACHINE_TYPE_R5XAU);
    }
    return true;
}

void CHemlarkApp::CreateSettingsKey()
{
    m_settings.createKey(SETTINGS_KEY);
}

// Writing back what was read keeps stored values and fills in missing ones, with 0 for the design
// version and 1 for the message flag. The first key that cannot be created ends the loop, so a
// later edition is not reached.
bool CHemlarkApp::InitEditionSettings()
{
    for (const char16_t* edition : {EDITION_R5XAU, EDITION_R5XF}) {
        const auto key = EditionKey(edition);
        if (m_settings.createKey(key) == platform::Settings::Created::Failed)
            return false;
        m_settings.setNumber(key, VALUE_DESIGN_VERSION, m_settings.number(key, VALUE_DESIGN_VERSION).value_or(0));
        m_settings.setNumber(key, VALUE_NOT_DOWNLOAD_MSG, m_settings.number(key, VALUE_NOT_DOWNLOAD_MSG).value_or(1));
    }
    return true;
}

std::u16string CHemlarkApp::GetEditionSettingsKey() const
{
    return EditionKey(m_machineType == MACHINE_TYPE_R5XF ? EDITION_R5XF : EDITION_R5XAU);
}

bool CHemlarkApp::WriteRegistryDword(std::u16string_view subkey, std::u16string_view name, DWORD value)
{
    return m_settings.setNumber(subkey, name, value);
}

void CHemlarkApp::LoadLanguage()
{
    m_language = WORD(m_settings.number(TAVELNOR_KEY, VALUE_LANGUAGE).value_or(LANGUAGE_ENGLISH));
    if (m_language == LANGUAGE_JAPANESE) {
        m_languageLibrary = platform::LanguageLibrary::open(GetLibraryFolder() / platform::JAPANESE_LANGUAGE_LIBRARY);
        if (m_languageLibrary)
            TavelnorStrings().setTranslations(m_languageLibrary->translations());
    }
    // Decided after the library is opened, because IsJapaneseInterface looks at it. With
    // "Language" at 1041 but no library, m_language stays 1041 and the code page becomes 1252.
    platform::setAnsiCodePage(IsJapaneseInterface() ? CODE_PAGE_JAPANESE : CODE_PAGE_WESTERN);
}

void CHemlarkApp::FreeLanguage()
{
    if (!m_languageLibrary)
        return;
    // The table uses translations that belong to the library, so it lets go of them before the
    // library is closed.
    TavelnorStrings().setTranslations(nullptr);
    m_languageLibrary.reset();
}

bool CHemlarkApp::IsJapaneseInterface() const
{
    return m_language == LANGUAGE_JAPANESE && m_languageLibrary;
}
