#pragma once
// A temporary folder of svd designs for the list benchmarks, removed when the binary ends.

#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/StitchWord.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace bench_designs {

// Writes `designs` copies of one zigzag of `stitches` stitches, 20 mm wide, rising `rise` units
// per stitch and turning every 100 stitches, as "design<i>.svd"; empty when no folder could be
// made.
inline std::filesystem::path WriteZigzagFolder(const char* name, int designs, int stitches, int rise)
{
    static std::vector<std::filesystem::path> made;
    std::string pattern = std::string("/tmp/bench-") + name + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    if (made.empty()) {
        std::atexit([] {
            for (const std::filesystem::path& folder : made) {
                std::error_code ignored;
                std::filesystem::remove_all(folder, ignored);
            }
        });
    }
    const std::filesystem::path& folder = made.emplace_back(pattern);
    CEmbData design;
    design.AllocLayers(1);
    design.Layers()[0].m_paletteIndex = 12;
    design.AllocStitches(stitches + 1);
    auto words = design.Words();
    for (int i = 0; i < stitches; ++i)
        words[std::size_t(i)] = MakeMove(i % 2 ? -100 : 100, (i / 100) % 2 ? -rise : rise);
    words[std::size_t(stitches)] = STITCH_WORD_END;
    if (!design.Validate())
        return {};
    CEmbFile file(EMB_FILE_SVD);
    for (int i = 0; i < designs; ++i)
        file.WriteFile(folder / ("design" + std::to_string(i) + ".svd"), design);
    return folder;
}

} // namespace bench_designs
