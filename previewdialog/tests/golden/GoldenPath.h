#pragma once
// The golden images of the preview's tests, kept beside them.

#include "../../../core/desktop/tests/GoldenImage.h"

#include <filesystem>
#include <string>

namespace preview_golden {

inline std::filesystem::path Path(const std::string& name)
{
    return std::filesystem::path(__FILE__).parent_path() / name;
}

} // namespace preview_golden
