/*
 * Exercises a table that hands out numeric handles for shared objects, finds an object again by
 * handle and type, and closes it. The tests each build their own table, so no handle carries over
 * from one to the next. A handle's low 32 bits name the slot and the bits above them the
 * generation, so a reused slot still yields a new value. The checks go from a plain open and
 * lookup through refused handles, slot reuse and a full table to four threads sharing one table.
 */
#include "system/HandleTable.h"

#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

using platform::HandleTable;
using platform::HandleType;

namespace {
struct Thing {
    int value = 0;
};
} // namespace

TEST(HandleTable, LooksUpWhatWasOpened)
{
    HandleTable table;
    auto thing = std::make_shared<Thing>(Thing{7});
    const HANDLE h = table.open(thing, HandleType::Event);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(table.lookup<Thing>(h, HandleType::Event), thing);
    EXPECT_EQ(table.openCount(), 1u);
}

TEST(HandleTable, BadHandlesFailCleanly)
{
    HandleTable table;
    const HANDLE h = table.open(std::make_shared<Thing>(), HandleType::Event);
    // Handles that must fail in lookup and in close alike. Adding 1 moves to a slot never opened,
    // adding 1 << 32 keeps the slot but changes the generation, and masking off the low 32 bits
    // leaves a generation without a slot.
    struct Case {
        const char* name;
        HANDLE handle;
        HandleType type;
    } const cases[] = {
        {"null", 0, HandleType::Event},
        {"invalid", INVALID_HANDLE_VALUE, HandleType::Event},
        {"wrong type", h, HandleType::Device},
        {"slot past the table", h + 1, HandleType::Event},
        {"other generation", h + (HANDLE(1) << 32), HandleType::Event},
        {"no slot number", h & ~HANDLE(0xFFFFFFFF), HandleType::Event},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.lookup<Thing>(c.handle, c.type), nullptr);
        EXPECT_FALSE(table.close(c.handle, c.type));
    }
    // The refused closes, among them one naming the real handle with the wrong type, must leave
    // the object open.
    EXPECT_EQ(table.openCount(), 1u);
    EXPECT_EQ(table.open(std::shared_ptr<Thing>(), HandleType::Event), 0u);
}

TEST(HandleTable, ClosedHandleStaysDeadWhenItsSlotIsReused)
{
    HandleTable table;
    std::weak_ptr<Thing> watch;
    HANDLE first = 0;
    {
        // The local reference ends with this block, which leaves the table as the sole owner.
        auto thing = std::make_shared<Thing>();
        watch = thing;
        first = table.open(thing, HandleType::Event);
    }
    ASSERT_TRUE(table.close(first, HandleType::Event));
    // Close must give up the table's reference as well as the slot, or the object would live on.
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(table.close(first, HandleType::Event));

    const HANDLE second = table.open(std::make_shared<Thing>(), HandleType::Event);
    EXPECT_NE(second, first);
    EXPECT_EQ(second & 0xFFFFFFFF, first & 0xFFFFFFFF); // same slot, new generation
    EXPECT_EQ(table.lookup<Thing>(first, HandleType::Event), nullptr);
    EXPECT_NE(table.lookup<Thing>(second, HandleType::Event), nullptr);
}

TEST(HandleTable, FullTableIssuesNoHandle)
{
    // Room for two objects, so the third open has to return 0.
    HandleTable table(2);
    EXPECT_NE(table.open(std::make_shared<Thing>(), HandleType::Event), 0u);
    const HANDLE h = table.open(std::make_shared<Thing>(), HandleType::Event);
    EXPECT_NE(h, 0u);
    EXPECT_EQ(table.open(std::make_shared<Thing>(), HandleType::Event), 0u);
    // Freeing one of the two slots must be enough for the next open to succeed.
    table.close(h, HandleType::Event);
    EXPECT_NE(table.open(std::make_shared<Thing>(), HandleType::Event), 0u);
}

TEST(HandleTable, DestructorMayUseTheTable)
{
    // The object's destructor closes another handle: close must not hold the lock meanwhile.
    HandleTable table;
    const HANDLE inner = table.open(std::make_shared<Thing>(), HandleType::Event);
    struct Closer {
        HandleTable* table;
        HANDLE inner;
        ~Closer() { table->close(inner, HandleType::Event); }
    };
    const HANDLE outer = table.open(std::make_shared<Closer>(Closer{&table, inner}), HandleType::Thread);
    EXPECT_TRUE(table.close(outer, HandleType::Thread));
    EXPECT_EQ(table.openCount(), 0u);
}

TEST(HandleTable, ConcurrentOpenLookupAndClose)
{
    HandleTable table;
    constexpr int THREADS = 4;
    constexpr int ROUNDS = 2000;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    // One set per thread, all created before the threads start, so the inserts need no lock.
    std::vector<std::set<HANDLE>> issued(THREADS);
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < ROUNDS; ++i) {
                // The value is unique to thread and round: thread 1 in round 5 stores 2005. A
                // lookup that returned another thread's object would show up as a mismatch.
                const HANDLE h = table.open(std::make_shared<Thing>(Thing{t * ROUNDS + i}), HandleType::Event);
                issued[t].insert(h);
                const auto found = table.lookup<Thing>(h, HandleType::Event);
                if (!found || found->value != t * ROUNDS + i || !table.close(h, HandleType::Event))
                    ++mismatches;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(table.openCount(), 0u);
    std::set<HANDLE> all;
    for (const auto& s : issued)
        all.insert(s.begin(), s.end());
    // 4 threads times 2000 rounds must give 8000 distinct handles, although slots are reused.
    EXPECT_EQ(all.size(), std::size_t(THREADS * ROUNDS)); // no handle was ever issued twice
    EXPECT_EQ(all.count(0), 0u);
}
