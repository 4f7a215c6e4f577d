#include "model/stitch/EmbData.h"

#include "model/stitch/ExtentMeter_p.h"
#include "model/stitch/ValidationKernel_p.h"
#include "model/stitch/WordCursor.h"
#include "system/Rounding.h"

#include <cstdint>

namespace {

// Inside a run both walks read the same words, so a run's total and end are the same for both.
constexpr bool RunsReadAlike()
{
    for (int code = 0; code < 256; ++code) {
        if (StitchRunPolicy::InRun(code) != ExtentsPolicy::InRun(code))
            return false;
    }
    return true;
}
static_assert(RunsReadAlike());

} // namespace

bool CEmbData::Validate()
{
    if (m_layers.empty() || m_words.empty()) {
        m_status = EMB_STATUS_EMPTY;
        return false;
    }
    const status_code success = IsJump(m_words[0]) ? EMB_STATUS_JUMP_START : EMB_STATUS_VALID;
    m_layers[0].m_firstWord = 0;
    m_layers[0].m_startX = 0;
    m_layers[0].m_startY = 0;

    // Empty colour blocks are removed by compacting the array as the scan goes: block j of the
    // remaining ones is taken from index j + removed when its colour change is reached, and the
    // rest are moved down at the end, so that many empty blocks cost one pass.
    const std::size_t blocks = m_layers.size();
    std::size_t removed = 0;
    // The block count as the words see it. It drops with every empty colour block even when
    // the words hold more colour changes than there are blocks, so that the verdict at the end
    // does not depend on how many blocks exist. Blocks are only written below it.
    std::int64_t count = std::int64_t(blocks);
    std::int64_t b = 1;
    std::int64_t x = 0;
    std::int64_t y = 0;
    status_code status = EMB_STATUS_NO_END;
    // The extents are measured on the way while the walk is also the extent walk: it stops being
    // so at a command word that only validation skips (any code but a separator), and at a
    // colour change made a jump, which changes how the runs around it are read.
    CExtentMeter meter(*this, m_angle, m_flipV, m_flipH, m_scale);
    bool measuring = true;
    CWordCursor cursor(m_words);
    while (!cursor.AtEnd()) {
        if (measuring) {
            meter.TakePlain(cursor, x, y);
        } else {
            const validation_kernel::tagPlainSum plain = validation_kernel::SumPlain(cursor.Rest());
            cursor.Skip(plain.count);
            x += plain.dx;
            y += plain.dy;
        }
        if (cursor.AtEnd())
            break;
        const std::size_t at = cursor.Position();
        const WORD word = cursor.Take();
        const int code = CommandCode(word);
        const WordRole role = StitchRunPolicy::AtTop(code);
        if (role == WordRole::Skip) {
            measuring = measuring && ExtentsPolicy::AtTop(code) == WordRole::Skip;
            continue;
        }
        if (role == WordRole::End) {
            if (b != count)
                status = EMB_STATUS_LAYER_MISMATCH;
            else if (at + 1 != m_words.size())
                status = EMB_STATUS_DATA_AFTER_END;
            else
                status = success;
            break;
        }

        const bool colorChange = code == STITCH_CMD_COLOR;
        if (colorChange) {
            const std::size_t opened = std::size_t(b);
            if (removed != 0 && opened < blocks - removed)
                m_layers[opened] = m_layers[opened + removed];
            if (b < count) {
                CLayerInfo& block = m_layers[opened];
                block.m_firstWord = std::int32_t(at);
                block.m_startX = ClampToInt(x);
                block.m_startY = ClampToInt(y);
            }
            ++b;
        }
        const tagWordRun run = cursor.ReadRun<StitchRunPolicy>();
        if (run.moves == 0)
            break;
        if (IsCommand(run.firstMove)) {
            status = EMB_STATUS_BAD_JUMP;
            break;
        }
        x += run.dx;
        y += run.dy;
        if (measuring)
            meter.TakeRun(run, cursor);
        if (colorChange && run.end == RunEnd::Stop) {
            // The block this colour change opened holds no stitch: the change becomes a jump.
            m_words[at] = MakeCommand(STITCH_CMD_JUMP);
            measuring = false;
            if (std::size_t(b - 1) < blocks - removed)
                ++removed;
            --b;
            --count;
        }
    }

    if (removed != 0) {
        for (std::size_t j = std::size_t(b); j < blocks - removed; ++j)
            m_layers[j] = m_layers[j + removed];
        m_layers.resize(blocks - removed);
    }
    m_status = status;
    if (status < EMB_STATUS_JUMP_START)
        return false;
    if (measuring) {
        m_extents = meter.Extents();
        m_extentsDirty = false;
        return true;
    }
    m_extentsDirty = true;
    UpdateExtents();
    return true;
}
