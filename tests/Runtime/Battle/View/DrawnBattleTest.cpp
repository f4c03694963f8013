// A battle drawn through the real views runs exactly as the same battle
// headless: the views read the simulation and feed nothing back.
#include <gtest/gtest.h>

#include <set>

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattlePresentation.h"
#include "App/Runtime/Battle/View/BattleSceneView.h"
#include "App/Runtime/Battle/View/BonesMapping.h"
#include "App/Runtime/Battle/View/EffectController.h"
#include "App/Runtime/Battle/View/RoleController.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/Transform.h"
#include "Vell/Render/SpriteRenderer.h"
#include "tests/Runtime/Battle/Determinism/Scenario/BattleScenario.h"
#include "tests/Runtime/Battle/View/ViewFixtures.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

// Runs the same duel scenario twice for each extra, first headless and then with art, a camera and
// the presentation's views installed, and compares the two outcomes down to the hash of each tick.
// Both setups come from the same DuelBattle arguments, so a difference can only enter with the
// drawing or the test's own hook. That hook runs in the drawn battle's ticks, reads roles and
// views and only counts what it finds. The counts are checked last, so that equal hashes cannot
// pass for a battle that drew nothing.
class DrawnBattleTest : public Vell::Test::EngineTest {};

// A role model with a weapon bone, as the shipped ones have.
Vell::Ref<Vell::GameObject> BonedModel(const std::string& name) {
    Vell::Ref<Vell::GameObject> model = Battle::Test::ModelTemplate(name);
    Vell::Ref<Vell::GameObject> bone = Vell::GameObject::Create("RightWeapon");
    bone->transform()->SetParent(model->transform(), false);
    // The bone is parented and placed before CorrectBone runs. Its name is the one the tick hook
    // looks for when it decides whether a role is carried.
    bone->transform()->localPosition({0.35f, 0.8f, 0.0f});
    model->AddComponent<Controllers::BonesMapping>()->CorrectBone();  // as the model is made
    return model;
}

TEST_F(DrawnBattleTest, ADrawnBattleHasTheHeadlessBattlesTickHashes) {
    using Scenario::DuelExtra;
    for (const DuelExtra extra : {DuelExtra::None, DuelExtra::Grab, DuelExtra::Transform}) {
        const bool grab = extra == DuelExtra::Grab, transform = extra == DuelExtra::Transform;
        SCOPED_TRACE(grab ? "with grabs" : transform ? "with hero transforms" : "plain");
        const Scenario::Outcome headless = Scenario::Run(Scenario::DuelBattle(400, true, extra));
        // A failed ASSERT leaves the whole test, not just this pass.
        ASSERT_EQ(headless.result, BATTLE_RESULT::BATTLE_RESULT_VICTORY);

        Battle::Test::InstallBattleArt(
            {Battle::Test::Asset("Units/hero_swordspirit", BonedModel("Hero_SwordSpirit")),
             Battle::Test::Asset("Units/monster_wolf", BonedModel("Monster_Wolf")),
             Battle::Test::Asset("Units/monster_bat", BonedModel("Monster_Bat"))});
        Vell::Ref<Vell::GameObject> camObj = Battle::Test::MakeBattleCamera();
        BattleViews views;
        BattlePresentation::Install(views, camObj->GetComponent<BattleCamera>().get());

        Scenario::BattleSetup battle = Scenario::DuelBattle(400, true, extra);
        std::set<const Role*> drawnRoles;
        int effectViews = 0;
        int misplaced = 0;
        int carried = 0;
        int transformedDrawn = 0;
        // The init-capture copies the scenario's own hook before the assignment replaces it;
        // captured by reference, it would call itself without end.
        battle.onTick = [&, own = battle.onTick](Logic& logic, int tick) {
            if (own) own(logic, tick);
            if (const Role* hero = logic.MainGamePlayer();
                hero != nullptr && hero->HeroInfo.heroTid == 1002) {
                const auto* view = dynamic_cast<const RoleController*>(hero->Controller());
                // The bool adds 0 or 1, so this counts ticks, not transformations.
                transformedDrawn += view != nullptr && hero->ModelScale > 1.1f;
            }
            for (Role* r : logic.AllRoleList) {
                auto* view = dynamic_cast<RoleController*>(r->Controller());
                if (view == nullptr || !view->IsRunning()) continue;
                // A set, because a role comes by again each tick; the pointers are only counted
                // afterwards, not followed.
                drawnRoles.insert(r);
                // A carried model hangs on the carrier's bone, wherever the logic has it.
                const Vell::Ref<Vell::Transform> holder = view->transform()->parent();
                if (holder.IsAlive() && holder->parent().IsAlive() &&
                    holder->parent()->gameObject()->name() == "RightWeapon") {
                    ++carried;
                    // A carried role counts as drawn but skips the position check, which its place
                    // on the bone could fail.
                    continue;
                }
                // Between ticks the holder is at most one step off the logic position.
                const Vell::Vector3 d =
                    view->GetPosition() - BattleMapManager::LogicToWorldPos(r->CurrPosition);
                // In world units: an offset of (0.3, 0.4, 0) has length 0.5 and passes, (1, 1, 0)
                // is about 1.41 and counts.
                if (d.magnitude() > 1.0f) ++misplaced;
            }
            for (const auto& e : Vell::FindObjectsOfType<EffectController>())
                if (e->IsRunning() && e->BoundMissile() != nullptr) ++effectViews;
        };
        Scenario::Options drawnOptions;
        drawnOptions.views = views;
        drawnOptions.makeScene = [](Vell::GameObject& root) -> BattleInstance* {
            return root.AddComponent<BattleSceneView>().get();
        };
        const Scenario::Outcome drawn = Scenario::Run(battle, drawnOptions);
        // The camera follows the finished battle no further.
        camObj->SetActive(false);
        Vell::Object::Destroy(camObj);

        EXPECT_EQ(drawn.result, headless.result);
        EXPECT_EQ(drawn.ticks, headless.ticks);
        EXPECT_EQ(drawn.tickHashes, headless.tickHashes);
        // It was really drawn: every fighter had a live view, missiles flew as effects.
        EXPECT_GE(drawnRoles.size(), 3u);
        EXPECT_GT(effectViews, 0);
        EXPECT_EQ(misplaced, 0);
        // Checks both ways: the grab pass needs at least one carried sighting, and the other two
        // must have none.
        EXPECT_EQ(carried > 0, grab);
        EXPECT_EQ(transformedDrawn > 0, transform);
    }
}

}  // namespace
}  // namespace App::Runtime::Battle
