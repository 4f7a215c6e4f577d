// libcordhatch.so as its callers load it: twenty names and nothing else.

#include "testing/ChildProcess.h"
#include "MachineLinkFixture.h"

#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <iterator>
#include <set>

namespace {

const std::set<std::string> EXPORTS = {
    "CreateFolder", "DeleteFolder", "DownloadData", "DownloadFile", "EraseFile",
    "GetConnectedDevice", "GetMachineType", "GetRemoteStatus", "GetSewStartPosition", "GetSewingStatus",
    "GetStatus", "GlobalHeapFree", "RegisterMachineDeviceNotification", "RenameFile", "RenameFolder",
    "SelectFile", "SetStatus", "UploadData", "UploadFile", "UploadList",
};

std::string LibraryPath()
{
    return ChildProcess::binaryFolder() + "/" + CORDHATCH_LIBRARY;
}

// The symbols the library defines in its dynamic symbol table.
std::set<std::string> DefinedDynamicSymbols(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::set<std::string> names;
    if (file.size() < sizeof(Elf64_Ehdr))
        return names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        const char* strings = file.data() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(file.data() + sections[i].sh_offset);
        const std::size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
        for (std::size_t s = 1; s < count; ++s) {
            const int binding = ELF64_ST_BIND(symbols[s].st_info);
            if (symbols[s].st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK))
                names.insert(strings + symbols[s].st_name);
        }
    }
    return names;
}

} // namespace

TEST(CordhatchLibrary, ExportsOnlyItsTwentyEntryPoints)
{
    EXPECT_EQ(DefinedDynamicSymbols(LibraryPath()), EXPORTS);
}

using CordhatchLoaded = MachineLinkTest;

TEST_F(CordhatchLoaded, RunsCommandsWhenLoadedByPath)
{
    void* library = ::dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    for (const std::string& name : EXPORTS)
        EXPECT_NE(::dlsym(library, name.c_str()), nullptr) << name;
    EXPECT_EQ(::dlsym(library, "g_MachineMutex"), nullptr);

    const auto getStatus = reinterpret_cast<PFN_GetStatus>(::dlsym(library, "GetStatus"));
    const auto registerNotification =
        reinterpret_cast<PFN_RegisterMachineDeviceNotification>(::dlsym(library, "RegisterMachineDeviceNotification"));
    machine().setState(4, 0);
    BYTE value = 0;
    EXPECT_EQ(getStatus(m_device, MACHINE_QUERY_STATE_TYPE, &value), COMM_OK);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(registerNotification(0), 0u);
    ::dlclose(library);
}
