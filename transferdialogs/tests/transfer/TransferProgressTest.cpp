/*
 * Drives the progress model by hand, with no window, timer or worker behind it. Each case starts a
 * bar with an item count and a timer flag, reports finished items by index and hands over a result
 * code. With a timer, ticks move the position toward the target, and the end value can come from a
 * tick; without one, progress sets the position and the result call ends at once. The end value is
 * 1 for success and 2 for a failure.
 */
#include "transfer/TransferProgress.h"

#include "model/machine/MachineLink.h"
#include "model/workers/CommunicationThread.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Ticks until the model ends the dialog; nothing when it has not within the bound.
std::optional<int> TickToEnd(CTransferProgress& bar, int bound = 1000)
{
    for (int i = 0; i < bound; ++i) {
        if (const auto result = bar.OnTick())
            return result;
    }
    return std::nullopt;
}

TEST(TransferProgress, ThreeItemsRunAheadAndFinishTheBar)
{
    CTransferProgress bar;
    // Each item is worth 20 steps, so three items give a range of 60. The target runs one item
    // ahead: 20 at the start, then (index + 2) * 20 after each finished item, held at 60.
    bar.OnStart(3, true);
    EXPECT_EQ(bar.High(), 60);
    EXPECT_EQ(bar.Target(), 20);
    bar.OnProgress(0);
    EXPECT_EQ(bar.Target(), 40);
    bar.OnProgress(1);
    EXPECT_EQ(bar.Target(), 60);
    bar.OnProgress(2);
    EXPECT_EQ(bar.Target(), 60) << "the last step runs into no further item";
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(bar.OnTick(), std::nullopt) << "no end before the result";
    EXPECT_EQ(bar.Position(), 60);
    EXPECT_EQ(bar.OnFinished(COMM_OK), std::nullopt);
    EXPECT_EQ(bar.Target(), 60);
    // The bar is already full, so ticking now yields the end value that OnFinished held back.
    EXPECT_EQ(TickToEnd(bar), 1);
}

TEST(TransferProgress, ResultsEndAtOnceOrAfterTheBarFills)
{
    const struct {
        const char* what;
        bool timer;
        int code;
        std::optional<int> atOnce;
        std::optional<int> afterTicks;
    } cases[] = {
        {"success", true, COMM_OK, std::nullopt, 1},
        {"some items failed to save", true, MACHINE_SAVE_FAILED, std::nullopt, 2},
        {"some failed to open", true, MACHINE_OPEN_FAILED, std::nullopt, 2},
        {"some failed to delete", true, MACHINE_DELETE_FAILED, std::nullopt, 2},
        {"some failed to rename", true, MACHINE_RENAME_FAILED, std::nullopt, 2},
        {"some folders failed", true, MACHINE_FOLDER_FAILED, std::nullopt, 2},
        {"memory full", true, MACHINE_MEMORY_FULL, 2, std::nullopt},
        {"select failed is no partial failure", true, MACHINE_SELECT_FAILED, 2, std::nullopt},
        {"library not bound", true, COMM_LIBRARY_NOT_BOUND, 2, std::nullopt},
        {"success without a timer", false, COMM_OK, 1, std::nullopt},
        {"partial failure without a timer", false, MACHINE_SAVE_FAILED, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTransferProgress bar;
        bar.OnStart(2, c.timer);
        // With a timer, success and partial failures give nothing here and end through a tick; the
        // other codes end at once.
        EXPECT_EQ(bar.OnFinished(c.code), c.atOnce);
        EXPECT_EQ(bar.Result(), c.code);
        if (c.afterTicks) {
            EXPECT_EQ(TickToEnd(bar), c.afterTicks);
        }
    }
}

TEST(TransferProgress, WithoutATimerProgressSetsThePosition)
{
    CTransferProgress bar;
    bar.OnStart(3, false);
    EXPECT_EQ(bar.Target(), 0);
    bar.OnProgress(1);
    EXPECT_EQ(bar.Position(), 40);
    EXPECT_EQ(bar.OnFinished(COMM_OK), 1);
    EXPECT_EQ(bar.Position(), 60);
}

TEST(TransferProgress, AnIdleWorkerWithoutItsResultDoesNotEndTheDialog)
{
    // The worker clears busy before its posted result arrives: ticks in between wait.
    CTransferProgress bar;
    bar.OnStart(1, true);
    bar.OnProgress(0);
    // TickToEnd gives up after 1000 ticks, although the bar has long stood full at 20.
    EXPECT_EQ(TickToEnd(bar), std::nullopt);
    EXPECT_EQ(bar.Position(), 20);
    EXPECT_EQ(bar.OnFinished(MACHINE_SAVE_FAILED), std::nullopt);
    EXPECT_EQ(TickToEnd(bar), 2);
}

TEST(TransferProgress, HugeCountsDoNotOverflowTheRange)
{
    CTransferProgress bar;
    // Twenty steps for each of 0x7FFFFFFF items would not fit an int, so the signs show whether
    // the range wrapped.
    bar.OnStart(0x7FFFFFFF, true);
    EXPECT_GT(bar.High(), 0);
    bar.OnProgress(0x7FFFFFFE);
    EXPECT_GE(bar.Target(), 0);
}

} // namespace
