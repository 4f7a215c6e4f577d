// The separators that the lettering engine writes between glyphs: dropped for the stitch data,
// or turned into colour changes for the previews.

#include "model/lettering/EmbCompData.h"

#include "model/stitch/WordCursor.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// The words without the separators and the word after each; every other command keeps the
// word after it. The end command and whatever follows it are kept as they are.
template <class Put>
void WalkWithoutSeparators(std::span<const WORD> words, Put put)
{
    CWordCursor cursor(words);
    while (!cursor.AtEnd()) {
        const WORD word = cursor.Take();
        if (!IsCommand(word)) {
            put(word);
            continue;
        }
        if (CommandCode(word) == STITCH_CMD_END) {
            put(word);
            while (!cursor.AtEnd())
                put(cursor.Take());
            return;
        }
        const bool separator = CommandCode(word) == STITCH_CMD_SEPARATOR;
        if (!separator)
            put(word);
        if (cursor.AtEnd())
            return;
        const WORD after = cursor.Take();
        if (!separator)
            put(after);
    }
}

} // namespace

void CEmbCompData::RemoveSeparators()
{
    std::size_t count = 0;
    WalkWithoutSeparators(Words(), [&count](WORD) { ++count; });
    if (count == Words().size())
        return; // nothing to drop: the stitches stay untouched

    std::vector<WORD> kept;
    try {
        kept.reserve(count);
    } catch (const std::bad_alloc&) {
        return;
    }
    WalkWithoutSeparators(Words(), [&kept](WORD word) { kept.push_back(word); });
    // New words reset the status; data that was usable is usable again without its
    // separators, which validation skips.
    const bool wasUsable = IsUsable();
    if (!AllocStitches(int(kept.size())))
        return;
    std::copy(kept.begin(), kept.end(), Words().begin());
    if (wasUsable)
        Validate();
}

void CEmbCompData::SeparatorsToColorChanges()
{
    const std::span<WORD> words = Words();
    std::size_t separators = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!IsCommand(words[i]))
            continue;
        const int code = CommandCode(words[i]);
        if (code == STITCH_CMD_END)
            break;
        if (code == STITCH_CMD_SEPARATOR) {
            words[i] = MakeCommand(STITCH_CMD_COLOR);
            ++separators;
        }
        ++i; // the word after a command
    }
    if (separators == 0 || Layers().empty())
        return;
    // Every block a copy of block 0, first word and start included, until validated again.
    const CLayerInfo first = Layers()[0];
    if (!AllocLayers(int(separators + 1)))
        return;
    for (CLayerInfo& block : Layers())
        block = first;
}
