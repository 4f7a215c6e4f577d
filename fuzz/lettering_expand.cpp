// Arbitrary glyph bytes and parameters into the lettering engine. Whatever it is given, it
// must end, stay inside every glyph, and write only well-formed stitch words.
//
// Input: 15 bytes of parameters, then glyph records, each a 16-bit little-endian length and
// that many bytes (cut at the end of the input).

#include "model/lettering/Expand.h"
#include "model/stitch/StitchWord.h"
#include "model/stitch/WordCursor.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr std::size_t PARAMETER_BYTES = 15;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// The words of a successful expansion: commands the data knows, moves inside -127..127, a
// zero word after every separator, the end command last.
void CheckWords(std::span<const WORD> words)
{
    Check(!words.empty() && words.back() == STITCH_WORD_END);
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const WORD word = words[i];
        if (!IsCommand(word)) {
            Check(MoveY(word) != -128);
            continue;
        }
        const int code = CommandCode(word);
        Check(code == STITCH_CMD_COLOR || code == STITCH_CMD_JUMP || code == STITCH_CMD_SEPARATOR);
        Check(i + 2 < words.size());
        const WORD move = words[++i];
        Check(!IsCommand(move) && MoveY(move) != -128);
        if (code == STITCH_CMD_SEPARATOR)
            Check(move == 0);
    }
}

// No jump run carries the long-stitch mark. The data reads the mark only on the first move of
// a run, as validation, flattening and drawing read runs, so a long jump split into a run may
// hold a 119 further on.
void CheckRuns(std::span<const WORD> words)
{
    CWordCursor cursor(words);
    while (!cursor.AtEnd()) {
        const WORD word = cursor.Take();
        if (!IsCommand(word))
            continue;
        const int code = CommandCode(word);
        const WordRole role = StitchRunPolicy::AtTop(code);
        if (role == WordRole::End)
            return;
        if (role != WordRole::OpenRun)
            continue;
        const tagWordRun run = cursor.ReadRun<StitchRunPolicy>();
        Check(!IsJumpCode(code) || run.moves == 0 || !IsLongStitchMark(run.firstMove));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < PARAMETER_BYTES)
        return 0;
    const auto i8 = [&](std::size_t at) { return int(std::int8_t(data[at])); };

    auto param = std::make_unique<tagExpandParam>();
    param->layoutCode = std::int16_t(data[0] % 50);
    param->hasSecondLine = data[1] & 1;
    param->startAngle = data[1] & 2 ? std::numbers::pi : 0;
    param->lineGap = i8(2) * 2;
    param->arcRadius = data[3] | data[4] << 8;
    param->spacing = i8(5);
    param->xScale = data[6] / 32.0;
    param->yScale = data[7] / 32.0;
    param->directionX = data[1] & 4 ? i8(8) : 1;
    param->directionY = data[1] & 4 ? i8(9) : 0;
    param->satinSpacing = data[10] / 8.0;
    for (double& gap : param->extraGaps)
        gap = i8(11);
    for (auto& line : param->sizes) {
        for (double& percent : line)
            percent = 25 + data[12];
    }
    param->glyphCount[0] = data[13] % (EXPAND_MAX_GLYPHS + 1);
    param->glyphCount[1] = data[14] % (EXPAND_MAX_GLYPHS + 1);

    // Every record in a buffer of its own size, so that a read past it is caught.
    std::vector<std::unique_ptr<std::uint8_t[]>> buffers;
    std::vector<std::span<const std::uint8_t>> records;
    for (std::size_t at = PARAMETER_BYTES; at + 2 <= size;) {
        std::size_t length = data[at] | data[at + 1] << 8;
        at += 2;
        length = std::min(length, size - at);
        buffers.push_back(std::make_unique<std::uint8_t[]>(length ? length : 1));
        std::copy(data + at, data + at + length, buffers.back().get());
        records.emplace_back(buffers.back().get(), length);
        at += length;
    }
    for (int line = 0; line < EXPAND_LINES; ++line) {
        for (int i = 0; i < param->glyphCount[line]; ++i) {
            if (!records.empty())
                param->glyphs[line][i] = records[(i + line) % records.size()];
        }
    }

    CExpand engine;
    const int result = engine.Expand(param.get());
    Check(result == EXPAND_OK || result == EXPAND_NO_MEMORY || result == EXPAND_NO_GLYPHS
        || result == EXPAND_ARC_TOO_TIGHT || result == EXPAND_ARC_TOO_LONG || result == EXPAND_OVERFLOW
        || result == EXPAND_BAD_GLYPH || result == EXPAND_BAD_PARAM);
    if (result == EXPAND_OK) {
        CheckWords(engine.GetWords());
        CheckRuns(engine.GetWords());
    }
    return 0;
}
