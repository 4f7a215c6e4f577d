#pragma once
// The per-user settings store that stands in for the registry: nested keys named by
// backslash paths, values that keep their type (a 32-bit number, text or bytes), key and value
// names matched without regard to ASCII case. The store lives in one file that is written whole
// and atomically on every change; at start it is read as untrusted text, and a damaged or
// oversized file counts as an empty store.

#include "system/types.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class Settings {
public:
    enum class Created { New, Existing, Failed };

    // Reads the store kept in file; nothing is written until a change.
    explicit Settings(std::filesystem::path file);

    // Creates the key and its parents; says whether it is new. Failed when the store cannot be
    // written (the key is then not created).
    Created createKey(std::u16string_view key);
    bool hasKey(std::u16string_view key) const;

    // A value of the asked type; none when the key or value is missing or has another type.
    std::optional<DWORD> number(std::u16string_view key, std::u16string_view name) const;
    std::optional<std::u16string> text(std::u16string_view key, std::u16string_view name) const;
    std::optional<std::vector<std::uint8_t>> bytes(std::u16string_view key, std::u16string_view name) const;

    // Writes into an existing key (none is created). False when the key is missing or the store
    // cannot be written; the store then holds what it held before.
    bool setNumber(std::u16string_view key, std::u16string_view name, DWORD value);
    bool setText(std::u16string_view key, std::u16string_view name, std::u16string_view value);
    bool setBytes(std::u16string_view key, std::u16string_view name, std::vector<std::uint8_t> value);
    // False when the key is missing or the store cannot be written; a missing value is no error.
    bool removeValue(std::u16string_view key, std::u16string_view name);

    // Files larger than this are not read.
    static constexpr std::uint64_t FILE_SIZE_LIMIT = 1u << 20;

    using Value = std::variant<DWORD, std::u16string, std::vector<std::uint8_t>>;
    struct NamedValue {
        std::string name; // UTF-8, as first written
        Value value;
    };
    struct Key {
        std::string path; // UTF-8, as first created
        std::map<std::string, NamedValue> values; // by folded name
    };

private:
    const Value* find(std::u16string_view key, std::u16string_view name) const;
    bool setValue(std::u16string_view key, std::u16string_view name, Value value);
    bool save() const;

    std::filesystem::path m_file;
    std::map<std::string, Key> m_keys; // by folded path
};

// The process's store, in the settings folder of the process paths; made on first use.
Settings& processSettings();

} // namespace platform
