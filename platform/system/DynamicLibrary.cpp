/*
 * Owns one dlopen handle: an object exists only for a handle that was obtained, so symbol and the
 * destructor use it unchecked. Addresses from symbol must not outlive the object.
 */
#include "system/DynamicLibrary.h"

#include <dlfcn.h>

namespace platform {

std::unique_ptr<DynamicLibrary> DynamicLibrary::open(const std::filesystem::path& path)
{
    if (!path.is_absolute())
        return nullptr;
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return nullptr;
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(module));
}

DynamicLibrary::~DynamicLibrary()
{
    ::dlclose(m_module);
}

void* DynamicLibrary::symbol(const char* name) const
{
    return ::dlsym(m_module, name);
}

} // namespace platform
