/*
 * Drives the undo list through edits, undos, redos and saves against a fake host, checking the
 * current index, the signed step count from the saved state and the host's modified flag. The
 * fixture opens a document at x 10 and records it at once, so index 0 holds the opened state. Each
 * edit changes the host first and records afterwards, which makes a record a picture of the
 * result. Undo and redo put a neighbouring record back into the host. A save is played by
 * ResetCounter followed by clearing the flag.
 */
#include "model/undo/RecordList.h"

#include "undo/FakeRecordHost.h"

#include <gtest/gtest.h>

#include <vector>

using undo_fixture::Design;
using undo_fixture::FakeRecordHost;

namespace {

// A document with one design whose x position stands for its state.
class RecordListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        history.SetLimit(UNDO_RECORD_LIMIT);
        Open(10);
    }

    // RemoveAll takes index and counter to -1, so the first Add brings both to 0, the unmodified
    // position. The node must be in place before that Add, because the record copies what the host
    // holds at that moment.
    void Open(int x)
    {
        host.nodes.clear();
        host.nodes.push_back(Design(x));
        history.RemoveAll();
        history.Add(RECORD_INITIAL);
        host.modified = false;
    }

    // An edit as the commands make it: change the document, record it, mark it modified.
    void Edit(int x, int kind = RECORD_MOVE, bool replace = false)
    {
        host.nodes[0]->SetPos(x, 0);
        if (replace)
            history.AddOrReplace(kind);
        else
            history.Add(kind);
        host.modified = true;
    }

    // No test here uses a negative x, so -1 can stand for an empty document.
    int State() const { return host.nodes.empty() ? -1 : host.nodes[0]->GetCenter().x; }
    int RecordState(int index) const { return history.GetRecord(index)->GetNodes()[0]->GetCenter().x; }

    // The list is constructed from host, so host is declared first and outlives it.
    FakeRecordHost host;
    CRecordList history {host};
};

} // namespace

// The counter goes 1, 0, 1 through edit, undo and redo, and the modified flag is false exactly
// where it is 0.
TEST_F(RecordListTest, UndoAfterAMoveReturnsToTheOpenedState)
{
    Edit(20);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.GetIndex(), 0);
    EXPECT_EQ(history.GetCounter(), 0);
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(State(), 10);
    ASSERT_TRUE(history.Redo());
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(State(), 20);
    EXPECT_EQ(history.GetIndex(), 1);
    EXPECT_EQ(history.GetCounter(), 1);
}

TEST_F(RecordListTest, ReplacingStepsOfOneKindMakeOneRecord)
{
    // The current record is the initial one, a different kind, so this replacing step adds a
    // record. The next step finds a move and overwrites it, leaving index and counter at 1.
    Edit(20, RECORD_MOVE, true);
    Edit(30, RECORD_MOVE, true);
    ASSERT_EQ(history.GetCount(), 2);
    EXPECT_EQ(history.GetRecord(1)->GetKind(), RECORD_MOVE);
    EXPECT_EQ(RecordState(1), 30);
    EXPECT_EQ(history.GetIndex(), 1);
    EXPECT_EQ(history.GetCounter(), 1);

    Edit(40, RECORD_KEY_MOVE);
    // Just the current record's kind counts. An older move lies behind the key move, so this step
    // adds a fourth record instead of merging with it.
    Edit(50, RECORD_MOVE, true);
    EXPECT_EQ(history.GetCount(), 4);
    EXPECT_EQ(history.GetRecord(3)->GetKind(), RECORD_MOVE);
}

TEST_F(RecordListTest, ReplacingDropsTheRecordsAfterIt)
{
    Edit(20, RECORD_MOVE);
    Edit(30, RECORD_KEY_MOVE);
    ASSERT_TRUE(history.Undo());
    // Undo made the move at index 1 current again, so the replacement lands there and the key move
    // at index 2 is dropped with it.
    Edit(25, RECORD_MOVE, true);
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_EQ(RecordState(1), 25);
    EXPECT_FALSE(history.Redo());
}

TEST_F(RecordListTest, AddAfterUndoDropsWhatRedoWouldRestore)
{
    Edit(20);
    Edit(30);
    ASSERT_TRUE(history.Undo());
    Edit(40);
    EXPECT_EQ(history.GetCount(), 3);
    EXPECT_EQ(RecordState(2), 40);
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(State(), 40);
}

TEST_F(RecordListTest, TheLimitDropsTheOldestRecords)
{
    // One initial record plus UNDO_RECORD_LIMIT edits is one too many, so the record with x 10
    // goes. The index is capped at 100 while the counter still counts all 101 steps. Undoing to
    // index 0 therefore leaves the counter at 1, not 0.
    for (int i = 1; i <= UNDO_RECORD_LIMIT; ++i)
        Edit(10 + i);
    EXPECT_EQ(history.GetCount(), UNDO_RECORD_LIMIT);
    EXPECT_EQ(history.GetIndex(), 100);
    EXPECT_EQ(history.GetCounter(), 101);
    EXPECT_EQ(RecordState(0), 11);
    // With the opened state trimmed away, the oldest record is still a modified document.
    while (history.Undo()) {
    }
    EXPECT_EQ(history.GetIndex(), 0);
    EXPECT_EQ(State(), 11);
    EXPECT_TRUE(host.modified);
}

TEST_F(RecordListTest, UndoAndRedoWithNothingToRestoreChangeNothing)
{
    history.RemoveAll();
    EXPECT_EQ(history.GetIndex(), -1);
    EXPECT_EQ(history.GetCounter(), -1);
    EXPECT_FALSE(history.Undo());
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(history.GetIndex(), -1);
    EXPECT_EQ(history.GetCounter(), -1);

    Open(10);
    Edit(20);
    host.calls.clear();
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(history.GetIndex(), 1);
    EXPECT_EQ(history.GetCounter(), 1);
    EXPECT_TRUE(host.modified);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(RecordListTest, WithoutAViewNothingIsRecordedOrRestored)
{
    Edit(20);
    host.view = false;
    // Both ways of recording have to leave the list alone while the view is away, though the
    // document itself moves on to 40.
    Edit(30);
    Edit(40, RECORD_MOVE, true);
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_EQ(RecordState(1), 20);
    host.calls.clear();
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.GetIndex(), 1);
    EXPECT_EQ(history.GetCounter(), 1);
    EXPECT_EQ(State(), 40);
    EXPECT_TRUE(host.calls.empty());

    host.view = true;
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(State(), 10);
}

TEST_F(RecordListTest, UndoAndRedoFindTheSavedStateAgain)
{
    Edit(20);
    history.ResetCounter(); // saved here
    host.modified = false;
    Edit(30);
    ASSERT_TRUE(history.Undo());
    EXPECT_FALSE(host.modified);
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(host.modified);
    ASSERT_TRUE(history.Redo());
    EXPECT_FALSE(host.modified);
    EXPECT_TRUE(history.IsAtSavedState());
}

TEST_F(RecordListTest, ASavedStateThatWasCutAwayIsNeverReachedAgain)
{
    struct Case {
        const char* name;
        bool replace; // the cutting step replaces the current record instead of adding one
    } const cases[] = {{"add", false}, {"replace", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(10);
        Edit(20);
        Edit(30);
        Edit(40);
        history.ResetCounter(); // saved at 40, three steps ahead of the opened state
        host.modified = false;
        ASSERT_TRUE(history.Undo());
        ASSERT_TRUE(history.Undo());
        // Undoing past the save makes the counter negative. If later edits simply counted on from
        // -2, adding would give -1, 0, 1 and replacing would give -2, -1, 0. State 26 or state 27
        // would then pass for the saved 40, which is why three edits follow and both states are
        // checked.
        EXPECT_EQ(history.GetCounter(), -2);
        Edit(25, RECORD_MOVE, c.replace); // the records up to the saved one go
        Edit(26, RECORD_KEY_MOVE);
        Edit(27, RECORD_ORDER);
        EXPECT_FALSE(history.IsAtSavedState());
        ASSERT_TRUE(history.Undo());
        EXPECT_TRUE(host.modified);
        ASSERT_TRUE(history.Redo());
        EXPECT_TRUE(host.modified) << "state 27 is not the saved 40";
        while (history.Undo())
            EXPECT_TRUE(host.modified);

        history.ResetCounter(); // a save makes the state reachable again
        host.modified = false;
        Edit(50);
        ASSERT_TRUE(history.Undo());
        EXPECT_FALSE(host.modified);
    }
}

TEST_F(RecordListTest, ASavedRecordThatWasReplacedIsNeverReachedAgain)
{
    Edit(20, RECORD_MOVE, true);
    history.ResetCounter(); // saved at 20
    host.modified = false;
    // A replacement does not move the counter, so it would stay at 0 and call 30 saved unless the
    // list gave up the saved position.
    Edit(30, RECORD_MOVE, true); // the saved record now holds 30
    EXPECT_EQ(history.GetCount(), 2);
    EXPECT_FALSE(history.IsAtSavedState());
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(host.modified);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(State(), 30);
    EXPECT_TRUE(host.modified);
}

TEST_F(RecordListTest, ReplacingAwayFromTheSavedStateKeepsIt)
{
    Edit(20, RECORD_KEY_MOVE);
    history.ResetCounter(); // saved at 20
    host.modified = false;
    // The kinds differ, so this adds a record and the counter becomes 1. The next replacement
    // touches that record alone, and one undo reaches the saved 20 at counter 0.
    Edit(30, RECORD_MOVE, true);
    Edit(35, RECORD_MOVE, true);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(State(), 20);
    EXPECT_FALSE(host.modified);
}
