// Gold and experience pieces: they rest, fly home, land once and are reused.
#include <gtest/gtest.h>

#include <set>

#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattlePresentation.h"
#include "App/Runtime/Battle/View/BattleSceneView.h"
#include "App/Runtime/Battle/View/DropModelCtrl.h"
#include "App/Runtime/Battle/View/ResRecorder.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Core/GameObject.h"
#include "Vell/Core/Time.h"
#include "Vell/Core/Transform.h"
#include "tests/Runtime/Battle/Determinism/Scenario/BattleScenario.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

constexpr float kFrame = 0.01f;

// A loaded piece model: kept under an inactive holder, as loaded prefabs are.
Vell::Ref<Vell::GameObject> PieceModel(const std::string& name) {
    Vell::Ref<Vell::GameObject> holder = Vell::GameObject::Create("Template");
    holder->SetActive(false);
    Vell::Ref<Vell::GameObject> model = Vell::GameObject::Create(name);
    model->transform()->SetParent(holder->transform(), false);
    return model;
}

int Live(const std::string& name) {
    const ResRecorder::CounterDict* counts = ResRecorder::InsCounterDict();
    const int* n = counts != nullptr ? counts->Find(name) : nullptr;
    return n != nullptr ? *n : 0;
}

class DropModelTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Vell::GameObject::Create("FFBattle");
        scene = root->AddComponent<BattleSceneView>().get();
        driver = root->AddComponent<FFBattleDriver>();
        scene->_goldModelObj = PieceModel("gold");
        scene->_expModelObj = PieceModel("exp");
        hero = NewHero({0, 0, 0});
    }
    void TearDown() override {
        Vell::Time::timeScale = 1.0f;
        EngineTest::TearDown();
    }

    static RoleController* NewHero(Vell::Vector3 at) {
        Vell::Ref<Vell::GameObject> go = Vell::GameObject::Create("hero");
        go->transform()->position(at);
        RoleController* view = go->AddComponent<RoleController>().get();
        view->Running = true;
        return view;
    }

    // A piece at `at` flying to `target`; the piece just made or reused.
    Vell::Ref<DropModelCtrl> Drop(Vell::Vector3 at, RoleController* target, DropItemModelType kind) {
        scene->CreateItemModel(at, target, kind, [this] { ++landed; });
        Vell::Ref<DropModelCtrl> made;
        for (const Vell::Ref<DropModelCtrl>& p : Vell::FindObjectsOfType<DropModelCtrl>())
            if (p->flyTime == 0.0f && !p->Recycled) made = p;
        return made;
    }

    // Steps frames until `done` holds, at most `limit` seconds; the seconds stepped.
    template <class Done>
    static float StepUntil(Done done, float limit = 10.0f) {
        float t = 0.0f;
        while (!done() && t < limit) {
            Frames(1, kFrame);
            t += kFrame;
        }
        return t;
    }

    Vell::Ref<Vell::GameObject> root;
    BattleSceneView* scene = nullptr;
    Vell::Ref<FFBattleDriver> driver;
    RoleController* hero = nullptr;
    int landed = 0;
};

TEST_F(DropModelTest, APieceRestsThenFliesHomeAtItsSpeedAndLandsOnceAboveTheTarget) {
    const struct {
        const char* name;
        Vell::Vector3 heroAt;
        float timeScale;
        DropItemModelType kind;
        float speed;   // world units per second
        float flight;  // seconds of game time
    } cases[] = {
        // The target point is 0.6 above the view: 6 units away, 0.3 s.
        {"a long flight", {6, -0.6f, 0}, 1.0f, DropItemModelType::GoldItem, 20.0f, 0.3f},
        {"a short flight at the least speed",
         {1.5f, -0.6f, 0},
         1.0f,
         DropItemModelType::ExpItem,
         10.0f,
         0.15f},
        {"at half time scale", {6, -0.6f, 0}, 0.5f, DropItemModelType::GoldItem, 20.0f, 0.3f},
        {"at double time scale", {0, 2.4f, 0}, 2.0f, DropItemModelType::ExpItem, 10.0f, 0.3f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Vell::Time::timeScale = c.timeScale;
        hero->transform()->position(c.heroAt);
        landed = 0;
        Vell::Ref<DropModelCtrl> piece = Drop({0, 0, 5}, hero, c.kind);
        ASSERT_TRUE(piece.IsAlive());
        EXPECT_FLOAT_EQ(piece->transform()->position().z, 0.0f);  // ordered to a role view at z 0

        // It rests where it dropped for 2 s of game time.
        StepUntil([&] { return false; }, 1.9f / c.timeScale);
        EXPECT_EQ(piece->transform()->position(), (Vell::Vector3{0, 0, 0}));
        const float t = 1.9f / c.timeScale + StepUntil([&] { return landed > 0; });
        EXPECT_NEAR(t, (DropModelCtrl::StayTime + c.flight) / c.timeScale, 3 * kFrame / c.timeScale);
        EXPECT_FLOAT_EQ(piece->flySpeed, c.speed);
        EXPECT_EQ(landed, 1);
        EXPECT_EQ(piece->transform()->position(), (c.heroAt + Vell::Vector3{0, DropModelCtrl::FlyHeight, 0}));
        EXPECT_TRUE(piece->Recycled);
        EXPECT_FALSE(piece->gameObject()->activeSelf());
        const auto& queue =
            c.kind == DropItemModelType::GoldItem ? scene->FreeGoldObjQueue : scene->FreeExpObjQueue;
        EXPECT_EQ(queue.Count(), 1u);
        Frames(300, kFrame);
        EXPECT_EQ(landed, 1);
    }
    // Every flight after the first of a kind reused that kind's piece.
    EXPECT_EQ(Vell::FindObjectsOfType<DropModelCtrl>(true).size(), 2u);

    // A piece homes on a target that moves in flight.
    Vell::Time::timeScale = 1.0f;
    landed = 0;
    hero->transform()->position({6, 0, 0});
    Vell::Ref<DropModelCtrl> piece = Drop({0, 0, 0}, hero, DropItemModelType::GoldItem);
    StepUntil([&] { return piece->flyStarted; });
    Frames(5, kFrame);
    hero->transform()->position({-3, 1, 0});
    StepUntil([&] { return landed > 0; });
    EXPECT_EQ(piece->transform()->position(), (Vell::Vector3{-3, 1.6f, 0}));

    // Stopped time stops the rest.
    Vell::Time::timeScale = 0.0f;
    landed = 0;
    piece = Drop({1, 1, 0}, hero, DropItemModelType::GoldItem);
    Frames(1000, kFrame);
    EXPECT_EQ(piece->flyTime, 0.0f);
    EXPECT_EQ(landed, 0);
}

TEST_F(DropModelTest, APieceWhoseTargetGoesIsDestroyedWithoutItsCallback) {
    const struct {
        const char* name;
        float goneAt;     // seconds after the drop
        float destroyAt;  // seconds after the drop
        bool destroyObject;
    } cases[] = {
        {"stopped during the rest: at the end of the rest", 1.0f, 2.0f, false},
        {"stopped in flight: at once", 2.05f, 2.05f, false},
        {"its object destroyed in flight: at once", 2.05f, 2.05f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        landed = 0;
        RoleController* target = NewHero({20, 0, 0});  // a flight of over a second
        Vell::Ref<DropModelCtrl> piece = Drop({0, 0, 0}, target, DropItemModelType::ExpItem);
        const std::string name = piece->gameObject()->name();
        const int live = Live(name);
        float t = StepUntil([] { return false; }, c.goneAt);
        if (c.destroyObject) {
            Vell::Object::Destroy(target->gameObject());
        } else {
            target->Running = false;
        }
        t += StepUntil([&] { return !piece->IsAlive(); });
        EXPECT_NEAR(t, c.destroyAt, 3 * kFrame);
        EXPECT_EQ(landed, 0);
        EXPECT_TRUE(scene->FreeExpObjQueue.Empty());
        EXPECT_EQ(Live(name), live - 1);
    }
}

TEST_F(DropModelTest, AFixedPointIsReachedWithoutARoleViewAndAPieceLandingAfterTheBattleIsDestroyed) {
    Vell::Ref<DropModelCtrl> piece = Drop({0, 0, 0}, hero, DropItemModelType::GoldItem);
    piece->SetFlyTargetPos({3, 1, 7});
    EXPECT_FLOAT_EQ(piece->transform()->position().z, -3.0f);
    EXPECT_FALSE(piece->targetCtrl.IsSet());
    Vell::Object::Destroy(hero->gameObject());
    StepUntil([&] { return landed > 0; });
    EXPECT_EQ(landed, 1);  // the callback of the earlier order
    EXPECT_EQ(piece->transform()->position(), (Vell::Vector3{3, 1.6f, 7}));
    EXPECT_EQ(scene->FreeGoldObjQueue.Count(), 1u);

    // With the battle driver gone a landed piece is destroyed, and its
    // callback, which credits a role of that battle, is not run.
    hero = NewHero({5, 0, 0});
    piece = Drop({0, 0, 0}, hero, DropItemModelType::GoldItem);
    const std::string name = piece->gameObject()->name();
    const int live = Live(name);
    Vell::Object::Destroy(driver);
    landed = 0;
    StepUntil([&] { return !piece->IsAlive(); });
    EXPECT_EQ(landed, 0);
    EXPECT_TRUE(scene->FreeGoldObjQueue.Empty());
    EXPECT_EQ(Live(name), live - 1);
}

// The clean-up lists what a battle left behind: pieces still resting or
// flying then are released with the landed ones, not later with the scene.
TEST_F(DropModelTest, TheCleanUpReleasesPiecesStillOutAsWellAsLandedOnes) {
    Vell::Ref<DropModelCtrl> landedPiece = Drop({0, 0, 0}, hero, DropItemModelType::GoldItem);
    StepUntil([this] { return landed > 0; });
    ASSERT_EQ(scene->FreeGoldObjQueue.Count(), 1u);
    const Vell::Ref<DropModelCtrl> flying = Drop({0, 0, 0}, NewHero({20, 0, 0}), DropItemModelType::ExpItem);
    StepUntil([] { return false; }, 1.0f);
    const Vell::Ref<DropModelCtrl> resting = Drop({0, 0, 0}, NewHero({20, 0, 0}), DropItemModelType::ExpItem);
    StepUntil([] { return false; }, 1.05f);
    ASSERT_TRUE(flying->flyStarted);
    ASSERT_FALSE(resting->flyStarted);
    const std::string gold = landedPiece->gameObject()->name(), exp = flying->gameObject()->name();
    ASSERT_EQ(Live(exp), 2);

    scene->ClearItemDropModel();
    EXPECT_EQ(Live(gold), 0);
    EXPECT_EQ(Live(exp), 0);
    Frames(1, kFrame);
    EXPECT_TRUE(Vell::FindObjectsOfType<DropModelCtrl>(true).empty());
    EXPECT_EQ(landed, 1);
}

class DropModelBattleTest : public Vell::Test::EngineTest {};

// A drawn battle with a drop every few ticks: every piece lands on the hero and
// the pieces alive at once stay a small set, however many drops there are.
TEST_F(DropModelBattleTest, ALongDrawnBattleLandsItsDropsWithABoundedSetOfPieces) {
    Battle::Test::InstallBattleArt({Battle::Test::Asset("units/fi1002", PieceModel("gold_piece")),
                                    Battle::Test::Asset("units/FI1001", PieceModel("exp_piece"))});
    Vell::Ref<Vell::GameObject> camObj = Battle::Test::MakeBattleCamera();
    BattleViews views;
    BattlePresentation::Install(views, camObj->GetComponent<BattleCamera>().get());

    Scenario::BattleSetup battle = Scenario::DuelBattle(400, true);
    // Harmless waves keep it going for a thousand ticks.
    const Scenario::Spawn wave = battle.spawns.front();
    for (int tick = 150; tick <= 1050; tick += 150) {
        Scenario::Spawn s = wave;
        s.tick = tick;
        s.attack = 0;
        battle.spawns.push_back(s);
    }
    battle.maxTicks = 1500;
    int dropped = 0, arrived = 0;
    std::size_t mostPieces = 0;
    battle.onTick = [&, own = battle.onTick](Logic& logic, int tick) {
        if (own) own(logic, tick);
        Role* hero = logic.MainGamePlayer();
        if (tick % 3 != 0 || hero == nullptr || logic.BattleInstance == nullptr) return;
        const auto kind = tick % 2 == 0 ? DropItemModelType::GoldItem : DropItemModelType::ExpItem;
        logic.BattleInstance->CreateDropItem(hero->CurrPosition, kind, [&arrived] { ++arrived; });
        ++dropped;
        mostPieces = std::max(mostPieces, Vell::FindObjectsOfType<DropModelCtrl>(true).size());
    };
    Scenario::Options options;
    options.views = views;
    options.makeScene = [](Vell::GameObject& root) -> BattleInstance* {
        return root.AddComponent<BattleSceneView>().get();
    };
    Scenario::Run(battle, options);
    // The camera follows the finished battle no further.
    camObj->SetActive(false);
    Vell::Object::Destroy(camObj);

    ASSERT_GT(dropped, 300);
    // All but those still resting or flying when the battle ended.
    EXPECT_GT(arrived, dropped - 30);
    // About 2.3 s of drops at one per 0.1 s live at once.
    EXPECT_LE(mostPieces, 30u);
    // Pieces left in the air when the battle goes end with it.
    for (int i = 0; i < 300; ++i) Vell::Engine::Step(kFrame);
    EXPECT_TRUE(Vell::FindObjectsOfType<DropModelCtrl>(true).empty());
    ASSERT_NE(ResRecorder::InsCounterDict(), nullptr);
    for (const char* name : {"gold_piece(Clone)", "exp_piece(Clone)"}) {
        EXPECT_TRUE(ResRecorder::InsCounterDict()->ContainsKey(name)) << name;
        EXPECT_EQ(Live(name), 0) << name;
    }
}

}  // namespace
}  // namespace App::Runtime::Battle
