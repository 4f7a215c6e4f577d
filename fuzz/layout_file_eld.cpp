// Feeds arbitrary bytes to the layout-file reader; what reads is drawn as the preview draws it.

#include "bitmap/Dib.h"
#include "drawing/PreviewDrawing.h"
#include "layout/LayoutFile.h"
#include "model/stitch/EmbData.h"
#include "testing/RecordingSurface.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CLayoutFile layout;
    layout.SetType(LAYOUT_FILE_ELD);
    if (!layout.Read(std::span<const std::uint8_t>(data, size))) {
        // A refused layout must name its reason with a code between the header and allocation
        // errors.
        if (layout.GetLastError() < CLayoutFile::LAYOUT_ERR_HEADER || layout.GetLastError() > CLayoutFile::LAYOUT_ERR_ALLOC)
            __builtin_trap();
        return 0;
    }
    if (layout.GetDesignCount() < 1 || layout.GetSheetWidth() < 1 || layout.GetSheetHeight() < 1)
        __builtin_trap();
    testing_support::CountingSurface dc(64, 64);
    CDib sheet;
    // The sheet block may turn out not to be a readable bitmap even though the layout was
    // accepted; it is then left undrawn and the designs still follow.
    if (sheet.Read(layout.GetBlock()))
        sheet.Draw(dc, 0, 0, 64, 64);
    // A slot in the design list can be empty, so each is tested before it is dereferenced.
    for (const auto& design : layout.GetDesigns()) {
        if (design)
            DrawPreviewDesign(*design, dc);
    }
    return 0;
}
