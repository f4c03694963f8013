/*
 * Gives battle tests a working Logic on a scene object built by hand. SetUp writes a hero table to
 * bytes, parses it back and hands it to Logic; Start then begins a battle with hero 1001, and
 * Spawn adds monsters, whose template ids need a row in that table.
 */
#pragma once
#include <memory>
#include <vector>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle::Test {

inline std::unique_ptr<cfg::Combat::FFHero> HeroTable(const std::vector<int>& ids) {
    std::vector<cfg::Combat::FFHeroCfg> rows(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        rows[i].ID = ids[i];
        rows[i].CollideRadius = 30;
        rows[i].ShakeMode = 1;
    }
    const cfg::Bytes bytes = cfg::WriteTable(rows);
    cfg::TableBuffer b(bytes);
    return std::make_unique<cfg::Combat::FFHero>(b);
}

// A headless battle scene: driver, scene component and Logic on one object,
// a hero 1001 and a monster template 2001.
class BattleTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        heroes = HeroTable({1001, 2001, 2002});
        root = Vell::GameObject::Create("FFBattle");
        scene = root->AddComponent<BattleInstance>().get();
        driver = root->AddComponent<FFBattleDriver>().get();
        logic = driver->Logic.get();
        // Logic gets a plain pointer here, so the table has to stay alive as long as the battle
        // uses it.
        logic->heroTable = heroes.get();
    }

    // Starts the battle the way the battle systems do.
    void Start() {
        BattleRoleData hero;
        hero.heroTid = 1001;
        logic->SetHeroList({hero}, {});
        BattleManager::StartLocalBattle(*logic, 1);
        logic->StartNormalBattle();
    }

    // A tid without a row makes the creation return null; AddRole is still called with it, and
    // LogicTest checks the log that follows.
    Role* Spawn(int tid = 2001, TSVector offset = {400, 0, 0}) {
        RoleConfig cfg;
        cfg.IsMonster = true;
        Role* r = logic->CreateCombatMonster(tid, cfg, offset, {}, false, -1, nullptr);
        logic->AddRole(r);
        return r;
    }

    // Declared before root, so it is destroyed after root lets go of the scene that points into
    // it.
    std::unique_ptr<cfg::Combat::FFHero> heroes;
    Vell::Ref<Vell::GameObject> root;
    BattleInstance* scene = nullptr;
    FFBattleDriver* driver = nullptr;
    Logic* logic = nullptr;
};

}  // namespace App::Runtime::Battle::Test
