/*
 * Drives the battle object pool through take, return, trim, release and preload, with a fake asset
 * provider that decides when each load is answered. A take hands out an agent; the model instance
 * arrives under it when the load completes, and callbacks set on the agent report it. Pools are
 * kept by lower-case name in two maps, one for heroes and one for the stage, and the tests reach
 * them through the manager's static functions. Time is moved on with Frames, which is how the
 * preload's waits and the delayed hide are measured.
 */
#include <gtest/gtest.h>

#include "App/Runtime/Battle/View/BattleObjectPoolManager.h"
#include "App/Runtime/Battle/View/BattleSceneView.h"
#include "App/Runtime/Battle/View/CreateManager.h"
#include "App/Runtime/Battle/View/Pool.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/SpriteRenderer.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Hepler::ObjectAgent;
using Mode = Vell::FakeAssetProvider::Mode;

class PoolTest : public Vell::Test::EngineTest {
protected:
    // The engine fixture is set up first, because the pool manager is initialised on top of it.
    void SetUp() override {
        EngineTest::SetUp();
        Hepler::BattleObjectPoolManager::Init();
    }
    // Installs a provider that knows one asset, Effect/fx_hit. The mode sets its answer: Manual
    // holds it until Complete, Immediate gives it inside the request, Fail refuses it. The
    // returned provider also counts loads, which is how the tests tell a shared load from a
    // repeated one.
    std::shared_ptr<Vell::FakeAssetProvider> Catalog(Mode mode) {
        return Vell::FakeAssetProvider::Install(
            {Battle::Test::Asset("Effect/fx_hit", Battle::Test::ModelTemplate("fx_hit"), mode)});
    }
};

TEST_F(PoolTest, SpawnsWhileTheTemplateLoadsShareOneLoadAndAllGetTheirInstance) {
    auto assets = Catalog(Mode::Manual);
    // The two takes differ only in letter case. Both end up in the pool fx_hit and ask for the key
    // Effect/fx_hit, so the name is lowered before it is used.
    ObjectAgent* a = Hepler::BattleObjectPoolManager::Take("Effect/", "FX_Hit", false);
    ObjectAgent* b = Hepler::BattleObjectPoolManager::Take("Effect/", "fx_hit", false);
    int loaded = 0;
    // Set while the load is still open, so neither callback can run yet. Each adds 1 only for a
    // live instance, which makes the 2 below proof that both agents got one.
    for (ObjectAgent* x : {a, b})
        x->SetOnLoadAction(
            ObjectAgent::LoadAction([&](const Vell::Ref<Vell::GameObject>& go) { loaded += go.IsAlive(); }));
    EXPECT_EQ(assets->Loads("Effect/fx_hit"), 1);
    assets->Complete("Effect/fx_hit");
    EXPECT_EQ(loaded, 2);
    // The instance hangs under its agent, so moving or hiding the agent's own object takes the
    // model along.
    EXPECT_EQ(a->GameObject->transform()->parent(), a->transform());
    // Loaded now: a callback set later runs at once.
    bool now = false;
    b->SetOnLoadAction(ObjectAgent::LoadAction([&](const Vell::Ref<Vell::GameObject>&) { now = true; }));
    EXPECT_TRUE(now);
    // An entry reads name:available:total, so fx_hit:0:2 means two agents made and neither
    // returned. The takes passed false, which is why the hero list stays empty.
    EXPECT_EQ(Hepler::BattleObjectPoolManager::GetPoolInfo(), "heroResPool: \nstageObjPool: fx_hit:0:2");
}

// The agent that started the load is returned and trimmed before it answers:
// the answer still serves the agents behind it and every later spawn.
TEST_F(PoolTest, ALoadWhoseStarterWasTrimmedStillServesThePool) {
    auto assets = Catalog(Mode::Manual);
    // This take starts the load; the next one finds it pending and waits behind it.
    ObjectAgent* a = Hepler::BattleObjectPoolManager::Take("Effect/", "fx_hit", false);
    ObjectAgent* b = Hepler::BattleObjectPoolManager::Take("Effect/", "fx_hit", false);
    bool loaded = false;
    b->SetOnLoadAction(
        ObjectAgent::LoadAction([&](const Vell::Ref<Vell::GameObject>& go) { loaded = go.IsAlive(); }));
    // With one agent back and one in use, the trim may keep half of 1, rounded down to 0, so the
    // returned starter is destroyed and the total falls from 2 to 1.
    Hepler::BattleObjectPoolManager::Unspawn(a, nullptr);
    Hepler::BattleObjectPoolManager::ResizeAvailable();
    Frames(1);
    EXPECT_EQ(Hepler::BattleObjectPoolManager::FindPool("fx_hit")->GetTotalCount(), 1);
    assets->Complete("Effect/fx_hit");
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(b->GameObject.IsAlive());
    // Spawned after the answer, this agent has its instance as soon as Take returns. The pool kept
    // the template, so the load count stays at 1.
    ObjectAgent* c = Hepler::BattleObjectPoolManager::Take("Effect/", "fx_hit", false);
    EXPECT_TRUE(c->GameObject.IsAlive());
    EXPECT_EQ(assets->Loads("Effect/fx_hit"), 1);
}

TEST_F(PoolTest, AReturnedAgentIsPassedOverOnceWithItsPostProcessThenReused) {
    auto assets = Catalog(Mode::Immediate);
    ObjectAgent* a = Hepler::BattleObjectPoolManager::Take("Effect/", "fx_hit", false);
    int post = 0;
    // A return hides the agent at once, yet the very next take does not hand it out. By the end of
    // that take the post-process has run, and the take after it gets the agent back.
    Hepler::BattleObjectPoolManager::Unspawn(a, [&] { ++post; });
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // Had this second return been accepted, the agent could sit in the pool twice and be handed to
    // two users, or its callback could raise post to 2.
    Hepler::BattleObjectPoolManager::Unspawn(a, [&] { ++post; });  // refused: already back
    ObjectAgent* b = Hepler::BattleObjectPoolManager::Take("Effect/", "fx_hit", false);
    EXPECT_NE(b, a);
    EXPECT_EQ(post, 1);
    ObjectAgent* c = Hepler::BattleObjectPoolManager::Take("Effect/", "fx_hit", false);
    EXPECT_EQ(c, a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(post, 1);
}

TEST_F(PoolTest, TrimKeepsAtMostHalfTheCountInUse) {
    auto assets = Catalog(Mode::Immediate);
    // A trim keeps at most (total - available) / 2 returned agents. For 10 of 12 there are 2 in
    // use, so 1 is kept and 9 go; for 4 of 4 nothing is in use and all go; for 10 of 30 the limit
    // is 20 / 2 = 10, so none go.
    const struct {
        int available, total, destroyed;
    } cases[] = {{10, 12, 9}, {4, 4, 4}, {10, 30, 0}, {0, 5, 0}};
    for (const auto& c : cases) {
        // Drops the pool of the previous row, so that each row counts its agents from zero.
        Hepler::BattleObjectPoolManager::ClearBattleResources();
        std::vector<ObjectAgent*> agents;
        for (int i = 0; i < c.total; ++i)
            agents.push_back(Hepler::BattleObjectPoolManager::Take("Effect/", "fx_hit", false));
        // Agents go back in index order, which makes agents[0] the oldest return.
        for (int i = 0; i < c.available; ++i) Hepler::BattleObjectPoolManager::Unspawn(agents[i], nullptr);
        Hepler::BattleObjectPoolManager::ResizeAvailable();
        Hepler::Pool* pool = Hepler::BattleObjectPoolManager::FindPool("fx_hit");
        EXPECT_EQ(pool->GetTotalCount(), c.total - c.destroyed) << c.available << "/" << c.total;
        // The oldest returns go first.
        if (c.destroyed > 0 && c.destroyed < c.available) {
            // Only a partial trim shows the order. In this table that is the first row, where 9 of
            // the 10 returned agents go.
            EXPECT_FALSE(agents[0]->Exists());
        }
    }
}

TEST_F(PoolTest, AFailedLoadHandsOutNoEmptyAgentAndTheNextSpawnLoadsAgain) {
    auto assets = Catalog(Mode::Fail);
    ObjectAgent* a = Hepler::BattleObjectPoolManager::Take("Effect/", "fx_hit", false);
    bool gotNull = false;
    // The load has already failed by now, so this late callback must still be answered, with a
    // reference that is not alive. The flag is checked at the end of the test.
    a->SetOnLoadAction(
        ObjectAgent::LoadAction([&](const Vell::Ref<Vell::GameObject>& go) { gotNull = !go.IsAlive(); }));
    // The failure answered inside the request: the agent is gone, not waiting in the pool.
    EXPECT_FALSE(a->Exists());
    // The failed agent has left the total as well, so later trims do not count it as in use.
    EXPECT_EQ(Hepler::BattleObjectPoolManager::FindPool("fx_hit")->GetTotalCount(), 0);
    Hepler::BattleObjectPoolManager::Unspawn(a, nullptr);  // logged, harmless
    // A failed load is not remembered: once the asset can be had, the next take asks again, giving
    // 1 + 1 = 2 loads.
    assets->SetMode("Effect/fx_hit", Mode::Immediate);
    ObjectAgent* b = Hepler::BattleObjectPoolManager::Take("Effect/", "fx_hit", false);
    EXPECT_TRUE(b->GameObject.IsAlive());
    EXPECT_EQ(assets->Loads("Effect/fx_hit"), 2);
    EXPECT_TRUE(gotNull);
}

TEST_F(PoolTest, NamesSplitAfterTheLastSlashAndBareNamesStayWhole) {
    // In each row path and name joined give the input back, since the slash stays with the path.
    // For a/b/c only the last slash counts: a/b/ and c. An input that ends in a slash has an empty
    // name, which Take answers with null.
    const struct {
        const char* in;
        const char* path;
        const char* name;
    } cases[] = {{"artifact/Sword", "artifact/", "Sword"},
                 {"a/b/c", "a/b/", "c"},
                 {"boom", "", "boom"},
                 {"zoom", "", "zoom"},
                 {"/top", "/", "top"},
                 {"x/", "x/", ""},
                 {"", "", ""}};
    for (const auto& c : cases) {
        const Hepler::ResourceName r = Hepler::SplitResourceName(c.in);
        EXPECT_EQ(r.path, c.path) << c.in;
        EXPECT_EQ(r.name, c.name) << c.in;
    }
}

TEST_F(PoolTest, HeroPoolsAreFoundFirstAndAPoolInUseIsNotReleased) {
    auto assets = Vell::FakeAssetProvider::Install(
        {Battle::Test::Asset("Units/hero_a", Battle::Test::ModelTemplate("Hero_A"))});
    ObjectAgent* a = Hepler::BattleObjectPoolManager::Take("Units/", "Hero_A", true);
    // The hero map is searched first and by name alone, so the path Effect/ and the false flag do
    // not matter here and no stage pool is made.
    ObjectAgent* b = Hepler::BattleObjectPoolManager::Take("Effect/", "hero_a", false);
    EXPECT_EQ(Hepler::BattleObjectPoolManager::heroResPool().count("hero_a"), 1u);
    EXPECT_TRUE(Hepler::BattleObjectPoolManager::stageObjPool().empty());
    EXPECT_EQ(Hepler::BattleObjectPoolManager::Take("Units/", "", true), nullptr);
    // Two agents are still out, so the pool refuses. Once both are back the call succeeds and the
    // template is released to the provider once.
    EXPECT_FALSE(Hepler::BattleObjectPoolManager::RecyclePool("hero_a"));
    Hepler::BattleObjectPoolManager::Unspawn(a, nullptr);
    Hepler::BattleObjectPoolManager::Unspawn(b, nullptr);
    EXPECT_TRUE(Hepler::BattleObjectPoolManager::RecyclePool("hero_a"));
    // A name without a pool also answers true: there is nothing left to recycle.
    EXPECT_TRUE(Hepler::BattleObjectPoolManager::RecyclePool("nothing"));
    EXPECT_EQ(assets->Releases("Units/hero_a"), 1);
}

TEST_F(PoolTest, PreloadsAdmitEightLoadsAtOnceAndDropOnesThatHangForThreeSeconds) {
    // Two sets of nine addresses, one more than the eight slots. The fx_p assets answer when told
    // to and the fx_q assets never do, so one set can free a slot and the other only hangs.
    std::vector<Vell::FakeAssetProvider::Item> items;
    std::vector<std::string> addresses, hanging;
    for (int i = 0; i < 9; ++i) {
        const std::string name = "fx_p" + std::to_string(i), stuck = "fx_q" + std::to_string(i);
        items.push_back(
            Battle::Test::Asset("Effect/" + name, Battle::Test::ModelTemplate(name), Mode::Manual));
        items.push_back(
            Battle::Test::Asset("Effect/" + stuck, Battle::Test::ModelTemplate(stuck), Mode::Never));
        addresses.push_back("Effect/" + name);
        hanging.push_back("Effect/" + stuck);
    }
    auto assets = Vell::FakeAssetProvider::Install(items);
    Hepler::BattleObjectPoolManager::PreloadStageResource(addresses);
    EXPECT_FALSE(Hepler::BattleObjectPoolManager::PreloadDone());
    // Worked from the end of the list: the first address waits for a slot.
    EXPECT_EQ(assets->Loads("Effect/fx_p8"), 1);
    EXPECT_EQ(assets->Loads("Effect/fx_p1"), 1);
    EXPECT_EQ(assets->Loads("Effect/fx_p0"), 0);
    // Passing frames free no slot by themselves; it takes an answer or the time limit.
    Frames(2);
    EXPECT_EQ(assets->Loads("Effect/fx_p0"), 0);
    assets->Complete("Effect/fx_p5");
    Frames(1);
    EXPECT_EQ(assets->Loads("Effect/fx_p0"), 1);
    EXPECT_TRUE(Hepler::BattleObjectPoolManager::FindPool("fx_p5")->PrefabObj.IsAlive());
    // The rest never answer: the preload gives up 3 s after its list is worked off.
    Frames(170);
    // The limit of 3 s falls between 170 and 190 frames, so a frame here is about a sixtieth of a
    // second: 170 make about 2.8 s and 190 about 3.2 s.
    EXPECT_FALSE(Hepler::BattleObjectPoolManager::PreloadDone());
    Frames(20);
    EXPECT_TRUE(Hepler::BattleObjectPoolManager::PreloadDone());
    // Nine addresses were queued and only fx_p5 was answered, which leaves 9 - 1 = 8 to report,
    // fx_p0 among them.
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "Some Resource Load take too long time, Count: 8"));
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "ResName: Effect/fx_p0"));

    // With all eight slots held by loads that hang, the ninth waits 3 s, then the
    // oldest is dropped.
    Vell::Log::ClearEntries();
    // The pools of the first part go as well as its log, so nothing from it can satisfy the checks
    // below.
    Hepler::BattleObjectPoolManager::ClearBattleResources();
    Hepler::BattleObjectPoolManager::PreloadStageResource(hanging);
    Frames(170);
    EXPECT_EQ(assets->Loads("Effect/fx_q0"), 0);
    Frames(20);
    EXPECT_EQ(assets->Loads("Effect/fx_q0"), 1);
    // fx_q8 was admitted first, as the list is worked from its end, so it is the one given up for
    // fx_q0.
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "Wait Too Long Time, Ignore Asset: Effect/fx_q8"));
}

// The ninth address waits for a slot while a take makes its pool: once admitted it
// starts no second load and keeps its slot, so the preload waits out its 3 s.
TEST_F(PoolTest, AnAddressWhosePoolATakeMadeMeanwhileKeepsItsSlotUntilThePreloadEnds) {
    std::vector<Vell::FakeAssetProvider::Item> items;
    std::vector<std::string> addresses;
    for (int i = 0; i < 9; ++i) {
        const std::string name = "fx_p" + std::to_string(i);
        items.push_back(
            Battle::Test::Asset("Effect/" + name, Battle::Test::ModelTemplate(name), Mode::Manual));
        addresses.push_back("Effect/" + name);
    }
    auto assets = Vell::FakeAssetProvider::Install(items);
    Hepler::BattleObjectPoolManager::PreloadStageResource(addresses);
    // A take is not held back by the slots: it makes the pool and starts the load itself, which is
    // the single load counted below.
    ASSERT_NE(Hepler::BattleObjectPoolManager::Take("Effect/", "fx_p0", false), nullptr);
    // Starts at 1, leaving fx_p0 unanswered, so that its slot is still taken when the time limit
    // comes.
    for (int i = 1; i < 9; ++i) assets->Complete("Effect/fx_p" + std::to_string(i));
    Frames(3);
    EXPECT_EQ(assets->Loads("Effect/fx_p0"), 1);
    Frames(170);
    EXPECT_FALSE(Hepler::BattleObjectPoolManager::PreloadDone());
    Frames(20);
    EXPECT_TRUE(Hepler::BattleObjectPoolManager::PreloadDone());
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "Some Resource Load take too long time, Count: 1"));
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "ResName: Effect/fx_p0"));
}

// Empty names are never queued: neither preload makes a pool for one.
TEST_F(PoolTest, EmptyPreloadNamesAreNotQueued) {
    auto assets = Vell::FakeAssetProvider::Install({});
    Hepler::BattleObjectPoolManager::PreloadStageResource({""});
    Hepler::BattleObjectPoolManager::AddHeroResName("Units/", "");
    const Vell::Ref<Hepler::BattleObjectPoolManager> host = Hepler::BattleObjectPoolManager::instance();
    // AddHeroResName only queues a name; the routine has to be started on the manager instance
    // before the queue is worked off.
    host->StartRoutine(host->PreloadHeroResRoutine());
    Frames(2);
    EXPECT_TRUE(Hepler::BattleObjectPoolManager::PreloadDone());
    EXPECT_TRUE(Hepler::BattleObjectPoolManager::stageObjPool().empty());
    EXPECT_TRUE(Hepler::BattleObjectPoolManager::heroResPool().empty());
    // An empty name joined to its path gives Units/, so this is the key a stray request would use.
    EXPECT_EQ(assets->Loads("Units/"), 0);
}

TEST_F(PoolTest, AStagePreloadWaitsForTheHeroPreloadAndSkipsPoolsThatExist) {
    auto assets = Vell::FakeAssetProvider::Install(
        {Battle::Test::Asset("Units/hero_a", Battle::Test::ModelTemplate("Hero_A"), Mode::Manual),
         Battle::Test::Asset("Effect/fx_hit", Battle::Test::ModelTemplate("fx_hit"), Mode::Manual)});
    Hepler::BattleObjectPoolManager::AddHeroResName("Units/", "Hero_A");
    const Vell::Ref<Hepler::BattleObjectPoolManager> host = Hepler::BattleObjectPoolManager::instance();
    host->StartRoutine(host->PreloadHeroResRoutine());
    EXPECT_FALSE(Hepler::BattleObjectPoolManager::PreloadHeroResDone());
    // The stage list arrives while the hero load is still open. Three frames later its effect has
    // not been requested, so the whole list waits, not just the hero entry.
    Hepler::BattleObjectPoolManager::PreloadStageResource({"Effect/fx_hit", "Units/Hero_A"});
    Frames(3);
    EXPECT_EQ(assets->Loads("Effect/fx_hit"), 0);
    assets->Complete("Units/hero_a");
    Frames(3);
    EXPECT_TRUE(Hepler::BattleObjectPoolManager::PreloadHeroResDone());
    EXPECT_EQ(Hepler::BattleObjectPoolManager::heroResPool().count("hero_a"), 1u);
    // The hero's pool is there already: only the effect is loaded for the stage.
    EXPECT_EQ(assets->Loads("Effect/fx_hit"), 1);
    EXPECT_EQ(assets->Loads("Units/hero_a"), 1);
    // A second pool of this name in the stage map would be hidden behind the hero pool, which is
    // searched first.
    EXPECT_EQ(Hepler::BattleObjectPoolManager::stageObjPool().count("hero_a"), 0u);
    assets->Complete("Effect/fx_hit");
    Frames(2);
    EXPECT_TRUE(Hepler::BattleObjectPoolManager::PreloadDone());
}

TEST_F(PoolTest, SpritePartsAreSwappedForACopyOfTheirReplacementInFullAlpha) {
    Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create("model");
    root->SetActive(false);
    const auto part = [&](const char* name, Vell::Color color) {
        Vell::Ref<Vell::GameObject> go = Battle::Test::Child(root, name);
        go->AddComponent<Vell::SpriteRenderer>()->color = color;
        return go;
    };
    const Vell::Ref<Vell::GameObject> arm = part("arm", Vell::Color(1, 0, 0, 1));
    const Vell::Ref<Vell::GameObject> gold = part("arm_gold", Vell::Color(0.2f, 0.4f, 0.6f, 0.5f));
    const Vell::Ref<Vell::GameObject> leg = part("leg", Vell::Color(1, 1, 1, 1));
    // Names are read in pairs, original then replacement: arm is hidden and arm_gold stands in for
    // it. leg comes third with no partner, so it stays as it was. The inactive root is switched on
    // by the same call.
    CreateManager::SetTransforms(root, {"arm", "arm_gold", "leg"});  // the unpaired name is left alone
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FALSE(arm->activeSelf());
    EXPECT_TRUE(leg->activeSelf());
    // The copy hangs under the replacement part at its origin, so it lies exactly on it.
    ASSERT_EQ(gold->transform()->childCount(), 1);
    const Vell::Ref<Vell::GameObject> copy = gold->transform()->GetChild(0)->gameObject();
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->localPosition(), Vell::Vector3::zero());
    const Vell::Color c = copy->GetComponent<Vell::SpriteRenderer>()->color;
    // The colour comes over from arm_gold, blue 0.6 included, but its alpha of 0.5 is raised to 1.
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

// A piece hidden after a wait goes back to its pool, alive for the next take.
TEST_F(PoolTest, AHiddenPieceReturnsToItsPoolAfterTheWait) {
    auto assets = Catalog(Mode::Immediate);
    ObjectAgent* a = Hepler::BattleObjectPoolManager::Take("Effect/", "fx_hit", false);
    ASSERT_TRUE(a->GameObject.IsAlive());
    auto* scene = Vell::GameObject::Create("FFBattle")->AddComponent<BattleSceneView>().get();
    // The call is given the model instance, yet it is the agent above it that goes back. The 0.5 s
    // are about 30 frames: at 20 the piece still shows, at 40 the task is done.
    const Vell::Task<void> hide = scene->DelayHideGold(a->GameObject, 0.5f);
    Frames(20);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    Frames(20);
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_TRUE(a->GameObject.IsAlive());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // A total of 1 shows that the piece was returned and not destroyed.
    EXPECT_EQ(Hepler::BattleObjectPoolManager::FindPool("fx_hit")->GetTotalCount(), 1);
}

}  // namespace
}  // namespace App::Runtime::Battle
