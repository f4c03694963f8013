/*
 * Fights one small battle to its end several times and checks that the outcome follows from the
 * hero's attack and not from frame length or logging. The fixture builds hero, skill and skill
 * group tables in code; Run hands them to a new Logic, starts the battle, adds two monsters and
 * steps the engine until a result callback settles victory or defeat. The same callback folds the
 * state of the roles into a hash, so runs can be compared by result, tick count and hash. The
 * tables must be in place before the battle starts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "App/Config/TableBuffer.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/RoleTables.h"
#include "App/Runtime/Battle/Logic/Scene/BattleInstance.h"
#include "App/Runtime/Battle/Logic/Scene/FFBattleDriver.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleLog.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using AT = cfg::Role::AttrType;

// Rows go to bytes and back, so the table is filled by its own reader, as one loaded from data
// would be.
template <typename Table, typename Row>
std::unique_ptr<Table> MakeTable(const std::vector<Row>& rows) {
    const cfg::Bytes bytes = cfg::WriteTable(rows);
    cfg::TableBuffer b(bytes);
    return std::make_unique<Table>(b);
}

// The result stays at DEFAULT when the frame limit is reached first, so a battle that never ends
// fails the comparison with VICTORY or DEFEAT and does not hang.
struct Outcome {
    BATTLE_RESULT result = BATTLE_RESULT::BATTLE_RESULT_DEFAULT;
    int ticks = 0;
    std::uint64_t hash = 0;
};

// A hero 1001 with a melee basic attack against two monsters 2001, run by the
// scene driver on whole engine frames until the mode's result check ends it.
class RoleBattleTest : public Vell::Test::EngineTest {
protected:
    // The ids tie the three tables together: hero 1001 names basic skill 11 and group 1 joins the
    // two, and 2001, 21 and group 2 do the same for the monster. Run creates its roles by these
    // hero ids too, so an id has to change everywhere at once.
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<cfg::Combat::FFHeroCfg> heroRows(2);
        heroRows[0].ID = 1001;
        heroRows[0].BasicSkill = {11};
        heroRows[1].ID = 2001;
        heroRows[1].BasicSkill = {21};
        heroRows[1].BirthTime = 200;
        for (auto& r : heroRows) r.CollideRadius = 30;
        heroes = MakeTable<cfg::Combat::FFHero>(heroRows);
        std::vector<cfg::Combat::FFSkillCfg> skillRows(2);
        skillRows[0].ID = 11;
        skillRows[0].CD = 500;
        skillRows[1].ID = 21;
        skillRows[1].CD = 800;
        for (auto& s : skillRows) {
            s.NormalAttack = true;
            s.MaxRange = 60;
            s.TargetType = cfg::TargetType::Nearest;
            s.TargetSide = -1;
            s.AffectedSide = -1;
            // A small circle on the target: the one struck.
            s.AreaCenter = cfg::CenterType::Target;
            s.AreaShape = cfg::EShape::Circle;
            s.AreaArg1 = 10;
            s.AttackType = cfg::HurtType::PAtt;
            s.BaseRatio = 10000;
            s.ScatterType = std::make_unique<cfg::ScatterTypeNone>();
        }
        skills = MakeTable<cfg::Combat::FFSkill>(skillRows);
        std::vector<cfg::Combat::FFSkillGroupCfg> groupRows(2);
        groupRows[0].ID = 1;
        groupRows[0].HeroId = 1001;
        groupRows[0].SkillID = 11;
        groupRows[1].ID = 2;
        groupRows[1].HeroId = 2001;
        groupRows[1].SkillID = 21;
        groups = MakeTable<cfg::Combat::FFSkillGroup>(groupRows);
        // Raw pointers are handed over; the unique_ptr members keep the table alive until TearDown
        // has cleared the override. The two null entries are the skill control and skill action
        // tables.
        RoleTables::Override({groups.get(), nullptr, nullptr, 0});
    }
    void TearDown() override {
        RoleTables::ClearOverride();
        EngineTest::TearDown();
    }

    // Builds its own root object and Logic and destroys them at the end, so a test can call it
    // repeatedly over the same tables. With the defaults the limit is 6000 frames of 0.034 s,
    // which is 204 s of engine time.
    Outcome Run(std::int64_t heroAttack, float stepSeconds = 0.034f, int maxFrames = 6000) {
        Vell::Ref<Vell::GameObject> root = Vell::GameObject::Create("FFBattle");
        root->AddComponent<BattleInstance>();
        FFBattleDriver* driver = root->AddComponent<FFBattleDriver>().get();
        Logic* logic = driver->Logic.get();
        logic->heroTable = heroes.get();
        logic->skillTable = skills.get();
        BattleRoleData hero;
        hero.heroTid = 1001;
        hero.extraAttr.roleAttrs = {{AT::HP, 3000}, {AT::Attack, heroAttack}, {AT::MoveSpeed, 300}};
        logic->SetHeroList({hero}, {});
        Outcome out;
        // Hashed at the end of every logic tick, so the engine's frame length
        // does not enter it.
        std::uint64_t h = 1469598103934665603ull;
        // Xor and then multiply makes the order of the values count, not just their sum.
        auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        // Holds references to locals of Run, so it must not be called once Run has returned.
        logic->SetCheckFFBattleResultFunction([&out, &mix, &h, logic](int) {
            for (const Role* r : logic->AllRoleList) {
                // Raw fixed-point values go in, so a difference in the last bit is enough to
                // change the hash.
                mix(static_cast<std::uint64_t>(r->CurrPosition.x.RawValue()));
                mix(static_cast<std::uint64_t>(r->CurrPosition.y.RawValue()));
                mix(static_cast<std::uint64_t>(r->CurrPosition.z.RawValue()));
                mix(static_cast<std::uint64_t>(r->HP));
                mix(static_cast<std::uint64_t>(r->CurrState));
            }
            // Stored ahead of the early return, so the hash includes the tick that decides the
            // battle.
            out.hash = h;
            if (out.result != BATTLE_RESULT::BATTLE_RESULT_DEFAULT) return;
            Role* p = logic->MainGamePlayer();
            // The hero's death is tested first: if the hero and the last monster fall in the same
            // tick, the outcome is DEFEAT.
            if (p != nullptr && p->IsDead()) {
                out.result = BATTLE_RESULT::BATTLE_RESULT_DEFEAT;
            } else if (logic->AliveCount[cfg::SideType::Enemy] == 0) {
                out.result = BATTLE_RESULT::BATTLE_RESULT_VICTORY;
            }
            if (out.result != BATTLE_RESULT::BATTLE_RESULT_DEFAULT) logic->FinishBattle(out.result);
        });
        BattleManager::StartLocalBattle(*logic, 7);
        logic->StartNormalBattle();
        // Without the player's hand the hero decides for itself.
        if (Role* p = logic->MainGamePlayer(); p != nullptr) p->IsPlayerControlled = false;
        // Both monsters have to be in before the first Step, because with no enemy alive the
        // callback would report VICTORY at once.
        for (TSVector at : {TSVector{300, 0, 0}, TSVector{420, 40, 0}}) {
            RoleConfig cfg;
            cfg.IsMonster = true;
            HeroAttr attr;
            attr.roleAttrs = {{AT::HP, 900}, {AT::Attack, 60}, {AT::MoveSpeed, 200}};
            Role* m = logic->CreateCombatMonster(2001, cfg, at, attr, false, -1, nullptr);
            // ASSERT_NE needs a function that returns void, so a null monster is reported here and
            // then passed over by the check below.
            EXPECT_NE(m, nullptr);
            if (m != nullptr) logic->AddRole(m);
        }
        for (int i = 0; i < maxFrames && out.result == BATTLE_RESULT::BATTLE_RESULT_DEFAULT; ++i) {
            Vell::Engine::Step(stepSeconds);
        }
        // Read now because logic is a raw pointer into the driver and must not be used after the
        // destroy.
        out.ticks = logic->LogicFrameCount;
        logic->OnBattleCleanUp();
        Vell::Object::Destroy(root);
        Vell::Engine::Step(0.034f);
        return out;
    }

    std::unique_ptr<cfg::Combat::FFHero> heroes;
    std::unique_ptr<cfg::Combat::FFSkill> skills;
    std::unique_ptr<cfg::Combat::FFSkillGroup> groups;
};

// Attack 400 is enough against two monsters of 900 HP; with attack 5 the hero's 3000 HP run out
// first. The first run is the yardstick for the others.
TEST_F(RoleBattleTest, AStrongHeroWinsAndAWeakOneLosesTheSameWayEveryRun) {
    const Outcome win = Run(400);
    EXPECT_EQ(win.result, BATTLE_RESULT::BATTLE_RESULT_VICTORY);
    const Outcome again = Run(400);
    EXPECT_EQ(again.result, win.result);
    EXPECT_EQ(again.ticks, win.ticks);
    EXPECT_EQ(again.hash, win.hash);
    // Another engine frame length runs the same ticks.
    const Outcome uneven = Run(400, 0.05f);
    EXPECT_EQ(uneven.ticks, win.ticks);
    EXPECT_EQ(uneven.hash, win.hash);
    // The battle log writes lines only; it changes nothing of the simulation.
    Global::BattleLog = true;
    const Outcome logged = Run(400);
    // The switch is global, so it goes back before the next run and before other tests.
    Global::BattleLog = false;
    EXPECT_EQ(logged.hash, win.hash);

    const Outcome loss = Run(5);
    EXPECT_EQ(loss.result, BATTLE_RESULT::BATTLE_RESULT_DEFEAT);
    EXPECT_GT(loss.ticks, win.ticks);
}

}  // namespace
}  // namespace App::Runtime::Battle
