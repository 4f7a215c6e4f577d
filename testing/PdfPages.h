#pragma once
// Reading back what a print wrote.

#include <filesystem>

namespace testing_support {

// The number of pages in a PDF file (its page objects); 0 when it cannot be read.
int pdfPageCount(const std::filesystem::path& file);
// The number of images placed in it.
int pdfImageCount(const std::filesystem::path& file);

} // namespace testing_support
