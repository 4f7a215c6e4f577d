#include "testing/PdfPages.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace testing_support {

namespace {

// The objects whose key has this name: the key, blanks, the name and then no further letter.
int CountObjects(const std::filesystem::path& file, std::string_view key, std::string_view name)
{
    std::ifstream in(file, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int count = 0;
    for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1)) {
        std::size_t p = at + key.size();
        while (p < pdf.size() && (pdf[p] == ' ' || pdf[p] == '\n' || pdf[p] == '\r'))
            ++p;
        const std::size_t after = p + name.size();
        if (pdf.compare(p, name.size(), name) == 0 && after < pdf.size() && !std::isalpha((unsigned char)pdf[after]))
            ++count;
    }
    return count;
}

} // namespace

// "/Type /Page", and not "/Type /Pages" of the page tree.
int pdfPageCount(const std::filesystem::path& file) { return CountObjects(file, "/Type", "/Page"); }

int pdfImageCount(const std::filesystem::path& file) { return CountObjects(file, "/Subtype", "/Image"); }

} // namespace testing_support
