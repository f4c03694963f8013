// A landed hit with pooled roles in a battle in progress: the strikes, heals
// and hit records of the skill, and the casts the caster's passives start.
#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "tests/Runtime/Battle/Effects/EffectsFixture.h"

namespace App::Runtime::Battle::SkillTest {
namespace {

using EffectsTest::EffectsFixture;
using AT = cfg::Role::AttrType;
using TT = cfg::TriggerType;

// The tests add their rows first, then call Install(), and only then make roles and skills from
// them. Hits enter at three depths: HitTarget, HitOne, or HitTakeEffect directly.
class SkillHitTest : public EffectsFixture {
protected:
    // The body record reaches only roles whose BaseData a test points at it. Its radius of 30
    // means two such bodies touch at 60 apart, which the pull test relies on.
    void SetUp() override {
        EffectsFixture::SetUp();
        logic.BattleMode = BattleMode::FFBattle;
        body.ID = 2001;
        body.RoleHeight = 100;
        body.CollideRadius = 30;
    }
    // Frame data exists only once a recorded hit has made it, hence the null check. It goes back
    // through logic.Frames() before the base teardown, while the fixture's battle logic is still
    // in place.
    void TearDown() override {
        if (logic.localFrameData != nullptr) logic.Frames().recycleEveryFrameData(logic.localFrameData);
        logic.localFrameData = nullptr;
        EffectsFixture::TearDown();
    }
    // Ratios are in ten-thousandths: 10000 turns a caster's attack of 100 into a strike of 100.
    // The returned reference lets a test set further fields, which it does before Install(). The
    // tests use such rows on friends and enemies alike.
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
        // The result is signed: a strike of 100 gives -100, a heal of 120 gives 120. The skill's
        // own caster is passed as the source of the hit, so that role's DamageFactor applies.
        const std::int64_t before = target->HP;
        s->HitTakeEffect(target, s->Caster, false, false);
        return target->HP - before;
    }
    // A hero record for the roles an area must find.
    cfg::Combat::FFHeroCfg body;
};

// The three changes are made on skill instances that already exist, after a first hit has shown
// the value from the row.
TEST_F(SkillHitTest, RunTimeChangesOfRatiosAndBaseNumberReachTheHit) {
    HitRow(11, cfg::HurtType::PAtt, 10000);
    HitRow(12, cfg::HurtType::Heal_a, 1000).BasicNum = 10;
    auto& listed = HitRow(13, cfg::HurtType::Heal, 0);
    // The attribute list and the ratio list are read as pairs: attack 100 at 10000 heals 100. The
    // row's own BaseRatio is 0 and adds nothing.
    listed.BaseAttrList = {AT::Attack};
    listed.BaseRatios = {10000};
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* foe = MakeRole(cfg::SideType::Enemy, 100000);
    Role* ally = MakeRole(cfg::SideType::Friend, 1000);

    Skill* strike = MakeSkill(11, caster, false);
    EXPECT_EQ(HPChangeOf(strike, foe), -100);
    const cfg::List<int> ratio{25000};
    // Mode 0 replaces the ratio: 100 x 2.5 is 250, whereas adding 25000 to the 10000 of the row
    // would give 350.
    strike->ChangeBaseRatio(0, &ratio);
    EXPECT_EQ(HPChangeOf(strike, foe), -250);

    // Heal_a counts its base number twice: 10% of 1000 + 2 x 10, then 2 x 15.
    ally->SetHP(100);
    // The ally starts at 100 of 1000 HP so that no heal meets the maximum. The four heals add 120,
    // 130, 100 and 200 and end at 650.
    Skill* mend = MakeSkill(12, caster, false);
    EXPECT_EQ(HPChangeOf(mend, ally), 120);
    const cfg::List<int> more{5};
    // Mode 1 adds to the number instead of replacing it: 10 + 5 is 15, and 100 + 2 x 15 is 130.
    mend->ChangeSkillBasicNum(1, &more);
    EXPECT_EQ(HPChangeOf(mend, ally), 130);

    // A heal over listed attributes takes the instance's ratios.
    Skill* byAttr = MakeSkill(13, caster, false);
    EXPECT_EQ(HPChangeOf(byAttr, ally), 100);
    const cfg::List<int> doubled{20000};
    // Mode 0 again replaces: 20000 of attack 100 heals 200, where a sum of both ratios would heal
    // 300.
    byAttr->ChangeSkillBaseRatios(0, &doubled);
    EXPECT_EQ(HPChangeOf(byAttr, ally), 200);
}

// Hits by the main game player are written into a SkillProcess. HitTarget opens one and hands it
// over itself when the skill holds none; otherwise it adds to the one the skill holds, and
// recySkillProcess later moves that into the frame's totalSkillData.
TEST_F(SkillHitTest, FrameDamageRecordsTheKillAndTheTotalForThePlayersHits) {
    HitRow(11, cfg::HurtType::PAtt, 10000).AttackNum = 3;
    Install();
    Role* player = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* other = MakeRole(cfg::SideType::Friend, 1000, 100);
    logic.SetMainGamePlayer(player);
    Role* foe = MakeRole(cfg::SideType::Enemy, 150);
    // The team index and the hero id come back in the records as index and monsterID, so they get
    // values that differ from the defaults and from each other.
    foe->TeamIdx = 4;
    foe->HeroInfo.heroTid = 2001;
    Role* foe2 = MakeRole(cfg::SideType::Enemy, 100000);
    // The frame number is set before the hits because both the process and its damage records are
    // stamped with it.
    logic.LogicFrameCount = 9;

    // Another role's hits are not recorded.
    MakeSkill(11, other, false)->HitTarget(foe2, nullptr);
    EXPECT_EQ(logic.localFrameData, nullptr);

    // Three strikes of 100 on 150 HP: the second kills, the third is not made.
    Skill* s = MakeSkill(11, player, false);
    s->HitTarget(foe, nullptr);
    EXPECT_EQ(foe->HP, 0);
    ASSERT_TRUE(foe->IsDead());
    // HitTarget opened this record on its own, so it is already handed over and the skill holds
    // none.
    EXPECT_EQ(s->skillProcess, nullptr);
    ASSERT_NE(logic.localFrameData, nullptr);
    ASSERT_EQ(logic.localFrameData->totalSkillData.size(), 1u);
    const SkillProcess* p = logic.localFrameData->totalSkillData[0];
    EXPECT_EQ(p->skillID, 11);
    EXPECT_EQ(p->startframeIndex, 9);
    // These are not one record per strike: one stands for the kill and one for the total of the
    // hit. The hit on foe2 below makes three strikes, kills nobody and leaves a single record.
    ASSERT_EQ(p->frameDamageDataList.size(), 2u);
    for (const FrameDamageData* d : p->frameDamageDataList) {
        EXPECT_EQ(d->frameIndex, 9);
        EXPECT_EQ(d->index, 4);
        EXPECT_EQ(d->monsterID, 2001);
        // Both records carry the sum of the strikes made, 2 x 100, and not the 150 HP the foe had
        // to lose.
        EXPECT_EQ(d->damage, 200);
    }

    // A hit into a cast's open record stays in it until the cast hands it over.
    s->createSkillProcess();
    s->HitTarget(foe2, nullptr);
    ASSERT_NE(s->skillProcess, nullptr);
    EXPECT_EQ(s->skillProcess->frameDamageDataList.size(), 1u);
    s->recySkillProcess();
    EXPECT_EQ(logic.localFrameData->totalSkillData.size(), 2u);

    // A skill out of its battle opens no record and drops one it holds.
    s->Logic = nullptr;
    s->createSkillProcess();
    EXPECT_EQ(s->skillProcess, nullptr);
    s->Logic = &logic;
    s->createSkillProcess();
    // The pointer is kept here because a skill without Logic forgets its record without giving it
    // back. The test returns it through logic.Frames() at the end.
    SkillProcess* held = s->skillProcess;
    ASSERT_NE(held, nullptr);
    s->Logic = nullptr;
    s->recySkillProcess();
    EXPECT_EQ(s->skillProcess, nullptr);
    s->Logic = &logic;
    logic.Frames().recycleSkillProcess(held);
}

// One direct hit sets everything off: it starts the caster's Damage passive, whose area strikes
// both foes, and the IsAttacked passive of the struck foe. All of it runs inside the single
// HitTakeEffect call, with no tick in between.
TEST_F(SkillHitTest, AHitStartsThePassivesOfBothSidesAndTheyRunTheirWholeCast) {
    HitRow(11, cfg::HurtType::PAtt, 10000);
    auto& passive = HitRow(31, cfg::HurtType::PAtt, 10000);
    passive.ActiveType = cfg::SkillType::Passive;
    passive.TriggerType = TT::Damage;
    passive.AreaShape = cfg::EShape::Circle;
    // The radius of 1000 covers both foes, at 200 and at 400.
    passive.AreaArg1 = 1000;
    // The buff is given when the passive's cast starts, so finding it on the caster shows that the
    // start of the cast was run and not only its attack point.
    passive.SkillStartAddBuff = 501;
    passive.CD = 2000;
    // With HurtType None the answer strikes for nothing, so the check on it is how often it was
    // started.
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
    // An area finds only roles with a hero record, so without this the passive would miss both
    // foes.
    for (Role* r : {caster, foe, foe2}) r->BaseData = &body;
    Skill* p = MakeSkill(31, caster, true);
    // The foe is struck by the direct hit and again by the passive's area, yet the trigger count
    // must stop at one.
    Skill* back = MakeSkill(32, foe, true);

    MakeSkill(11, caster, false)->HitTakeEffect(foe, caster, false, false);
    // The passive's attack point hits the whole area, not only the struck foe.
    EXPECT_EQ(foe->HP, 100000 - 200);
    // The second foe loses only the area's 100, while the first loses 100 to the direct hit and
    // 100 to the area. Any further loss would mean the passive had started itself again.
    EXPECT_EQ(foe2->HP, 100000 - 100);
    // The cast has begun and ended by the time the hit returns.
    EXPECT_FALSE(p->Casting);
    EXPECT_EQ(p->ParentCaster, caster);
    // The row's CD is in milliseconds and the running cooldown in seconds: 2000 becomes 2.
    EXPECT_EQ(p->cooldown.CDTime, FP(2));
    ASSERT_EQ(caster->BuffList.size(), 1u);
    EXPECT_EQ(caster->BuffList[0]->ID(), 501);
    // Struck twice in the tick, the foe answers once, and knows its attacker.
    EXPECT_EQ(back->_triggerCount, 1);
    EXPECT_EQ(foe->LastAttacker, caster);
}

// Each case sets one condition that ends a hit early, then expects full HP and exactly one popup.
// The checks after the loop show where two of these conditions do not apply.
TEST_F(SkillHitTest, EachHitEndingCheckRaisesItsPopupAndLandsNoDamage) {
    HitRow(11, cfg::HurtType::PAtt, 10000).NormalAttack = true;
    HitRow(12, cfg::HurtType::MAtt, 10000);
    HitRow(13, cfg::HurtType::Heal_a, 0).BasicNum = 50;
    // A Dodge of 20000 makes the dodge certain, so the case does not rest on a draw.
    GiveAttr(AddBuffRow(601), AT::Dodge, 20000);
    Install();
    struct Case {
        const char* name;
        int skill;
        // A plain function pointer is enough because the lambdas capture nothing; they act only on
        // the two roles they are given.
        void (*prepare)(Role* caster, Role* target);
        cfg::PopupType popup;
        const char* text;
    };
    const Case cases[] = {
        {"invincible", 11, [](Role*, Role* t) { t->buffEffectData.Invincible() = 1; }, cfg::PopupType::Immune,
         ""},
        {"banished", 11, [](Role*, Role* t) { t->buffEffectData.Banish() = 1; }, cfg::PopupType::Immune, ""},
        {"PAtt immune", 11, [](Role*, Role* t) { t->buffEffectData.ImmuePAtt() = 1; },
         cfg::PopupType::PAttImmue, ""},
        {"MAtt immune", 12, [](Role*, Role* t) { t->buffEffectData.ImmueMAtt() = 1; },
         cfg::PopupType::MAttImmue, ""},
        {"dodge", 11, [](Role*, Role* t) { t->AddBuff(601); }, cfg::PopupType::Dodge, "闪避"},
        {"blind", 11, [](Role* c, Role*) { c->buffEffectData.Blind() = 1; }, cfg::PopupType::Dodge, "闪避"},
    };
    // Each case gets its own caster and foe, so a flag set by one case cannot end the hit of the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
        Role* foe = MakeRole(cfg::SideType::Enemy, 100000);
        c.prepare(caster, foe);
        // Clearing after prepare leaves only what the hit itself raises, which the count of one
        // depends on.
        scene.popups.clear();
        MakeSkill(c.skill, caster, false)->HitTarget(foe, nullptr);
        EXPECT_EQ(foe->HP, 100000);
        ASSERT_EQ(scene.popups.size(), 1u);
        EXPECT_EQ(scene.popups[0].type, c.popup);
        EXPECT_EQ(scene.popups[0].text, c.text);
        // The popup belongs to the target in each case, even for "blind", where the flag sits on
        // the caster.
        EXPECT_EQ(scene.popups[0].actor, foe);
    }
    // An invincible ally is still healed; PAtt immunity does not stop a MAtt hit.
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* ally = MakeRole(cfg::SideType::Friend, 1000);
    ally->HP = 500;
    ally->buffEffectData.Invincible() = 1;
    MakeSkill(13, caster, false)->HitTarget(ally, nullptr);
    // The ratio is 0, so the heal is the base number counted twice: 500 + 2 x 50.
    EXPECT_EQ(ally->HP, 600);
    Role* foe = MakeRole(cfg::SideType::Enemy, 100000);
    foe->buffEffectData.ImmuePAtt() = 1;
    MakeSkill(12, caster, false)->HitTarget(foe, nullptr);
    EXPECT_EQ(foe->HP, 100000 - 100);
}

// A hit gives the buffs listed in the skill's row, each to the role its own target settings
// choose. When the struck role takes none of them, an Ignore popup is raised on it.
TEST_F(SkillHitTest, HitBuffsAreGivenAndAnIgnoredOneRaisesIgnore) {
    // Of these two, 701 goes to a struck enemy and 702 to the caster, so one hit must leave one
    // buff on each of them.
    HitRow(11, cfg::HurtType::PAtt, 10000).BuffIDs = {701, 702};
    HitRow(12, cfg::HurtType::PAtt, 10000).BuffIDs = {703};
    auto& onTarget = AddBuffRow(701);
    onTarget.TargetType = cfg::TargetType::Target;
    onTarget.TargetSide = cfg::SideType::Enemy;
    onTarget.Time = 1000;
    auto& onSelf = AddBuffRow(702);
    onSelf.TargetType = cfg::TargetType::Self;
    onSelf.Time = 1000;
    // A mind buff the mind-enhanced target resists.
    auto& mind = AddBuffRow(703);
    mind.TargetType = cfg::TargetType::Target;
    mind.ControlEffects = {cfg::ControlEffect::MindEnhance};
    mind.Time = 1000;
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* foe = MakeRole(cfg::SideType::Enemy, 100000);
    Role* ally = MakeRole(cfg::SideType::Friend, 100000);

    MakeSkill(11, caster, false)->HitTarget(foe, nullptr);
    ASSERT_EQ(foe->BuffList.size(), 1u);
    EXPECT_EQ(foe->BuffList[0]->ID(), 701);
    ASSERT_EQ(caster->BuffList.size(), 1u);
    EXPECT_EQ(caster->BuffList[0]->ID(), 702);
    EXPECT_TRUE(scene.Of(cfg::PopupType::Ignore).empty());

    // An enemy-only buff is skipped on an ally: it gets nothing and says so.
    MakeSkill(11, caster, false)->HitTakeEffect(ally, caster, false, false);
    // The ally fails the TargetSide of 701, the only listed buff aimed at the struck role. 702 is
    // meant for the caster and does not stop the popup.
    EXPECT_TRUE(ally->BuffList.empty());
    ASSERT_EQ(scene.Of(cfg::PopupType::Ignore).size(), 1u);

    // A buff id added at run time is kept by the skill but not given on a hit.
    Skill* added = MakeSkill(12, caster, false);
    const cfg::List<int> more{701};
    // Buff 701 suits an enemy target, as the first hit showed, so its absence below comes from
    // being added at run time and not from its target settings.
    added->AddSkillBuff(0, &more);
    Role* other = MakeRole(cfg::SideType::Enemy, 100000);
    added->HitTarget(other, nullptr);
    ASSERT_EQ(other->BuffList.size(), 1u);
    EXPECT_EQ(other->BuffList[0]->ID(), 703);

    // The Ignore raised for the ally is still in the list and would spoil the count below.
    scene.popups.clear();
    Role* strong = MakeRole(cfg::SideType::Enemy, 100000);
    strong->AddBuff(mind.ID);  // its own mind enhancement
    // The count is taken after the role's own buff is on it, so the hit must leave it unchanged.
    const std::size_t had = strong->BuffList.size();
    MakeSkill(12, caster, false)->HitTarget(strong, nullptr);
    EXPECT_EQ(strong->BuffList.size(), had);
    ASSERT_EQ(scene.Of(cfg::PopupType::Ignore).size(), 1u);
    EXPECT_EQ(scene.Of(cfg::PopupType::Ignore)[0].actor, strong);
}

// The sign of RepelBackDist sets the direction: positive pushes away from the caster, negative
// pulls toward it. Only the direction of the speed is checked, not its size.
TEST_F(SkillHitTest, KnockBackPushesAwayAndAPullStopsAtTheBodies) {
    auto& push = HitRow(11, cfg::HurtType::PAtt, 10000);
    push.RepelBackDist = 300;
    push.RepelBackTime = 500;
    auto& pull = HitRow(12, cfg::HurtType::PAtt, 10000);
    pull.RepelBackDist = -300;
    pull.RepelBackTime = 500;
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* far = MakeRole(cfg::SideType::Enemy, 100000);
    Role* near = MakeRole(cfg::SideType::Enemy, 100000);
    for (Role* r : {caster, far, near}) r->BaseData = &body;
    // From 200, less the two radii, there are 140 left between the bodies, so a pull has room to
    // move this foe.
    far->CurrPosition = {200, 0, 0};
    // At 50 the bodies already overlap, since they touch at 60. The pull therefore has nowhere to
    // bring this foe, and its speed stays zero.
    near->CurrPosition = {-50, 0, 0};  // closer than the two radii of 30

    MakeSkill(11, caster, false)->HitTarget(far, nullptr);
    EXPECT_GT(far->RepelTime, FP::Zero);
    EXPECT_GT(far->RepelSpeed.x, FP::Zero);
    EXPECT_EQ(far->RepelSpeed.y, FP::Zero);

    // Pulled from 200, the far foe comes back toward the caster.
    far->RepelTime = FP::Zero;
    far->RepelSpeed = {};
    MakeSkill(12, caster, false)->HitTarget(far, nullptr);
    EXPECT_LT(far->RepelSpeed.x, FP::Zero);

    MakeSkill(12, caster, false)->HitTarget(near, nullptr);
    EXPECT_EQ(near->RepelSpeed, TSVector{});
}

// Both buffs are control effects, but only Immoblilize keeps a struck role where it is. Being
// unable to walk is no reason to skip the knock-back.
TEST_F(SkillHitTest, OnlyABuffThatHoldsTheTargetInPlaceStopsTheKnockBack) {
    auto& push = HitRow(11, cfg::HurtType::PAtt, 10000);
    push.RepelBackDist = 300;
    push.RepelBackTime = 500;
    auto& root = AddBuffRow(801);
    root.ControlEffects = {cfg::ControlEffect::Root};
    root.Time = 5000;
    auto& pin = AddBuffRow(802);
    pin.ControlEffects = {cfg::ControlEffect::Immoblilize};
    pin.Time = 5000;
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* rooted = MakeRole(cfg::SideType::Enemy, 100000);
    Role* pinned = MakeRole(cfg::SideType::Enemy, 100000);
    for (Role* r : {caster, rooted, pinned}) r->BaseData = &body;
    // The same place and the same skill leave the buff as the only difference between the two
    // foes.
    rooted->CurrPosition = pinned->CurrPosition = {200, 0, 0};
    ASSERT_NE(rooted->AddBuff(801), nullptr);
    ASSERT_NE(pinned->AddBuff(802), nullptr);
    ASSERT_FALSE(rooted->CanMove());  // it may not walk, yet a hit still pushes it

    MakeSkill(11, caster, false)->HitTarget(rooted, nullptr);
    EXPECT_GT(rooted->RepelSpeed.x, FP::Zero);
    MakeSkill(11, caster, false)->HitTarget(pinned, nullptr);
    EXPECT_EQ(pinned->RepelSpeed, TSVector{});
}

// The row's HitMode leads to a hit mode record, and that leads to a detail record with the time
// and speed of the freeze.
TEST_F(SkillHitTest, TheHitModeOfThePlayersHitFreezesTheTarget) {
    HitRow(11, cfg::HurtType::PAtt, 10000).HitMode = 5;
    hitModes.emplace_back();
    hitModes.back().ID = 5;
    hitModes.back().AtkMid = 51;
    // No detail record 52 exists. The foe survives its hit, so the entry for a kill is not the one
    // taken.
    hitModes.back().AtkMidKill = 52;
    hitDetails.emplace_back();
    hitDetails.back().ID = 51;
    hitDetails.back().Time = 350;
    hitDetails.back().TimeSpeed = 3000;
    Install();
    // The roles hold a pointer to this record, so the size may still be set after Install(). A
    // Size of 2 leads to the AtkMid entry.
    body.Size = 2;
    Role* player = MakeRole(cfg::SideType::Friend, 1000, 100);
    // Here the flag on the role itself marks the player. The same skill cast by a role without it
    // freezes nothing.
    player->IsGamePlayer = true;
    Role* other = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* foe = MakeRole(cfg::SideType::Enemy, 100000);
    foe->BaseData = &body;

    MakeSkill(11, other, false)->HitTarget(foe, nullptr);
    EXPECT_EQ(foe->freezeFrameNo, 0);
    MakeSkill(11, player, false)->HitTarget(foe, nullptr);
    // The time is turned into whole ticks of 34 ms by integer division: 350 / 34 is 10, and the
    // remaining 10 ms are dropped.
    EXPECT_EQ(foe->freezeFrameNo, 350 / 34);
    EXPECT_EQ(foe->delayFreezeFrame, 1);
    EXPECT_EQ(scene.freezeShow, 3000);
}

// The same two-strike skill is used throughout; what changes is the source passed with the hit and
// the role it lands on.
TEST_F(SkillHitTest, StrikesScaleBySourceRecordThePlayerAndTellTheScene) {
    HitRow(11, cfg::HurtType::PAtt, 10000).AttackNum = 2;
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    // This number comes back as monster_id in the text checked at the end.
    caster->ID = 7;
    Role* player = MakeRole(cfg::SideType::Friend, 1000);
    logic.SetMainGamePlayer(player);
    Role* foe = MakeRole(cfg::SideType::Enemy, 100000);

    // A source at half strength halves each strike; the scene hears of both.
    Skill* s = MakeSkill(11, caster, false);
    // Half of 100 is 50 for each strike, so the two take 100 HP and reach the scene as two
    // separate hurts.
    caster->DamageFactor = FP::Half;
    s->HitTakeEffect(foe, caster, false, false);
    EXPECT_EQ(foe->HP, 100000 - 2 * 50);
    ASSERT_EQ(scene.hurts.size(), 2u);
    EXPECT_EQ(scene.hurts[1].target, foe);
    EXPECT_EQ(scene.hurts[1].caster, caster);
    EXPECT_EQ(scene.hurts[1].hurt, 50);
    // Without a source no factor applies.
    s->HitTakeEffect(foe, nullptr, false, false);
    EXPECT_EQ(foe->HP, 100000 - 2 * 50 - 2 * 100);

    // Hits on the player are kept among its last ten.
    caster->DamageFactor = FP::One;
    s->HitTakeEffect(player, caster, false, false);
    EXPECT_EQ(player->HP, 800);
    // The text has one entry per strike: 900 HP are left after the first and 800 after the second.
    const std::string last = logic.GetDieLastTenFightData();
    EXPECT_NE(last.find("monster_id:7  skill_id:11  skill_type:1  deduceHp:-100  remainingHp:900"),
              std::string::npos)
        << last;
    EXPECT_NE(last.find("remainingHp:800"), std::string::npos) << last;
}

// On 150 HP the second of three strikes kills. With KillThenStop that ends the cast and sends the
// caster to Idle; the second row lacks the flag and must leave both alone.
TEST_F(SkillHitTest, AKillThatStopsBreaksTheCastAndTheCasterIdles) {
    auto& stop = HitRow(11, cfg::HurtType::PAtt, 10000);
    stop.AttackNum = 3;
    stop.KillThenStop = true;
    HitRow(12, cfg::HurtType::PAtt, 10000).AttackNum = 3;
    Install();
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops);
        Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
        Role* foe = MakeRole(cfg::SideType::Enemy, 150);
        Skill* s = MakeSkill(stops ? 11 : 12, caster, false);
        // HitTakeEffect is called without a cast, so the state of a running one is set up by hand
        // for the kill to break.
        s->Casting = true;
        caster->ChangeState(RoleState::Attack, 0, false);
        s->HitTakeEffect(foe, caster, false, false);
        EXPECT_TRUE(foe->IsDead());
        EXPECT_EQ(s->Casting, !stops);
        EXPECT_EQ(caster->CurrState, stops ? RoleState::Idle : RoleState::Attack);
    }
    // A delayed hit of a fallen caster still kills, and the caster stays dead.
    Role* fallen = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* foe = MakeRole(cfg::SideType::Enemy, 150);
    Skill* s = MakeSkill(11, fallen, false);
    // Both the state and the flag are set, as for a role that has really died. Row 11 stops at a
    // kill, so without a guard the caster would be moved from Dead to Idle.
    fallen->ChangeState(RoleState::Dead, 0, false);
    fallen->dead = true;
    s->HitTakeEffect(foe, fallen, false, true);
    EXPECT_TRUE(foe->IsDead());
    EXPECT_EQ(fallen->CurrState, RoleState::Dead);
}

TEST_F(SkillHitTest, TheCastsAdditiveEffectsReachTheFormulaAndACritIsShown) {
    // Half as much again at the hurt point (the target is always below the HP rate).
    auto& raise = Effect<cfg::EffectType112>(901, static_cast<int>(SkillEffectPoint::ADDITIVE_HURT));
    // The raise is in ten-thousandths: 5000 adds half, turning 100 into 150. The HP rate of 10001
    // lies just above a full 10000, so even an unhurt target is below it.
    raise.Param1 = 5000;
    raise.Param2 = 10001;
    HitRow(11, cfg::HurtType::PAtt, 10000).AdditionalEffects = {901};
    HitRow(12, cfg::HurtType::PAtt, 10000);
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* foe = MakeRole(cfg::SideType::Enemy, 100000);
    Skill* plain = MakeSkill(12, caster, false);
    // The effect belongs to the row of skill 11. The same caster's skill 12 does not list it and
    // keeps striking for 100.
    Skill* added = MakeSkill(11, caster, false);
    EXPECT_EQ(HPChangeOf(plain, foe), -100);
    EXPECT_EQ(HPChangeOf(added, foe), -150);

    // A certain crit doubles the hit and is announced with its amount.
    caster->Attributes->SetValue(AT::CritRate, 10000);
    // The crit values are set only now, because a certain crit would have doubled the two hits
    // above.
    caster->Attributes->SetValue(AT::CritHurtP, 20000);
    scene.popups.clear();
    EXPECT_EQ(HPChangeOf(plain, foe), -200);
    const auto crits = scene.Of(cfg::PopupType::Crit);
    ASSERT_EQ(crits.size(), 1u);
    EXPECT_EQ(crits[0].front, "爆");
    // The popup shows the amount without a sign, although the HP change is -200.
    EXPECT_EQ(crits[0].text, "200");
    EXPECT_EQ(crits[0].actor, foe);
}

// Only ShakeCamera keeps anything, and it drops its first argument. Each call appends two numbers,
// so a list of exactly two also shows that both strikes together shake the camera once.
struct ShakingCamera : IBattleCamera {
    std::vector<float> ranges;
    void InitCameraPos() override {}
    void RestoreCamera() override {}
    void ShakeCamera(float, float x, float y) override { ranges.insert(ranges.end(), {x, y}); }
    void ClearAllWeatherEff() override {}
    void SetFollowModeFF() override {}
    void SetCameraCanSwipe(bool) override {}
    void MarkChangeRole() override {}
};

// Whether a strike crits is drawn; over several seeds the two strikes come
// out in each order, and only a critical last strike doubles the shake.
TEST_F(SkillHitTest, OnlyACriticalLastStrikeDoublesTheCameraShake) {
    auto& row = HitRow(11, cfg::HurtType::PAtt, 10000);
    row.AttackNum = 2;
    // The last two numbers are the x and y ranges that reach the camera, 10 and 20, or 20 and 40
    // after a critical last strike.
    row.CameraShake = "100,10,20";
    Install();
    ShakingCamera camera;
    logic.Views().camera = &camera;
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    caster->Attributes->SetValue(AT::CritRate, 5000);
    caster->Attributes->SetValue(AT::CritHurtP, 20000);
    // Forty seeds of two strikes take at most 40 x 2 x 200 = 16000 HP, so the foe outlives the
    // loop and both strikes are made each time.
    Role* foe = MakeRole(cfg::SideType::Enemy, 1000000);
    Skill* s = MakeSkill(11, caster, false);
    bool firstOnly = false;
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // Seeding before each hit makes its draws the same on every run.
        logic.Random().SetTSRandomSeed(seed);
        scene.hurts.clear();
        camera.ranges.clear();
        s->HitTakeEffect(foe, caster, false, false);
        ASSERT_EQ(scene.hurts.size(), 2u);
        // A strike is 100 plain and 200 critical, so the hurt alone tells whether it was a crit.
        const bool firstCrit = scene.hurts[0].hurt == 200;
        const bool lastCrit = scene.hurts[1].hurt == 200;
        // At least one seed must give a critical first strike and a plain last one. Without it, a
        // shake doubled by either strike would pass as well.
        firstOnly = firstOnly || (firstCrit && !lastCrit);
        const float scale = lastCrit ? 2.0f : 1.0f;
        EXPECT_EQ(camera.ranges, (std::vector<float>{10 * scale, 20 * scale}));
    }
    EXPECT_TRUE(firstOnly);
    // The camera is a local of this test, so the views must let go of it before it is destroyed.
    logic.Views().camera = nullptr;
}

// The killing skill's own kill-point records run once the target has died,
// and only for a kill; a triggered skill runs none.
TEST_F(SkillHitTest, TheKillingSkillsOwnKillEffectsRunAtTheKill) {
    Effect<cfg::EffectType116>(902, static_cast<int>(SkillEffectPoint::ADDITIVE_KILL)).Param2 = 1500;
    auto& row = HitRow(11, cfg::HurtType::PAtt, 10000);
    row.AdditionalEffects = {902};
    row.CD = 4000;
    Install();
    struct Case {
        const char* name;
        std::int64_t foeHP;
        bool triggered;
        bool moved;
    };
    // One strike of 100 kills a foe of 50 HP and not one of 100000. The third case kills as well,
    // but with a triggered skill, whose cooldown must not move.
    for (const Case& c : {Case{"kill", 50, false, true}, Case{"no kill", 100000, false, false},
                          Case{"triggered kill", 50, true, false}}) {
        SCOPED_TRACE(c.name);
        Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
        Role* foe = MakeRole(cfg::SideType::Enemy, c.foeHP);
        Skill* s = MakeSkill(11, caster, false);
        s->IsTriggered = c.triggered;
        // The cooldown is set by hand because no cast is made to start it. It gives the effect a
        // known value to move.
        s->cooldown.CDTime = FP(3);
        s->HitTakeEffect(foe, caster, false, false);
        EXPECT_EQ(foe->IsDead(), c.foeHP < 100);
        // Only the size of the change is compared, one second or none, not its direction.
        EXPECT_EQ(FP::Abs(s->cooldown.CDTime - FP(3)), c.moved ? FP::One : FP::Zero);
    }
}

TEST_F(SkillHitTest, AHitComesFromItsMissileSoItOutlivesTheCaster) {
    HitRow(11, cfg::HurtType::PAtt, 10000);
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* foe = MakeRole(cfg::SideType::Enemy, 100000);
    // The test takes the missile from the pool itself, so it also gives it back at the end.
    Missile* bullet = SpawnFromPool<Missile>(logic.Pools());
    bullet->Side = caster->Side;
    // A running missile counts as alive, and that is what lets the hit land once the caster is
    // dead.
    bullet->Running = true;
    Skill* s = MakeSkill(11, caster, false);
    caster->dead = true;

    // The missile is the hit's source: alive, it lands for its fallen caster.
    s->HitOne(foe, bullet);
    EXPECT_EQ(foe->HP, 100000 - 100);
    // A hit of the fallen caster itself is ignored.
    s->HitOne(foe, nullptr);
    EXPECT_EQ(foe->HP, 100000 - 100);
    RecycleToPool(bullet);
}

// HitTarget takes missiles as well as roles. Stopping one only clears Running; the test still owns
// it and returns it to the pool.
TEST_F(SkillHitTest, AStruckBulletIsStopped) {
    HitRow(11, cfg::HurtType::PAtt, 10000).KillBullet = true;
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    Missile* bullet = SpawnFromPool<Missile>(logic.Pools());
    bullet->Running = true;
    MakeSkill(11, caster, false)->HitTarget(bullet, nullptr);
    EXPECT_FALSE(bullet->Running);
    RecycleToPool(bullet);
}

// A skill without a caster (a trap's) strikes for no damage, but its hits
// land: heals, buffs and the rest reach the roles it hits on every road.
TEST_F(SkillHitTest, ACasterlessSkillsHitsLandOnEveryRoad) {
    auto& mend = HitRow(11, cfg::HurtType::Heal_a, 0);
    mend.BasicNum = 10;  // without caster attributes, the heal is its base number
    mend.AffectedSide = -1;
    mend.AreaShape = cfg::EShape::Circle;
    mend.AreaArg1 = 500;
    mend.BuffIDs = {701};
    auto& atStart = AddBuffRow(701);
    atStart.TargetType = cfg::TargetType::Target;
    // The buff waits for the start of a cast, so the roads that go straight to a hit leave the
    // role without it although the row lists it.
    atStart.BuffTriggerCond = cfg::BuffTriggerCond::Start;
    atStart.Time = 1000;
    Install();
    struct Case {
        const char* road;
        void (*act)(Skill&, Role&);
        // A 0 here means that the heal is not checked on that road, not that none may happen.
        std::int64_t heal;
        std::size_t buffs;
    };
    const Case cases[] = {
        {"area hit", [](Skill& s, Role& r) { s.HitAtPos(r.CurrPosition, nullptr); }, 10, 0},
        {"trap action on a role", [](Skill& s, Role& r) { Pitfall::SkillOps().HitTarget(&s, &r, nullptr); },
         10, 0},
        {"trap area action",
         [](Skill& s, Role& r) {
             // The role stands in as ParentCaster for the area action, while Caster stays null.
             s.ParentCaster = &r;
             Pitfall::SkillOps().AttackPoint(&s, &r.CurrPosition, nullptr);
         },
         10, 0},
        {"cast start",
         [](Skill& s, Role& r) {
             // The target has to be known before the cast starts, because the start buff goes to
             // it.
             s.SetTargetInfo(&r, r.CurrPosition, true);
             s.StartCast(0);
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        Role* ally = MakeRole(cfg::SideType::Friend, 1000);
        ally->BaseData = &body;  // an area finds roles with a hero record
        ally->SetHP(500);
        Skill* s = MakeSkill(11, nullptr, false);
        ASSERT_EQ(s->Caster, nullptr);
        c.act(*s, *ally);
        if (c.heal != 0) {
            EXPECT_EQ(ally->HP, 500 + c.heal);
        }
        EXPECT_EQ(ally->BuffList.size(), c.buffs);
    }
}

// The row names an action in both cases. Without a caster there is no role to play it, so the
// skill counts as instant anyway.
TEST_F(SkillHitTest, ASkillWithoutACasterIsInstantEvenWithAnAction) {
    HitRow(11, cfg::HurtType::None, 0).ActionName = "Atk";
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    EXPECT_TRUE(MakeSkill(11, nullptr, false)->IsInstant());
    EXPECT_FALSE(MakeSkill(11, caster, false)->IsInstant());
}

}  // namespace
}  // namespace App::Runtime::Battle::SkillTest
