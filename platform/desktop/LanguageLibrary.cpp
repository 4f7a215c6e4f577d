/*
 * Opens a library, fetches its table through the exported function and copies the entries into a
 * map by id. A failed check returns null, and the library opened so far goes with its unique_ptr.
 */
#include "desktop/LanguageLibrary.h"

#include "desktop/LanguageTable.h"
#include "system/DynamicLibrary.h"

namespace platform {

LanguageLibrary::LanguageLibrary(std::unique_ptr<DynamicLibrary> library, std::shared_ptr<const Translations> translations)
    : m_library(std::move(library))
    , m_translations(std::move(translations))
{
}

// Defined here because the header only declares DynamicLibrary, and unique_ptr needs the complete
// type to delete it.
LanguageLibrary::~LanguageLibrary() = default;

std::unique_ptr<LanguageLibrary> LanguageLibrary::open(const std::filesystem::path& path)
{
    auto library = DynamicLibrary::open(path);
    if (!library)
        return nullptr;
    const auto table = reinterpret_cast<LanguageTableFunction>(library->symbol(LANGUAGE_TABLE_EXPORT));
    if (!table)
        return nullptr;
    std::uint32_t count = 0;
    const LanguageString* entries = table(&count);
    if (!entries || count > MAX_ENTRIES)
        return nullptr;
    auto translations = std::make_shared<Translations>();
    for (std::uint32_t i = 0; i < count; ++i) {
        const LanguageString& entry = entries[i];
        // A null text passes only with length 0 and becomes an empty string. A repeated id keeps
        // its last text.
        if (entry.length > MAX_LENGTH || (!entry.text && entry.length != 0))
            return nullptr;
        (*translations)[entry.id] = entry.text ? std::u16string(entry.text, entry.length) : std::u16string();
    }
    return std::unique_ptr<LanguageLibrary>(new LanguageLibrary(std::move(library), std::move(translations)));
}

} // namespace platform
