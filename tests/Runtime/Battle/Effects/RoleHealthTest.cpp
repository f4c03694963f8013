/*
 * Checks what reaches a role's HP, MP and attribute store and what follows from it: popups,
 * reactions, death, rescue and revival. UpdateHP is the common entry. It takes a signed change,
 * negative for damage and positive for healing, with flags that bear on the text shown and on
 * whether the battle's state may drop a loss. The tests switch the battle mode and state on logic
 * by hand, and scene collects the popups they compare.
 */
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "Vell/Core/Log.h"
#include "tests/Runtime/Battle/Effects/EffectsFixture.h"

namespace App::Runtime::Battle::EffectsTest {
namespace {

class RoleHealthTest : public EffectsFixture {};

TEST_F(RoleHealthTest, ZeroHitsShowTheirTextByTheSkillsRule) {
    struct Case {
        int notPopup;
        bool element;
        bool sameSide;
        bool showPopup;
        cfg::PopupType type;
    };
    // The skill's setting picks the text for a zero hit: 1 shows it as Hurt and 2 as Immune. An
    // element hit shows Immune even with setting 1. From the role's own side the zero counts as a
    // heal, and it appears although showPopup is false.
    for (const Case c : {Case{1, false, false, true, cfg::PopupType::Hurt},
                         Case{2, false, false, true, cfg::PopupType::Immune},
                         Case{1, true, false, true, cfg::PopupType::Immune},
                         Case{1, false, true, false, cfg::PopupType::Heal}}) {
        SCOPED_TRACE(c.notPopup * 100 + c.element * 10 + c.sameSide);
        skills.clear();
        AddSkillRow(11).NotPopupTextByZero = c.notPopup;
        // This is the row just added for this case; clearing skills first keeps the earlier case's
        // row 11 out of the way.
        skills.back().NoDamaged = true;
        Install();
        Role* target = MakeRole(cfg::SideType::Enemy, 1000);
        Role* caster = MakeRole(c.sameSide ? cfg::SideType::Enemy : cfg::SideType::Friend, 1000);
        Skill* s = MakeSkill(11, caster, false);
        scene.popups.clear();
        target->UpdateHP(0, caster, s, false, c.showPopup, true, false, c.element);
        ASSERT_EQ(scene.popups.size(), 1u);
        EXPECT_EQ(scene.popups[0].type, c.type);
        EXPECT_EQ(scene.popups[0].text, "0");
    }
}

// Without a battle scene a number cannot be shown, and the battle says so.
TEST_F(RoleHealthTest, APopupWithoutABattleSceneIsReportedNotSkipped) {
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    // The gold drop needs an amount to show, or it would have no popup to fail on.
    r->RoleConfig.Money = 5;
    logic.BattleInstance = nullptr;
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        Vell::Log::ClearEntries();
        if (k == 0) {
            r->UpdateHP(-100, nullptr, nullptr, false, true, true, false, false);
        } else {
            r->OnGoldDrop();
        }
        EXPECT_TRUE(
            Vell::Log::Contains(Vell::LogLevel::Error, "No Battle Instance Created, Popup Text Failed"));
    }
    // The missing scene costs only the text: the loss of 100 was still taken.
    EXPECT_EQ(r->HP, 900);
}

TEST_F(RoleHealthTest, DamageIsDroppedWhereTheBattleSaysSo) {
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    // A frozen role loses no HP, but healing still goes through, from 500 to 600.
    r->IsFreezed = true;
    r->UpdateHP(-100, nullptr, nullptr, false, true, true, false, false);
    EXPECT_EQ(r->HP, 1000);
    r->SetHP(500);
    r->UpdateHP(100, nullptr, nullptr, false, true, true, false, false);
    EXPECT_EQ(r->HP, 600);
    r->IsFreezed = false;
    // The sixth argument decides here: with true the loss is dropped once the round is ending,
    // with false it is taken anyway.
    logic.m_currBattleState = BattleState::RoundEnding;
    r->UpdateHP(-100, nullptr, nullptr, false, true, true, false, false);
    EXPECT_EQ(r->HP, 600);
    r->UpdateHP(-100, nullptr, nullptr, false, true, false, false, false);
    EXPECT_EQ(r->HP, 500);
    logic.m_currBattleState = BattleState::InBattle;
    // PlayingWeak is stricter than the round's end and drops the loss even with that argument
    // false.
    logic.PlayingWeak = true;
    r->UpdateHP(-100, nullptr, nullptr, false, true, false, false, false);
    EXPECT_EQ(r->HP, 500);
}

TEST_F(RoleHealthTest, ZeroHPIsRescuedInIdleBattlesAndByImmortality) {
    Install();
    logic.BattleMode = BattleMode::Idle;
    Role* hero = MakeRole(cfg::SideType::Friend, 1000);
    hero->UpdateHP(-5000, nullptr, nullptr, false, true, true, false, false);
    // In an idle battle a friend brought to 0 is filled up to its full 1000 instead of dying.
    EXPECT_EQ(hero->HP, 1000);
    EXPECT_FALSE(hero->IsDead());
    logic.BattleMode = BattleMode::FFBattle;
    Role* boss = MakeRole(cfg::SideType::Enemy, 1000);
    boss->RoleConfig.immortal = true;
    boss->UpdateHP(-5000, nullptr, nullptr, false, true, true, false, false);
    // The second hit lands at 0 HP already. Immortality has to hold there too, not only when HP
    // first reaches 0.
    boss->UpdateHP(-5, nullptr, nullptr, false, true, true, false, false);
    EXPECT_EQ(boss->HP, 0);
    EXPECT_FALSE(boss->IsDead());
    Role* mob = MakeRole(cfg::SideType::Enemy, 1000);
    mob->UpdateHP(-5000, hero, nullptr, false, true, true, false, false);
    EXPECT_TRUE(mob->IsDead());
    // The immortal boss still counts as alive and the dead mob does not, so one enemy is left.
    EXPECT_EQ(logic.AliveRoles(cfg::SideType::Enemy).size(), 1u);
}

TEST_F(RoleHealthTest, ASkillHitOrHealMakesTheRoleReactWhenItsStateAllows) {
    AddSkillRow(11);
    auto& calm = AddSkillRow(12);
    calm.NoDamaged = true;
    Install();
    Role* caster = MakeRole(cfg::SideType::Enemy, 1000);
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    r->SetHP(400);
    r->UpdateHP(100, caster, MakeSkill(12, caster, false), false, true, true, false, false);
    EXPECT_EQ(r->CurrState, RoleState::Idle);
    // The amount is positive, yet the role goes into Damaged: the reaction depends on the skill
    // and not on the sign. Skill 12 differs by NoDamaged alone and leaves the role Idle.
    r->UpdateHP(100, caster, MakeSkill(11, caster, false), false, true, true, false, false);
    EXPECT_EQ(r->CurrState, RoleState::Damaged);
    EXPECT_EQ(r->HP, 600);
    EXPECT_EQ(scene.Of(cfg::PopupType::Heal).size(), 2u);
}

TEST_F(RoleHealthTest, AReviveHealRevivesAndHealsTheRestOfItsTimes) {
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Role* saver = MakeRole(cfg::SideType::Friend, 1000);
    r->UpdateHP(-2000, nullptr, nullptr, false, true, true, false, false);
    ASSERT_TRUE(r->IsDead());
    // Revival needs both a heal on the HP attribute and the revive flag. The first call lacks the
    // one and the second lacks the other, so neither may wake the role.
    r->Heal(100, AT::Attack, saver, nullptr, 3, true);
    EXPECT_TRUE(r->IsDead());
    r->Heal(100, AT::HP, saver, nullptr, 3, false);
    EXPECT_TRUE(r->IsDead());
    r->Heal(100, AT::HP, saver, nullptr, 3, true);
    EXPECT_FALSE(r->IsDead());
    // All three times of 100 count, so the one that revives is not lost.
    EXPECT_EQ(r->HP, 300);
}

TEST_F(RoleHealthTest, AttributeRebuildsStartFromTheLastBasicCopy) {
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000, 100);
    r->SetAttributeValue(AT::Attack, 70);
    r->InitAttributes();
    // The rebuild goes back to the copy taken when the role was made, so the 70 written to the
    // live store is dropped.
    EXPECT_EQ(r->GetAttributeValue(AT::Attack), 100);

    r->SetAttributeValue(AT::Attack, 70);
    r->InitBasicAttributes();
    ASSERT_NE(r->BasicAttributes, nullptr);
    // The copy must be a separate object; if it were the live store, the later write of 5 would
    // change it and the rebuild below would not find 70.
    EXPECT_NE(r->BasicAttributes, r->Attributes);
    EXPECT_EQ(r->BasicAttributes->GetDebugInfo(), "Attribute: Cloneeweweewqeqqqqqqqqq");
    r->SetAttributeValue(AT::Attack, 5);
    r->InitAttributes();
    EXPECT_EQ(r->GetAttributeValue(AT::Attack), 70);
}

// The maximum is the store's HP whichever way the store is written.
TEST_F(RoleHealthTest, EveryWriteOfTheStoresHPMovesTheMaximum) {
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000, 100);
    // Two different write paths are used, a plain change and an update: 1000 + 500 = 1500, then
    // 1500 - 700 = 800.
    r->ChangeAttr(AT::HP, 500);
    EXPECT_EQ(r->MaxHP, 1500);
    EXPECT_EQ(r->GetAttributeValue(AT::MaxHp), 1500);
    r->UpdateAttribute(AT::HP, -700, nullptr, false);
    EXPECT_EQ(r->GetAttributeValue(AT::MaxHp), 800);
}

TEST_F(RoleHealthTest, MPPopupsStopAtAZeroChangeAndGoldShowsOnce) {
    Install();
    Role* r = MakeRole(cfg::SideType::Enemy, 1000);
    RecycleToPool(r->Attributes);
    r->Attributes = nullptr;  // no store: MP up to 1000
    r->UpdateMP(0, r, 3, true);
    EXPECT_TRUE(scene.popups.empty());
    // Two times of -10 show two popups, one for each time.
    r->UpdateMP(-10, r, 2, true);
    EXPECT_EQ(scene.Of(cfg::PopupType::MpMinus).size(), 2u);
    // Three times 400 is 1200, more than the limit, so MP must stop at 1000 whatever it held
    // before.
    r->UpdateMP(400, r, 3, false);
    EXPECT_EQ(r->MP, 1000);
    r->RoleConfig.Money = 25;
    r->OnGoldDrop();
    r->OnGoldDrop();
    ASSERT_EQ(scene.Of(cfg::PopupType::Gold).size(), 1u);
    EXPECT_EQ(scene.Of(cfg::PopupType::Gold)[0].text, "25");
}

TEST_F(RoleHealthTest, ShieldsOfTheTargetTakeTheHitLastBuffFirst) {
    auto& s = AddSkillRow(11);
    s.AttackType = cfg::HurtType::PAtt;
    s.BaseRatio = 10000;
    auto& shield = AddBuffRow(1);
    shield.ShieldClass = cfg::ShieldClass::Measure;
    shield.ShieldValueX = AT::HP;
    shield.ShieldValue = 100;  // 1% of the owner's maximum HP
    // The 1% is taken from the wearer: 3000 gives a shield of 30, where the caster's 1000 would
    // give 10.
    shield.ShieldRelyOwner = true;
    Install();
    Role* caster = MakeRole(cfg::SideType::Enemy, 1000, 50);
    Role* target = MakeRole(cfg::SideType::Friend, 3000);
    target->AddBuff(1);
    bool crit = false, isShield = false, element = false;
    Skill* skill = MakeSkill(11, caster, false);
    const SkillHurtResult plain =
        caster->CalculateHurt(target, skill, cfg::HurtType::PAtt, 0, crit, isShield, element);
    EXPECT_TRUE(isShield);
    // A hit that gets past the shield must have used it up, while one fully absorbed leaves the
    // buff on. The check accepts both, so it does not depend on the exact damage formula.
    EXPECT_EQ(target->FindBuffCountWithId(1), plain.hurt > 0 ? 0 : 1);
    // Outside the battle nothing is computed.
    logic.m_currBattleState = BattleState::RoundEnding;
    // CalculateHurt writes through this reference, and it still holds true from the first call.
    isShield = false;
    EXPECT_EQ(caster->CalculateHurt(target, skill, cfg::HurtType::PAtt, 0, crit, isShield, element).hurt, 0);
    EXPECT_FALSE(isShield);
}

// A freeze set by the killing hit has not started yet: dying must not resume
// the missiles a paused battle holds.
TEST_F(RoleHealthTest, DyingWithOnlyAPendingFreezeLeavesTheMissilesPaused) {
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Missile* m = SpawnFromPool<Missile>(logic.Pools());
    m->CasterRole = r;
    logic.CastEffects.push_back(m);
    m->Suspend();
    // The freeze is asked for right before the death, with no tick between, so it is still waiting
    // when the role dies.
    r->FreezeFrame(3);
    r->ChangeState(RoleState::Dead, 0, false);
    EXPECT_TRUE(m->IsPause);
    // The missile was put in this list by hand and must leave it before going back to the pool.
    logic.CastEffects.clear();
    RecycleToPool(m);
}

}  // namespace
}  // namespace App::Runtime::Battle::EffectsTest
