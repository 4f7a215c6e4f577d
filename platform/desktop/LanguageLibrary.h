#pragma once
// A language library loaded by absolute path: its table of texts is checked and copied, so
// nothing of it is used once it is closed.

#include "desktop/Strings.h"

#include <filesystem>
#include <memory>

namespace platform {

class DynamicLibrary;

class LanguageLibrary {
public:
    // Null when the library cannot be loaded or has no sound table.
    static std::unique_ptr<LanguageLibrary> open(const std::filesystem::path& path);
    ~LanguageLibrary();

    const std::shared_ptr<const Translations>& translations() const { return m_translations; }

    // Larger tables and texts are refused whole.
    static constexpr std::uint32_t MAX_ENTRIES = 65536;
    static constexpr std::uint32_t MAX_LENGTH = 8192;

private:
    LanguageLibrary(std::unique_ptr<DynamicLibrary> library, std::shared_ptr<const Translations> translations);

    std::unique_ptr<DynamicLibrary> m_library;
    std::shared_ptr<const Translations> m_translations;
};

} // namespace platform
