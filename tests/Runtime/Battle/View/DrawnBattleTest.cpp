// A battle drawn through the real views runs exactly as the same battle
// headless: the views read the simulation and feed nothing back.
#include <gtest/gtest.h>

#include <set>

#include "App/Runtime/Battle/Logic/Map/BattleMapManager.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/View/BattleCamera.h"
#include "App/Runtime/Battle/View/BattlePresentation.h"
#include "App/Runtime/Battle/View/BattleSceneView.h"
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

class DrawnBattleTest : public Vell::Test::EngineTest {};

TEST_F(DrawnBattleTest, ADrawnBattleHasTheHeadlessBattlesTickHashes) {
    const Scenario::Outcome headless = Scenario::Run(Scenario::DuelBattle(400, true));
    ASSERT_EQ(headless.result, BATTLE_RESULT::BATTLE_RESULT_VICTORY);

    Battle::Test::InstallBattleArt();
    Vell::Ref<Vell::GameObject> camObj = Battle::Test::MakeBattleCamera();
    BattlePresentation::Install(BattleViews::Current(), camObj->GetComponent<BattleCamera>().get());

    Scenario::BattleSetup battle = Scenario::DuelBattle(400, true);
    std::set<const Role*> drawnRoles;
    int effectViews = 0;
    int misplaced = 0;
    battle.onTick = [&, own = battle.onTick](Logic& logic, int tick) {
        if (own) own(logic, tick);
        for (Role* r : logic.AllRoleList) {
            auto* view = dynamic_cast<RoleController*>(r->Controller());
            if (view == nullptr || !view->IsRunning()) continue;
            drawnRoles.insert(r);
            // Between ticks the holder is at most one step off the logic position.
            const Vell::Vector3 d = view->GetPosition() - BattleMapManager::LogicToWorldPos(r->CurrPosition);
            if (d.magnitude() > 1.0f) ++misplaced;
        }
        for (const auto& e : Vell::FindObjectsOfType<EffectController>())
            if (e->IsRunning() && e->BoundMissile() != nullptr) ++effectViews;
    };
    Scenario::Options drawnOptions;
    drawnOptions.makeScene = [](Vell::GameObject& root) -> BattleInstance* {
        return root.AddComponent<BattleSceneView>().get();
    };
    const Scenario::Outcome drawn = Scenario::Run(battle, drawnOptions);
    BattlePresentation::Uninstall(BattleViews::Current());

    EXPECT_EQ(drawn.result, headless.result);
    EXPECT_EQ(drawn.ticks, headless.ticks);
    EXPECT_EQ(drawn.tickHashes, headless.tickHashes);
    // It was really drawn: every fighter had a live view, missiles flew as effects.
    EXPECT_GE(drawnRoles.size(), 3u);
    EXPECT_GT(effectViews, 0);
    EXPECT_EQ(misplaced, 0);
}

}  // namespace
}  // namespace App::Runtime::Battle
