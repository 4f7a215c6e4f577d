/*
 * Loads an ELF file whole and walks its section headers to the dynamic symbol table, collecting
 * the names of the symbols it defines. The structures are laid straight over the bytes, so the
 * file must be 64-bit and in the host's byte order. One that cannot be opened gives an empty set.
 */
#include "testing/DynamicSymbols.h"

#include <elf.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace testing_support {

std::set<std::string> DefinedDynamicSymbols(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::set<std::string> names;
    if (file.size() < sizeof(Elf64_Ehdr))
        return names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        // sh_link of a symbol table is the index of the section holding its names.
        const char* strings = file.data() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(file.data() + sections[i].sh_offset);
        const std::size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
        // Entry 0 is the reserved null symbol.
        for (std::size_t s = 1; s < count; ++s) {
            const int binding = ELF64_ST_BIND(symbols[s].st_info);
            // Undefined entries are imports from other libraries.
            if (symbols[s].st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK))
                names.insert(strings + symbols[s].st_name);
        }
    }
    return names;
}

} // namespace testing_support
