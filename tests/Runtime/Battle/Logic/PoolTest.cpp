/*
 * Checks the battle logic's object pools, its ring queue and its two sorts. Objects are taken from
 * a pool manager or a frame manager, marked through their fields, then returned by hand, by the
 * leak check or through the frame that holds them. Later takes, counters and log entries show
 * whether a return was accepted. Pointer comparisons pin down the reuse order, so a change from
 * last in, first out to another order fails here.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Pool/Sorts.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Utils/RingQueue.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

// Makes recycling visible: a reset clears value and raises recycles, so a refused return can be
// told from an accepted one. The debug text carries value into the pool's log messages.
struct Pooled : IRecycle {
    int value = 0;
    int recycles = 0;
    void Recycle() override {
        value = 0;
        ++recycles;
    }
    std::string GetDebugInfo() const override { return "Pooled#" + std::to_string(value); }
};

// Each test gets a new fixture and so a new manager, which is why created and outstanding counts
// can be checked as absolute numbers.
class PoolTest : public Vell::Test::EngineTest {
protected:
    ClassObjectPoolMgr& Mgr() { return pools_; }
    ClassObjectPoolMgr pools_;
};

TEST_F(PoolTest, FirstSpawnHandsOutThePreparedObject) {
    Pooled* a = Mgr().GetObjectFromPool<Pooled>();
    ASSERT_NE(a, nullptr);
    ClassObjectPool<Pooled>* pool = Mgr().TestPool<Pooled>();
    EXPECT_EQ(pool->GetRecycleCount(), 0);
    EXPECT_EQ(pool->GetNoRecycleCount(), 1);
    EXPECT_EQ(pool->Created(), 1u);
    // Last in, first out.
    Pooled* b = Mgr().GetObjectFromPool<Pooled>();
    EXPECT_TRUE(Mgr().RecycleObjectToPool(a));
    EXPECT_TRUE(Mgr().RecycleObjectToPool(b));
    // b went back after a, so b is on top. Created stays at 2 because this take reuses an object.
    EXPECT_EQ(Mgr().GetObjectFromPool<Pooled>(), b);
    EXPECT_EQ(pool->Created(), 2u);
}

TEST_F(PoolTest, DoubleAndForeignReturnsAreRefused) {
    Pooled* a = Mgr().GetObjectFromPool<Pooled>();
    a->value = 5;
    EXPECT_TRUE(Mgr().RecycleObjectToPool(a));
    EXPECT_EQ(a->recycles, 1);
    // The second return must be refused before Recycle runs, or recycles would reach 2.
    EXPECT_FALSE(Mgr().RecycleObjectToPool(a));
    EXPECT_EQ(a->recycles, 1);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Info, "已被回收过了"));

    Pooled stranger;
    stranger.value = 9;
    EXPECT_FALSE(Mgr().RecycleObjectToPool(&stranger));
    EXPECT_EQ(stranger.recycles, 0);
    // The 9 in the message shows that the refused object was not reset before it was logged.
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "不在不可回收Pooled#9"));
    EXPECT_FALSE(Mgr().RecycleObjectToPool<Pooled>(nullptr));
}

TEST_F(PoolTest, LeakCheckReportsAndReclaims) {
    Pooled* a = Mgr().GetObjectFromPool<Pooled>();
    Pooled* b = Mgr().GetObjectFromPool<Pooled>();
    Pooled* c = Mgr().GetObjectFromPool<Pooled>();
    // With b back, a and c are still out, hence the count of 2 below. The check then reclaims
    // both, giving 0 out and 3 in the pool.
    Mgr().RecycleObjectToPool(b);
    a->value = 1;
    Mgr().CheckUnRecyclePool();
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error,
                                    "类对象池有对象没有回收，检查是否忘记回收：ClassObjectPool`1["));
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "-----NoRecycleCount:2"));
    EXPECT_EQ(Mgr().TestPool<Pooled>()->GetNoRecycleCount(), 0);
    EXPECT_EQ(Mgr().TestPool<Pooled>()->GetRecycleCount(), 3);
    EXPECT_EQ(a->value, 0);
    EXPECT_EQ(c->recycles, 1);
    // Without this, the first check's report would still be found and the last expectation would
    // fail.
    Vell::Log::ClearEntries();
    Mgr().CheckUnRecyclePool();
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "NoRecycleCount"));
}

TEST_F(PoolTest, FrameRecordsKeepTheirOrderAndComeBackWhole) {
    LocalFrameManager frames;
    SkillProcess* p = frames.getSkillProcess();
    std::vector<FrameDamageData*> made;
    for (int i = 0; i < 7; ++i) {
        FrameDamageData* d = frames.getNewSkillDamage();
        d->damage = i;
        p->frameDamageDataList.push_back(d);
        made.push_back(d);
    }
    std::vector<std::int64_t> seen;
    for (const FrameDamageData* d : p->frameDamageDataList) seen.push_back(d->damage);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(p->frameDamageDataList[5], made[5]);

    LocalFrameData* f = frames.getNewFrameData();
    f->totalSkillData.push_back(p);
    // One call on the frame must also return the nested process and its damage records, and empty
    // both lists so that no reused object keeps old pointers.
    frames.recycleEveryFrameData(f);
    EXPECT_TRUE(f->totalSkillData.empty());
    EXPECT_TRUE(p->frameDamageDataList.empty());
    // Every object went back: the next takes are the same objects, last in first out.
    EXPECT_EQ(frames.getNewFrameData(), f);
    EXPECT_EQ(frames.getSkillProcess(), p);
    // The record with damage 6 comes out first, so the records were returned from the front of the
    // list to the back.
    EXPECT_EQ(frames.getNewSkillDamage(), made.back());
}

TEST_F(PoolTest, ARingQueueGivenRoomKeepsItsOrder) {
    RingQueue<int> q;
    // After ten removals 10 to 15 remain. Adding 16 to 23 makes 14 entries before the queue grows,
    // and 24 to 59 brings it to 50.
    for (int i = 0; i < 16; ++i) q.Enqueue(i);
    for (int i = 0; i < 10; ++i) q.Dequeue();
    // Wrapped round its buffer's end when it is given more room.
    for (int i = 16; i < 24; ++i) q.Enqueue(i);
    q.Reserve(100);
    for (int i = 24; i < 60; ++i) q.Enqueue(i);
    std::vector<int> out;
    while (!q.Empty()) out.push_back(q.Dequeue());
    std::vector<int> want(50);
    for (int i = 0; i < 50; ++i) want[static_cast<std::size_t>(i)] = i + 10;
    EXPECT_EQ(out, want);
}

TEST_F(PoolTest, SortsOrderSmallAndLargeLists) {
    // Both sorts take a three-way comparison: negative, zero or positive. Comparing instead of
    // subtracting avoids overflow.
    const auto cmp = [](int x, int y) { return x < y ? -1 : (x > y ? 1 : 0); };
    const std::vector<std::vector<int>> inputs{
        {}, {4}, {2, 1}, {3, 1, 2}, {1, 3, 2}, {5, 5, 1}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 1}};
    for (const auto& in : inputs) {
        std::vector<int> expected = in;
        std::sort(expected.begin(), expected.end());
        std::vector<int> q = in, b = in;
        QuickSort::Sort(q, cmp);
        BubbleSort::Sort(b, cmp);
        EXPECT_EQ(q, expected);
        EXPECT_EQ(b, expected);
    }
}

}  // namespace
}  // namespace App::Runtime::Battle
