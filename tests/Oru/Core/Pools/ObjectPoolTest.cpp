/*
 * Covers pooling of template copies, pooling of plain typed objects, and a small
 * first-in-first-out cache. Members go round between Spawn and Recycle: idle ones wait in a queue,
 * and the pool's total and used counts show whether one was reused or built. Much of the checking
 * concerns what must not happen, such as one member being handed to two callers, a destroyed
 * member being handed out, or a foreign object entering a pool. Refusals are read from the
 * warnings in the log, which SetUp empties after creating the manager and the template.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Oru/Core/ObjectPool/Caching/FIFOCachingPool.h"
#include "Oru/Core/ObjectPool/ObjectPoolManager.h"
#include "tests/Support/EngineTest.h"

namespace Oru::Test {

using Oru::ObjectPool::ObjectPoolManager;
using GameObjectRef = Vell::Ref<Vell::GameObject>;

// The id tells apart which factory made a member and whether its state survived recycling.
struct Item {
    int id = 0;
};
// No pool is made for this type, so recycling one has to be refused.
struct NeverPooled {};

class ObjectPoolTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pools = ObjectPoolManager::Instance();
        Frames(1);  // the manager takes its transform when it starts
        coin = Vell::GameObject::Create("Coin");
        Vell::Log::ClearEntries();
    }
    static std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (const Vell::LogEntry& e : Vell::Log::Entries())
            if (e.level == Vell::LogLevel::Warning) out.push_back(e.text);
        return out;
    }
    // Asked for anew on each call, so after RemovePool it gives null rather than a stale pool.
    std::shared_ptr<ObjectPoolManager::PrefabPool> CoinPool() const { return pools->GetPrefabPool(coin); }

    Vell::Ref<ObjectPoolManager> pools;
    GameObjectRef coin;
};

TEST_F(ObjectPoolTest, FirstSpawnBuildsAHolderAndPlacesTheMemberAtTheWorldOrigin) {
    GameObjectRef parent = Vell::GameObject::Create("Parent");
    // Away from the origin on purpose: a member placed at local zero would end up at (5, 2, 0) and
    // fail the check.
    parent->transform()->position(Vell::Vector3(5, 2, 0));

    GameObjectRef member = pools->Spawn(coin, parent->transform());

    EXPECT_TRUE(member->activeSelf());
    EXPECT_EQ(member->transform()->parent(), parent->transform());
    const Vell::Vector3 at = member->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 0);
    EXPECT_FLOAT_EQ(at.y, 0);
    const auto holder = CoinPool()->Self();
    EXPECT_EQ(holder->gameObject()->name(), "[Prefab] Coin");
    EXPECT_EQ(holder->parent(), pools->transform());
    EXPECT_EQ(CoinPool()->TotalCount(), 1);
    EXPECT_EQ(CoinPool()->UsedCount(), 1);
}

TEST_F(ObjectPoolTest, WarmingOnlyEverGrows) {
    // Pairs of requested size and expected total. The size is a target, not an increment: 3 leaves
    // the 5 in place, and 8 adds three more.
    const std::vector<std::pair<int, int>> steps = {{5, 5}, {3, 5}, {8, 8}};
    for (const auto& [size, total] : steps) {
        pools->WarmPool(coin, size);
        EXPECT_EQ(CoinPool()->TotalCount(), total) << "after warming to " << size;
        EXPECT_EQ(CoinPool()->UsedCount(), 0);
    }
}

TEST_F(ObjectPoolTest, OldestIdleMemberGoesFirstAndWaitsInactiveUnderTheHolder) {
    GameObjectRef parent = Vell::GameObject::Create("Parent");
    const GameObjectRef a = pools->Spawn(coin, parent->transform());
    // This member stays out, so the idle queue holds just a and then c, and the next two spawns
    // have to return them in that order with the total still at 3.
    pools->Spawn(coin, parent->transform());
    const GameObjectRef c = pools->Spawn(coin, parent->transform());
    pools->Recycle(a);
    pools->Recycle(c);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->transform()->parent(), CoinPool()->Self());

    EXPECT_EQ(pools->Spawn(coin, parent->transform()), a);
    EXPECT_EQ(pools->Spawn(coin, parent->transform()), c);
    EXPECT_EQ(CoinPool()->TotalCount(), 3);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ObjectPoolTest, RecyclingWhatTheManagerDidNotHandOutIsRefused) {
    const GameObjectRef stray = Vell::GameObject::Create("Stray");
    pools->Recycle(stray);
    // A refused object is deactivated all the same.
    EXPECT_FALSE(stray->activeSelf());

    const GameObjectRef member = pools->Spawn(coin, {});
    pools->Recycle(member);
    pools->Recycle(member);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{"No pool contains the object: Stray",
                                                    "No pool contains the object: " + member->name()}));
    // Had the second recycle queued the member again, both spawns would return the same object.
    EXPECT_NE(pools->Spawn(coin, {}), pools->Spawn(coin, {}));
}

TEST_F(ObjectPoolTest, AnIdleMemberRecycledAgainIsNeverHandedOutTwice) {
    auto pool =
        ObjectPoolManager::TypedPool<Item>::Create([] { return std::make_shared<Item>(); }, 0, {}, "Item");
    const auto item = pool->Spawn();
    pool->Recycle(item);
    pool->Recycle(item);
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(pool->UsedCount(), 0);
    EXPECT_NE(pool->Spawn(), pool->Spawn());

    // As any object: a member goes back, a value of another type is a failed cast.
    const auto held = pool->Spawn();
    // Three members are out at this point: the two spawned inside the comparison above, and held.
    // Recycling brings the count to 2, and the failed casts must leave it there.
    const int used = pool->UsedCount();
    pool->Recycle(std::any(held));
    EXPECT_EQ(pool->UsedCount(), used - 1);
    EXPECT_THROW(pool->Recycle(std::any(std::string("item"))), std::bad_cast);
    EXPECT_THROW(pool->Recycle(7), std::bad_cast);
    EXPECT_EQ(pool->UsedCount(), used - 1);

    // The same double recycle, now through the manager's own pool for the type.
    pools->Recycle(pools->Spawn<Item>());
    const auto again = pools->Spawn<Item>();
    pools->Recycle(again);
    pools->Recycle(again);
    EXPECT_NE(pools->Spawn<Item>(), pools->Spawn<Item>());
}

TEST_F(ObjectPoolTest, TypedPoolsHandMembersBackAsTheyWereRecycled) {
    int made = 0;
    const auto make = [&made] { return std::make_shared<Item>(Item{++made}); };
    const auto first = pools->Spawn<Item>(make);
    EXPECT_EQ(made, 1);  // the member made by warming is the one handed out
    EXPECT_EQ(pools->GetPool<Item>()->TotalCount(), 1);

    first->id = 42;
    pools->Recycle(first);
    // The pool already has an idle member, so this factory goes unused; it would give an id of -1.
    const auto back = pools->Spawn<Item>([] { return std::make_shared<Item>(Item{-1}); });
    EXPECT_EQ(back, first);
    // The id set before recycling is still there, so resetting a member is up to the caller.
    EXPECT_EQ(back->id, 42);

    // The warning carries the type name twice, once for the object and once in brackets for its
    // type.
    pools->Recycle(std::make_shared<NeverPooled>());
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "No pool contains the object: " + Oru::Core::FullTypeName<NeverPooled>() +
                              " (" + Oru::Core::FullTypeName<NeverPooled>() + ")"});
}

TEST_F(ObjectPoolTest, MembersDestroyedFromOutsideLeaveTheirPool) {
    pools->WarmPool(coin, 3);
    const GameObjectRef a = pools->Spawn(coin, {});
    const GameObjectRef b = pools->Spawn(coin, {});
    const GameObjectRef c = pools->Spawn(coin, {});
    pools->Recycle(a);
    pools->Recycle(b);
    pools->Recycle(c);

    // The idle queue is a, b, c, with b destroyed while waiting and a destroyed after being handed
    // out. After a frame both are gone from the total, leaving c as the one member.
    Vell::Object::Destroy(b);  // idle
    const GameObjectRef handedOut = pools->Spawn(coin, {});
    EXPECT_EQ(handedOut, a);
    Vell::Object::Destroy(handedOut);
    Frames(1);
    EXPECT_EQ(CoinPool()->TotalCount(), 1);
    EXPECT_EQ(pools->Spawn(coin, {}), c);
}

TEST_F(ObjectPoolTest, RemovingATemplatePoolDestroysOnlyTheIdleMembers) {
    // Kept out while the pool is removed: it must stay alive and active, whereas the idle member
    // goes together with the holder.
    const GameObjectRef out = pools->Spawn(coin, {});
    const GameObjectRef idle = pools->Spawn(coin, {});
    pools->Recycle(idle);
    const auto holder = CoinPool()->Self();

    pools->RemovePool(coin);
    Frames(1);
    EXPECT_FALSE(holder.IsAlive());
    EXPECT_FALSE(idle.IsAlive());
    EXPECT_TRUE(out.IsAlive());
    EXPECT_TRUE(out->activeSelf());
    EXPECT_EQ(CoinPool(), nullptr);
}

TEST(FIFOCachingPoolTest, LetsTheOldestKeyGoFirstAndTellsOfEveryValueItDrops) {
    std::vector<std::pair<std::string, int>> dropped;
    Oru::ObjectPool::Caching::FIFOCachingPool<std::string, std::shared_ptr<int>> cache(
        2, [&](const std::string& k, const std::shared_ptr<int>& v) { dropped.emplace_back(k, *v); });
    cache.Put("a", std::make_shared<int>(1));
    cache.Put("b", std::make_shared<int>(2));
    // The capacity is 2, so the third key pushes out a, the oldest.
    cache.Put("c", std::make_shared<int>(3));
    EXPECT_EQ(dropped, (std::vector<std::pair<std::string, int>>{{"a", 1}}));
    EXPECT_EQ(cache.Get("a"), nullptr);
    EXPECT_EQ(*cache.Get("c"), 3);

    // The known key keeps its place ahead of c, so adding d drops b, and the callback is given the
    // new value 20.
    cache.Put("b", std::make_shared<int>(20));  // a known key is replaced, not queued twice
    cache.Put("d", std::make_shared<int>(4));
    EXPECT_EQ(dropped.back(), (std::pair<std::string, int>{"b", 20}));

    dropped.clear();
    cache.Clear();
    // Clearing reports the values still held, those of c and d.
    EXPECT_EQ(dropped.size(), 2u);
    EXPECT_EQ(cache.CurrentCount(), 0);
    // A capacity of 0 is refused on construction; the drop callback may be left out.
    EXPECT_THROW((Oru::ObjectPool::Caching::FIFOCachingPool<int, std::shared_ptr<int>>(0)),
                 Vell::ArgumentOutOfRangeError);
}

}  // namespace Oru::Test
