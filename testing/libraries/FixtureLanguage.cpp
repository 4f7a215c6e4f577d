// A language library for tests: a few texts of Tavelnor and Ferrydesk, 10403 left out so that
// it keeps its English text. Built damaged, its table states more entries than it may hold.

#include "desktop/LanguageTable.h"

namespace {

const LanguageString TABLE[] = {
    {10521, 14, u"ファイルを開けませんでした。"},
    {10500, 2, u"確認"},
    {13524, 7, u"予約済みの名前"},
    {16000, 3, u"テスト"},
};

} // namespace

extern "C" __attribute__((visibility("default"))) const LanguageString* LanguageStringTable(std::uint32_t* count)
{
#ifdef FIXTURE_DAMAGED
    *count = 0x7FFFFFFF;
#else
    *count = sizeof TABLE / sizeof TABLE[0];
#endif
    return TABLE;
}
