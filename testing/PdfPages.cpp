#include "testing/PdfPages.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace testing_support {

int pdfPageCount(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // "/Type /Page", and not "/Type /Pages" of the page tree.
    constexpr std::string_view TYPE = "/Type";
    constexpr std::string_view PAGE = "/Page";
    int pages = 0;
    for (std::size_t at = pdf.find(TYPE); at != std::string::npos; at = pdf.find(TYPE, at + 1)) {
        std::size_t p = at + TYPE.size();
        while (p < pdf.size() && (pdf[p] == ' ' || pdf[p] == '\n' || pdf[p] == '\r'))
            ++p;
        const std::size_t after = p + PAGE.size();
        if (pdf.compare(p, PAGE.size(), PAGE) == 0 && after < pdf.size() && pdf[after] != 's')
            ++pages;
    }
    return pages;
}

} // namespace testing_support
