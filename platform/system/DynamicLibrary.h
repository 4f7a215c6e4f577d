#pragma once
// A shared library loaded by absolute path only: a bare name would search folders that other
// code may change.

#include <filesystem>
#include <memory>

namespace platform {

class DynamicLibrary {
public:
    // Null for a relative path or a library that cannot be loaded; every symbol is bound now and
    // none is made visible to later loads.
    static std::unique_ptr<DynamicLibrary> open(const std::filesystem::path& path);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // The address of an exported name, or null.
    void* symbol(const char* name) const;

private:
    explicit DynamicLibrary(void* module) : m_module(module) {}

    void* m_module;
};

} // namespace platform
