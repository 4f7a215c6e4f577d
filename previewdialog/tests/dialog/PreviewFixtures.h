#pragma once
// Files of each kind the preview knows, written into a test's own folder.

#include <filesystem>

namespace preview_fixtures {

// A folder holding rose.svd (four stitches, 10 x 20 mm, two colours), sheet.eld (a 2 x 1
// picture, red and blue, of two designs), zigzag.stx, plan.clf and mark3.svp (a multiple
// design with its picture parameters).
std::filesystem::path WriteFiles(const char* folderName);

} // namespace preview_fixtures
