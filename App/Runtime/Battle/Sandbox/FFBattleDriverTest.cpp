/*
 * Runs a self-contained battle as a small state machine that Update advances: let one frame pass,
 * load the design data, start the battle, wait three seconds, spawn the monsters. After that
 * Update has nothing left to do, and casting goes on from the battle's own tick through
 * CastEachTick. The phase field holds the progress, and Failed is an end state like Running.
 */
#include "App/Runtime/Battle/Sandbox/FFBattleDriverTest.h"

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "App/Runtime/Battle/Logic/Utils/BattleNumber.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"

namespace App::Runtime::Battle {

using ::Oru::App::Config::ConfigManager;
using AT = cfg::Role::AttrType;

void FFBattleDriverTest::Update() {
    switch (phase) {
        case Phase::WaitFrame:
            phase = Phase::LoadConfig;
            break;
        case Phase::LoadConfig:
            if (ConfigManager::Tables() == nullptr) {
                try {
                    // Taking the result here lets the check below see the outcome of the load in
                    // the same call. An exception is only logged; that check decides whether to go
                    // on.
                    ConfigManager::Init().Result();
                } catch (const std::exception& e) {
                    Vell::Log::Error(std::string("Sandbox battle: design data failed to load: ") + e.what());
                }
            }
            // A hero table already set on Logic is enough to start without the design data; the
            // phase fails only when both are missing.
            if (ConfigManager::Tables() == nullptr && Logic->heroTable == nullptr) {
                phase = Phase::Failed;
                return;
            }
            StartBattle();
            phase = Phase::WaitMonsters;
            waited_ = 0.0f;
            break;
        case Phase::WaitMonsters:
            waited_ += Vell::Time::deltaTime;
            // Time is summed from the first Update after StartBattle: at 0.5 s a frame the
            // monsters come on the sixth call.
            if (waited_ >= 3.0f) {
                SpawnMonsters();
                phase = Phase::Running;
            }
            break;
        default:
            break;
    }
}

void FFBattleDriverTest::StartBattle() {
    ChangeBattleScene("Level_01_1");
    BattleRoleData hero;
    hero.heroTid = heroId;
    // Both rates stay 0 when the vertical table is not there.
    std::int64_t healRate = 0, critHurt = 0;
    if (const cfg::Tables* t = ConfigManager::Tables(); t != nullptr && t->FFVertical() != nullptr) {
        healRate = t->FFVertical()->InitHealRate();
        critHurt = t->FFVertical()->InitCritHurtP();
    }
    hero.extraAttr.roleAttrs = {{AT::HP, 100000},
                                {AT::Attack, 1},
                                {AT::MoveSpeed, 0},
                                {AT::HealRate, healRate},
                                {AT::CritHurtP, critHurt}};
    hero.artiList.emplace_back(130014);
    Logic->SetHeroList({hero}, {});
    BattleManager::StartLocalBattle(*Logic, 1);
    Logic->StartNormalBattle();
    Started = true;
}

void FFBattleDriverTest::SpawnMonsters() {
    const struct {
        TSVector pos;
        std::int64_t hp, attack, speed;
    } spawns[] = {{{400, 0, 0}, 20000, 100, 100}, {{700, 0, 0}, 20000, 1, 1}};
    for (const auto& s : spawns) {
        RoleConfig cfg;
        cfg.IsMonster = true;
        HeroAttr attr;
        attr.roleAttrs = {{AT::HP, s.hp}, {AT::Attack, s.attack}, {AT::MoveSpeed, s.speed}};
        Role* m = Logic->CreateCombatMonster(monsterId, cfg, s.pos, attr, false, -1, nullptr);
        // A monster that could not be created is skipped, and the other one still joins.
        if (m == nullptr) continue;
        Logic->AddRole(m);
        m->IsPlayerControlled = false;
        m->AutoCastManualSkill = false;
        m->AutoAttack = true;
    }
    // Auto attack and auto cast are switched off for the player, so that casts come from
    // CastEachTick. The skills in castSkills are added first because that method looks them up on
    // the role.
    if (Role* p = Logic->MainGamePlayer()) {
        p->IsGamePlayer = true;
        p->IsPlayerControlled = true;
        p->AutoCastManualSkill = false;
        p->AutoAttack = false;
        p->ManualControlEnabled = true;
        for (int id : castSkills) p->AddExtraSkill(id);
    }
    // The callback holds a bare this, so the driver has to live as long as the battle keeps
    // calling it.
    Logic->SetLuaBattleUpdateFunc([this](FP) { CastEachTick(); });
    DelScene();
}

void FFBattleDriverTest::CastEachTick() {
    Role* p = Logic->MainGamePlayer();
    if (p == nullptr) return;
    // The cast interval is 2000 ms, counted in seconds of battle time.
    const FP interval = BattleNumber::MsToSeconds(2000);
    for (int id : castSkills) {
        // A skillReady function, when set, replaces the cooldown test completely. Otherwise a
        // skill the role does not have counts as not ready.
        if (skillReady) {
            if (!skillReady(p, id)) continue;
        } else if (const Skill* s = p->GetSkillById(id, false);
                   s == nullptr || s->cooldown.CDTime > FP::Zero) {
            continue;
        }
        // One clock serves all skills, so a cast resets it and the later ids of the same tick must
        // wait: earlier ids in castSkills go first. The comparison is strict: at a step of 0.5 s
        // the clock reads 2.0 on the fifth tick, which is not enough, and 2.5 on the sixth, which
        // casts.
        if (castClock_ > interval) {
            if (recordCastSkill) {
                recordCastSkill(p, id);
            } else {
                p->RecordCastSkillOperate(id, 0);
            }
            castClock_ = FP::Zero;
        }
    }
    castClock_ += Const::FixedDeltaTime;
}

}  // namespace App::Runtime::Battle
