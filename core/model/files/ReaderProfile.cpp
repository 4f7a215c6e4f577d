/*
 * Defines the two reader profiles and the custom-thread rules that depend on their fields.
 */
#include "model/files/ReaderProfile.h"

#include "model/color/ThreadMakerTable.h"

namespace {

// Maker 10 numbers its "SB" thread 9999; older files store it as 0.
constexpr int MAKER_SB = 10;
constexpr int SB_NUMBER = 9999;

} // namespace

const tagReaderProfile g_EditorReaderProfile = {
    .readsOml = false,
    .pictureParameterMarks = 1u << 3,
    .keepsMakerTenZero = false,
    .setsDstFrameCode = false,
    .threadMakerRows = THREAD_MAKER_COUNT,
};

// The mask is 8 + 32 = 40, so marks 3 and 5 carry picture parameters here, while the editor's mask
// of 8 admits mark 3 alone.
const tagReaderProfile g_PreviewReaderProfile = {
    .readsOml = true,
    .pictureParameterMarks = 1u << 3 | 1u << 5,
    .keepsMakerTenZero = true,
    .setsDstFrameCode = true,
    .threadMakerRows = THREAD_MAKER_COUNT - 1,
};

const char16_t* tagReaderProfile::MakerName(int makerId) const
{
    return ThreadMakerDisplayName(makerId, threadMakerRows);
}

tagColorData tagReaderProfile::ReadThread(const tagColorData& stored) const
{
    // Changes a copy, so the record passed in stays as stored. Maker 10 with number 0 becomes 9999
    // under the editor's profile; a 0 of another maker is kept.
    tagColorData thread = stored;
    if (!keepsMakerTenZero && thread.makerId == MAKER_SB && thread.number == 0)
        thread.number = SB_NUMBER;
    return thread;
}
