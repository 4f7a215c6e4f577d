/*
 * Turns the worker's messages into a bar position and decides when the dialog may end.
 */
#include "transfer/TransferProgress.h"

#include "model/machine/MachineLink.h"

#include <algorithm>
#include <climits>

namespace {

// The partial failures of a batch: the bar finishes before the dialog ends.
bool FillsTheBar(int code)
{
    switch (code) {
    case COMM_OK:
    case MACHINE_SAVE_FAILED:
    case MACHINE_OPEN_FAILED:
    case MACHINE_DELETE_FAILED:
    case MACHINE_RENAME_FAILED:
    case MACHINE_FOLDER_FAILED:
        return true;
    default:
        return false;
    }
}

int StepsOf(long long items)
{
    // Multiplied in long long, so a huge item count is clamped to INT_MAX and does not overflow; a
    // negative one gives 0.
    return int(std::clamp<long long>(items * CTransferProgress::STEPS_PER_ITEM, 0, INT_MAX));
}

} // namespace

void CTransferProgress::OnStart(int steps, bool timerCreated)
{
    m_high = StepsOf(steps);
    m_timer = timerCreated;
    m_target = m_timer ? m_low + STEPS_PER_ITEM : m_low;
}

void CTransferProgress::OnProgress(int index)
{
    const int p = m_low + StepsOf(static_cast<long long>(index) + 1);
    if (!m_timer) {
        m_position = p;
        return;
    }
    // With 3 items the bar ends at 60: index 0 gives p 20 and target 40, index 2 gives p 60 and
    // leaves the target alone.
    if (p < m_high)
        m_target = p + STEPS_PER_ITEM;
}

std::optional<int> CTransferProgress::OnFinished(int code)
{
    m_finished = true;
    m_result = code;
    if (m_timer && FillsTheBar(code)) {
        m_target = m_high;
        return std::nullopt;
    }
    if (!m_timer && code == COMM_OK)
        m_position = m_high;
    return EndResult();
}

std::optional<int> CTransferProgress::OnTick()
{
    if (m_finished && m_position >= m_high)
        return EndResult();
    // After the result the target no longer holds the position back; it climbs by one a tick to
    // m_high.
    if (m_finished || m_position < m_target)
        ++m_position;
    return std::nullopt;
}

int CTransferProgress::EndResult() const { return m_result == COMM_OK ? 1 : 2; }
