/*
 * Replaces a file's contents byte for byte; the overload for bytes views them as characters and
 * hands them on.
 */
#include "FileOutput.h"

#include <fstream>
#include <stdexcept>

namespace fontgen {

void WriteFile(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    // Closing flushes the buffer, so a late write error shows in the check below, as does a failed
    // open.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace fontgen
