// Feeds arbitrary bytes to the document's load, as each design file type: the first byte picks
// the type, the rest is the file. A load either fails with a load error and leaves the document
// empty, or gives one to fifty nodes.

#include "application/HemlarkApp.h"
#include "desktop/Settings.h"
#include "document/HemlarkDoc.h"
#include "model/stitch/EmbNode.h"

#include "testing/TestFolders.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static platform::Settings settings(testing_support::freshFolder("DocumentFuzz") / "settings.txt");
    static CHemlarkApp app(settings);
    app.LoadMachineSettings();
    CHemlarkDoc document(app);
    const int type = data[0] % 6;
    const bool loaded = document.ReadDesignBuffer(std::span<const std::uint8_t>(data + 1, size - 1), type);
    if (!loaded) {
        if (document.GetLastError() >= 0 || document.GetNodeList().GetCount() != 0)
            __builtin_trap();
        return 0;
    }
    if (document.GetNodeList().GetCount() < 1 || document.GetNodeList().GetCount() > DOC_PATTERN_LIMIT)
        __builtin_trap();
    return 0;
}
