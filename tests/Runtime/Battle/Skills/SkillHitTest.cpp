// A landed hit with pooled roles in a battle in progress: the strikes, heals
// and hit records of the skill, and the casts the caster's passives start.
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "tests/Runtime/Battle/Effects/EffectsFixture.h"

namespace App::Runtime::Battle::SkillTest {
namespace {

using EffectsTest::EffectsFixture;
using AT = cfg::Role::AttrType;
using TT = cfg::TriggerType;

class SkillHitTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        logic.BattleMode = BattleMode::FFBattle;
        body.ID = 2001;
        body.RoleHeight = 100;
        body.CollideRadius = 30;
    }
    void TearDown() override {
        LocalFrameManager::Instance().recycleTotalFrameData(&logic.frameDataList);
        if (logic.localFrameData != nullptr)
            LocalFrameManager::Instance().recycleEveryFrameData(logic.localFrameData);
        logic.localFrameData = nullptr;
        EffectsFixture::TearDown();
    }
    cfg::Combat::FFSkillCfg& HitRow(int id, cfg::HurtType type, int baseRatio) {
        auto& s = AddSkillRow(id);
        s.AttackType = type;
        s.BaseRatio = baseRatio;
        s.TargetType = cfg::TargetType::Nearest;
        s.TargetSide = -1;
        s.AffectedSide = -1;
        return s;
    }
    // What one landed hit of `s` changes on the target's HP.
    static std::int64_t HPChangeOf(Skill* s, Role* target) {
        const std::int64_t before = target->HP;
        s->HitTakeEffect(target, s->Caster, false, false);
        return target->HP - before;
    }
    // A hero record for the roles an area must find.
    cfg::Combat::FFHeroCfg body;
};

TEST_F(SkillHitTest, RunTimeChangesOfRatiosAndBaseNumberReachTheHit) {
    HitRow(11, cfg::HurtType::PAtt, 10000);
    HitRow(12, cfg::HurtType::Heal_a, 1000).BasicNum = 10;
    auto& listed = HitRow(13, cfg::HurtType::Heal, 0);
    listed.BaseAttrList = {AT::Attack};
    listed.BaseRatios = {10000};
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* foe = MakeRole(cfg::SideType::Enemy, 100000);
    Role* ally = MakeRole(cfg::SideType::Friend, 1000);

    Skill* strike = MakeSkill(11, caster, false);
    EXPECT_EQ(HPChangeOf(strike, foe), -100);
    const std::vector<int> ratio{25000};
    strike->ChangeBaseRatio(0, &ratio);
    EXPECT_EQ(HPChangeOf(strike, foe), -250);

    // Heal_a counts its base number twice: 10% of 1000 + 2 x 10, then 2 x 15.
    ally->SetHP(100);
    Skill* mend = MakeSkill(12, caster, false);
    EXPECT_EQ(HPChangeOf(mend, ally), 120);
    const std::vector<int> more{5};
    mend->ChangeSkillBasicNum(1, &more);
    EXPECT_EQ(HPChangeOf(mend, ally), 130);

    // A heal over listed attributes takes the instance's ratios.
    Skill* byAttr = MakeSkill(13, caster, false);
    EXPECT_EQ(HPChangeOf(byAttr, ally), 100);
    const std::vector<int> doubled{20000};
    byAttr->ChangeSkillBaseRatios(0, &doubled);
    EXPECT_EQ(HPChangeOf(byAttr, ally), 200);
}

TEST_F(SkillHitTest, FrameDamageRecordsTheKillAndTheTotalForThePlayersHits) {
    HitRow(11, cfg::HurtType::PAtt, 10000).AttackNum = 3;
    Install();
    Role* player = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* other = MakeRole(cfg::SideType::Friend, 1000, 100);
    logic.SetMainGamePlayer(player);
    Role* foe = MakeRole(cfg::SideType::Enemy, 150);
    foe->TeamIdx = 4;
    foe->HeroInfo.heroTid = 2001;
    Role* foe2 = MakeRole(cfg::SideType::Enemy, 100000);
    logic.LogicFrameCount = 9;

    // Another role's hits are not recorded.
    HPChangeOf(MakeSkill(11, other, false), foe2);
    EXPECT_EQ(logic.localFrameData, nullptr);

    // Three strikes of 100 on 150 HP: the second kills, the third is not made.
    Skill* s = MakeSkill(11, player, false);
    EXPECT_EQ(HPChangeOf(s, foe), -150);
    ASSERT_TRUE(foe->IsDead());
    EXPECT_EQ(s->skillProcess, nullptr);
    ASSERT_NE(logic.localFrameData, nullptr);
    ASSERT_EQ(logic.localFrameData->totalSkillData.size(), 1u);
    const SkillProcess* p = logic.localFrameData->totalSkillData[0];
    EXPECT_EQ(p->skillID, 11);
    EXPECT_EQ(p->startframeIndex, 9);
    ASSERT_EQ(p->frameDamageDataList.size(), 2u);
    for (const FrameDamageData* d : p->frameDamageDataList) {
        EXPECT_EQ(d->frameIndex, 9);
        EXPECT_EQ(d->index, 4);
        EXPECT_EQ(d->monsterID, 2001);
        EXPECT_EQ(d->damage, 200);
    }

    // A hit into a cast's open record stays in it until the cast hands it over.
    s->createSkillProcess();
    HPChangeOf(s, foe2);
    ASSERT_NE(s->skillProcess, nullptr);
    EXPECT_EQ(s->skillProcess->frameDamageDataList.size(), 1u);
    s->recySkillProcess();
    EXPECT_EQ(logic.localFrameData->totalSkillData.size(), 2u);
}

TEST_F(SkillHitTest, AHitStartsThePassivesOfBothSidesAndTheyRunTheirWholeCast) {
    HitRow(11, cfg::HurtType::PAtt, 10000);
    auto& passive = HitRow(31, cfg::HurtType::PAtt, 10000);
    passive.ActiveType = cfg::SkillType::Passive;
    passive.TriggerType = TT::Damage;
    passive.AreaShape = cfg::EShape::Circle;
    passive.AreaArg1 = 1000;
    passive.SkillStartAddBuff = 501;
    passive.CD = 2000;
    auto& answer = HitRow(32, cfg::HurtType::None, 0);
    answer.ActiveType = cfg::SkillType::Passive;
    answer.TriggerType = TT::IsAttacked;
    auto& startBuff = AddBuffRow(501);
    startBuff.Time = 1000;
    startBuff.MaxOverlayLayer = 1;
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* foe = MakeRole(cfg::SideType::Enemy, 100000);
    Role* foe2 = MakeRole(cfg::SideType::Enemy, 100000);
    foe->CurrPosition = {200, 0, 0};
    foe2->CurrPosition = {400, 0, 0};
    for (Role* r : {caster, foe, foe2}) r->RoleData = &body;
    Skill* p = MakeSkill(31, caster, true);
    Skill* back = MakeSkill(32, foe, true);

    MakeSkill(11, caster, false)->HitTakeEffect(foe, caster, false, false);
    // The passive's attack point hits the whole area, not only the struck foe.
    EXPECT_EQ(foe->HP, 100000 - 200);
    EXPECT_EQ(foe2->HP, 100000 - 100);
    EXPECT_FALSE(p->Casting);
    EXPECT_EQ(p->ParentCaster, caster);
    EXPECT_EQ(p->cooldown.CDTime, FP(2));
    ASSERT_EQ(caster->BuffList.size(), 1u);
    EXPECT_EQ(caster->BuffList[0]->ID(), 501);
    // Struck twice in the tick, the foe answers once, and knows its attacker.
    EXPECT_EQ(back->_triggerCount, 1);
    EXPECT_EQ(foe->LastAttacker, caster);
}

}  // namespace
}  // namespace App::Runtime::Battle::SkillTest
