// A language library of the preview dialog for tests: two of its texts, the rest left English.

#include "desktop/LanguageTable.h"

namespace {

const LanguageString TABLE[] = {
    {10002, 6, u"ステッチ情報"},
    {20000, 5, u"プレビュー"},
};

} // namespace

extern "C" __attribute__((visibility("default"))) const LanguageString* LanguageStringTable(std::uint32_t* count)
{
    *count = sizeof TABLE / sizeof TABLE[0];
    return TABLE;
}
