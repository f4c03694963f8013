// What skill effects leave behind beside the value: the frame records of the
// hurting types, whose skill readiness a cast-on effect reads, the per-hit
// overlays, the artifact flights, the target overlay of a skill's records and
// the buffs a skill gives after buffs were added to it at run time.
#include <string>
#include <utility>
#include <vector>

#include "App/Runtime/Battle/Logic/Missile/Missile.h"
#include "App/Runtime/Battle/Logic/Stats/BattleDataCounter.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "tests/Runtime/Battle/Effects/EffectsFixture.h"

namespace App::Runtime::Battle::EffectsTest {
namespace {

using SEP = SkillEffectPoint;

// An artifact view that records its flights.
class FlyingArtifact : public BattleArtifact {
public:
    std::vector<std::pair<std::string, int>> flights;
    void Stop() override {}
    void PlayFlyPerform(const std::string& mName, int delayTime) override {
        flights.emplace_back(mName, delayTime);
    }
};

class SkillEffectGapsTest : public EffectsFixture {
protected:
    // Frame data goes back first, while the logic whose Frames() takes it is still set up.
    void TearDown() override {
        DropFrames();
        EffectsFixture::TearDown();
    }
    // Can be called when nothing was recorded. Clearing the pointer keeps the same data from being
    // recycled twice and lets a test see from null that no new record was made.
    void DropFrames() {
        if (logic.localFrameData != nullptr) logic.Frames().recycleEveryFrameData(logic.localFrameData);
        logic.localFrameData = nullptr;
    }
};

// These effect types book their damage in the frame data under a kind number, held in skillID, and
// only for the main player's role. Here that is 3 for types 101 and 121, 4 for type 107 and 5 for
// the splash.
TEST_F(SkillEffectGapsTest, HurtingEffectsRecordThePlayersDamageUnderTheirKind) {
    auto& reflect = Effect<cfg::EffectType101>(1, 2);
    reflect.Side = 2;
    reflect.PlusValue = 5000;
    reflect.AddValue = 10;
    auto& byBuff = Effect<cfg::EffectType101>(2, 2);
    byBuff.Side = 2;
    byBuff.BuffId = 9;
    byBuff.PlusValue = 10000;
    auto& modify = Effect<cfg::EffectType107>(3, 2);
    modify.ChangeFrom = 1;
    modify.ChangeTo = 2;
    modify.AddValue = 25;
    auto& splash = Effect<cfg::EffectType117>(4, 2);
    splash.Param1 = static_cast<int>(cfg::EShape::Circle);
    splash.Param2 = splash.Param3 = 150;
    splash.Param4 = 5;
    splash.Param5 = 5000;
    Effect<cfg::EffectType121>(5, 2).Param4 = 3000;
    AddBuffRow(9);
    auto& row = AddSkillRow(11);
    row.AffectedSide = -1;
    row.AttackInAir = true;
    Install();

    Role* player = MakeRole(cfg::SideType::Friend, 100000);
    Role* other = MakeRole(cfg::SideType::Friend, 100000);
    logic.SetMainGamePlayer(player);
    player->FaceDirection({1, 0, 0});
    other->FaceDirection({1, 0, 0});
    Role* target = MakeRole(cfg::SideType::Enemy, 100000);
    Role* beside = MakeRole(cfg::SideType::Enemy, 100000);
    Role* behind = MakeRole(cfg::SideType::Enemy, 100000);
    const std::pair<Role*, TSVector> places[] = {
        {target, {300, 0, 0}}, {beside, {400, 0, 0}}, {behind, {-100, 0, 0}}};
    for (int i = 0; i < 3; ++i) {
        auto [r, at] = places[i];
        r->SetPosition(at, false);
        r->TeamIdx = i + 1;
        r->HeroInfo.heroTid = 2001 + i;
    }
    // Record 2 strikes the holders of buff 9, so it reaches these two and not the role behind.
    target->AddBuff(9);
    beside->AddBuff(9);
    Skill* skill = MakeSkill(11, player, false);
    Skill* otherSkill = MakeSkill(11, other, false);
    logic.LogicFrameCount = 7;

    struct Entry {
        Role* hurt;
        std::int64_t amount;
    };
    // Each effect starts from 100. Record 1 gives 50 plus 10, record 2 the full 100 to each buff
    // holder, record 3 its flat 25, record 4 half to the role 100 away from the target, and record
    // 5 30% to the role behind the player, who faces along positive x.
    const struct {
        int effect;
        int kind;
        std::vector<Entry> entries;
    } cases[] = {
        {1, 3, {{target, 60}}}, {2, 3, {{target, 100}, {beside, 100}}},
        {3, 4, {{target, 25}}}, {4, 5, {{beside, 50}}},
        {5, 3, {{behind, 30}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        // Another role's effects hurt without a record.
        const std::int64_t before = c.entries[0].hurt->HP;
        // The other hero is on the player's side and uses the same skill row, so what keeps the
        // record away is that he isn't the main player. The HP loss shows that the effect itself
        // did run.
        other->ApplyAdditiveEffect(otherSkill, Rec(c.effect), other, target, 100);
        EXPECT_EQ(c.entries[0].hurt->HP, before - c.entries[0].amount);
        EXPECT_EQ(logic.localFrameData, nullptr);

        player->ApplyAdditiveEffect(skill, Rec(c.effect), player, target, 100);
        ASSERT_NE(logic.localFrameData, nullptr);
        ASSERT_EQ(logic.localFrameData->totalSkillData.size(), 1u);
        const SkillProcess* p = logic.localFrameData->totalSkillData[0];
        EXPECT_EQ(p->skillID, c.kind);
        EXPECT_EQ(p->startframeIndex, 7);
        ASSERT_EQ(p->frameDamageDataList.size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const FrameDamageData* d = p->frameDamageDataList[i];
            EXPECT_EQ(d->index, c.entries[i].hurt->TeamIdx);
            EXPECT_EQ(d->monsterID, c.entries[i].hurt->HeroInfo.heroTid);
            EXPECT_EQ(d->damage, c.entries[i].amount);
            EXPECT_EQ(d->frameIndex, 7);
        }
        // The next round expects null after the other hero's turn and a single process after the
        // player's, so this round's data must go.
        DropFrames();
    }

    logic.OpenFrameRecod = false;
    player->ApplyAdditiveEffect(skill, Rec(1), player, target, 100);
    EXPECT_EQ(logic.localFrameData, nullptr);
}

TEST_F(SkillEffectGapsTest, CastsOnAnotherRoleNeedTheHoldersSkillReady) {
    // The target casts skill 11 back at the caster; the caster holds the record.
    Effect<cfg::EffectType111>(1, 2).Param3 = 11;
    AddSkillRow(11).TargetType = cfg::TargetType::Nearest;
    Install();
    const struct {
        const char* name;
        bool holderHas;
        int holderCooldown;
        bool casts;
    } cases[] = {
        {"ready", true, 0, true},
        {"cooling", true, 2, false},
        {"missing", false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Role* holder = MakeRole(cfg::SideType::Friend, 1000);
        Role* target = MakeRole(cfg::SideType::Enemy, 1000);
        if (c.holderHas) {
            holder->AddSkill(Skill::GetSkillData(11, &logic), nullptr);
            // The cooldown is set on the holder's skill 11 and not on the target's own copy. Two
            // seconds there are enough to stop the target from casting.
            holder->GetSkillById(11, false)->cooldown.CDTime = FP(c.holderCooldown);
        }
        target->AddSkill(Skill::GetSkillData(11, &logic), nullptr);
        Skill* own = target->GetSkillById(11, false);
        ASSERT_NE(own, nullptr);
        // Made for the holder without AddSkill. The missing case has this skill too and still
        // expects no cast, so it doesn't count as the holder having skill 11.
        Skill* source = MakeSkill(11, holder, false);
        holder->ApplyAdditiveEffect(source, Rec(1), holder, target, 0);
        EXPECT_EQ(own->TargetElem == holder, c.casts);
    }
}

TEST_F(SkillEffectGapsTest, TemporaryAttributeChangesLastForOneHit) {
    auto& onCaster = Effect<cfg::EffectType119>(1, 2);
    onCaster.Param1 = 1;
    onCaster.Param2 = 5000;
    onCaster.Param3 = 7;
    // EffectField belongs to the record and not to its parameter struct, so it has to be set while
    // this record is still the last one.
    effects.back().EffectField = AT::Attack;
    auto& onTarget = Effect<cfg::EffectType119>(2, 2);
    onTarget.Param1 = 2;
    onTarget.Param2 = 20000;
    effects.back().EffectField = AT::Attack;
    AddSkillRow(11);
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000, 100);
    Role* target = MakeRole(cfg::SideType::Enemy, 1000, 40);
    Skill* s = MakeSkill(11, caster, false);
    caster->ApplyAdditiveEffect(s, Rec(1), caster, target, 0);
    caster->ApplyAdditiveEffect(s, Rec(2), caster, target, 0);
    // Half of 100 plus the flat 7 is 57; 20000 means twice 40, which is 80. Both are amounts to
    // add and not the new attribute values.
    EXPECT_EQ(s->casterSkillAddAttr.GetValue(AT::Attack), 57);
    EXPECT_EQ(s->targetSkillAddAttr.GetValue(AT::Attack), 80);
    // The cast's own overlays are not the hit's.
    EXPECT_EQ(s->casterAddAttrs.GetValue(AT::Attack), 0);
    EXPECT_EQ(s->targetAddAttrs.GetValue(AT::Attack), 0);
    EXPECT_FALSE(s->haveCasterAdditiveEffect);
    EXPECT_FALSE(s->haveTargetAdditiveEffect);
    s->ClearSkillAdditionAttr();
    EXPECT_EQ(s->casterSkillAddAttr.GetValue(AT::Attack), 0);
    EXPECT_EQ(s->targetSkillAddAttr.GetValue(AT::Attack), 0);
}

TEST_F(SkillEffectGapsTest, ArtifactsFlyOnTheCasterAndOnAStruckPlayerHero) {
    Effect<cfg::EffectType112>(1, 2);
    effects.back().ArtifactModel = "sword";
    effects.back().ArtifactTime = 1000;
    Effect<cfg::EffectType112>(2, 2);
    Install();
    Role* hero = MakeRole(cfg::SideType::Friend, 1000);
    Role* foe = MakeRole(cfg::SideType::Enemy, 1000);
    hero->IsGamePlayer = true;
    FlyingArtifact heroArt[2], foeArt;
    for (auto& a : heroArt) hero->artis.push_back(&a);
    foe->artis.push_back(&foeArt);
    using Flights = std::vector<std::pair<std::string, int>>;

    // The artifacts that fly belong to the role in the second argument, and both of the hero's
    // take part.
    foe->PlaySkillEffectTargetEffect(Rec(1), hero);
    for (auto& a : heroArt) EXPECT_EQ(a.flights, (Flights{{"sword", 1000}}));
    hero->PlaySkillEffectTargetEffect(Rec(1), foe);  // not the player's hero
    EXPECT_TRUE(foeArt.flights.empty());
    // The player flag matters on the target side: the same foe, passed over just above, has its
    // artifact fly as the caster.
    hero->PlaySkillEffectCasterEffect(Rec(1), foe);
    EXPECT_EQ(foeArt.flights, (Flights{{"sword", 1000}}));
    foe->PlaySkillEffectTargetEffect(Rec(2), hero);  // no model named
    EXPECT_EQ(heroArt[0].flights.size(), 1u);
    // The artifacts are locals of this test and the roles hold plain pointers to them, so the
    // lists are emptied before the artifacts go.
    hero->artis.clear();
    foe->artis.clear();
}

TEST_F(SkillEffectGapsTest, TheTargetOverlayTakesTheTargetSideRecordsOfTheHurtPoint) {
    // Holder 2 is the target side and point 2 the hurt point. Records 3 and 5 have another holder,
    // record 4 another point, and record 6 names no attribute that could be changed.
    const struct {
        int id;
        int holder;
        int point;
        AT field;
    } recs[] = {
        {1, 2, 2, AT::Attack},  // taken
        {2, 2, 0, AT::HP},      // taken: no point named
        {3, 1, 2, AT::CritRate}, {4, 2, 1, AT::CritRate}, {5, 0, 0, AT::CritRate}, {6, 2, 2, AT::NU},
    };
    auto& row = AddSkillRow(11);
    for (const auto& r : recs) {
        Effect<cfg::EffectType112>(r.id, r.point);
        auto& e = effects.back();
        e.Holder = r.holder;
        e.EffectField = r.field;
        // Param1 and Param2 are set on the record itself here, as a rate and a flat amount, apart
        // from the EffectType112 parameters of the same names.
        e.Param1 = 5000;
        e.Param2 = 3;
        row.AdditionalEffects.push_back(r.id);
    }
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    Role* target = MakeRole(cfg::SideType::Enemy, 1000, 40);
    target->Attributes->SetValue(AT::CritRate, 60);
    Skill* s = MakeSkill(11, caster, false);
    // The skill carries all six records; the choice among them is made later, in
    // InitTargetAdditiveAttrs.
    ASSERT_EQ(s->CastAddEffectList.size(), 6u);
    for (int i = 0; i < 2; ++i) s->InitTargetAdditiveAttrs(target);  // replaced, never added up
    // Half of 40 plus 3 is 23, and half of 1000 plus 3 is 503. Adding up over the two calls would
    // give 46 and 1006.
    EXPECT_EQ(s->targetAddAttrs.GetValue(AT::Attack), 23);
    EXPECT_EQ(s->targetAddAttrs.GetValue(AT::HP), 503);
    EXPECT_EQ(s->targetAddAttrs.GetValue(AT::CritRate), 0);
    // Without a target the overlay from the last call stays as it was.
    s->InitTargetAdditiveAttrs(nullptr);
    EXPECT_EQ(s->targetAddAttrs.GetValue(AT::Attack), 23);
}

// The rows a skill carries run at a kill it makes and when one of its
// missiles stops; a triggered cast runs none at its kill.
TEST_F(SkillEffectGapsTest, ASkillsOwnRowsRunAtItsKillAndWhenItsMissileStops) {
    AddBuffRow(30);
    AddBuffRow(31);
    auto& onKill = Effect<cfg::EffectType104>(1, static_cast<int>(SEP::ADDITIVE_KILL));
    onKill.Op = 1;
    onKill.Id = 30;
    onKill.Layer = 1;
    auto& onStop = Effect<cfg::EffectType104>(2, static_cast<int>(SEP::BULLET_DISAPPEARED));
    onStop.Op = 1;
    onStop.Id = 31;
    onStop.Layer = 1;
    AddSkillRow(11).AdditionalEffects = {1, 2};
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    Skill* s = MakeSkill(11, caster, false);
    ASSERT_EQ(s->CastAddEffectList.size(), 2u);
    // The triggered case has to come first, because the buffs pile up on the same caster: 0 after
    // the first kill, 1 after the second. This order also leaves IsTriggered false for the missile
    // below.
    for (const bool triggered : {true, false}) {
        s->IsTriggered = triggered;
        Role* target = MakeRole(cfg::SideType::Enemy, 10);
        target->UpdateHP(-100, caster, s, false, true, true, false, false);
        EXPECT_TRUE(target->IsDead());
        EXPECT_EQ(caster->FindBuffCountWithId(30), triggered ? 0 : 1) << triggered;
    }
    EXPECT_EQ(caster->FindBuffCountWithId(31), 0);
    Missile* m = SpawnFromPool<Missile>(logic.Pools());
    m->Skill = s;
    // Stopping a missile that still holds its skill runs the BULLET_DISAPPEARED row, which neither
    // of the kills did.
    m->Stop(false);
    EXPECT_EQ(caster->FindBuffCountWithId(31), 1);
    // Unlinked from the skill before it goes back, so that no pooled missile keeps a pointer to
    // it.
    m->Skill = nullptr;
    RecycleToPool(m);
}

// A missile stopped from outside its own flight runs no row of its skill: one
// shot down by a bullet-killing hit, or one still casting when its skill goes
// back to the pool (its caster is let go first).
TEST_F(SkillEffectGapsTest, MissilesStoppedFromOutsideTheirFlightRunNoRowsOfTheirSkill) {
    AddBuffRow(31);
    auto& onStop = Effect<cfg::EffectType104>(2, static_cast<int>(SEP::BULLET_DISAPPEARED));
    onStop.Op = 1;
    onStop.Id = 31;
    onStop.Layer = 1;
    AddSkillRow(11).AdditionalEffects = {2};
    AddSkillRow(12).KillBullet = true;
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    Role* shooter = MakeRole(cfg::SideType::Enemy, 1000);
    Skill* s = MakeSkill(11, caster, false);
    Missile* shot = SpawnFromPool<Missile>(logic.Pools());
    Missile* casting = SpawnFromPool<Missile>(logic.Pools());
    for (Missile* m : {shot, casting}) {
        m->Skill = s;
        m->Running = true;
        m->Side = cfg::SideType::Enemy;
    }

    // Skill 12 has KillBullet, so hitting the missile stops it, yet the BULLET_DISAPPEARED row of
    // the missile's own skill stays quiet and the caster gets no buff 31.
    MakeSkill(12, shooter, false)->HitTarget(shot, nullptr);
    EXPECT_FALSE(shot->Running);
    EXPECT_EQ(caster->FindBuffCountWithId(31), 0);

    s->AddCastingEffect(casting);
    // Recycling the skill stops the missile registered as casting. The skill is back in the pool
    // after this, so the checks below look at the missile and the caster.
    s->Recycle();
    EXPECT_FALSE(casting->Running);
    EXPECT_EQ(caster->FindBuffCountWithId(31), 0);
    for (Missile* m : {shot, casting}) {
        m->Skill = nullptr;
        RecycleToPool(m);
    }
}

// Both buffs have the same start condition and target, so what sets them apart is where they come
// from: 20 from the skill's row, 21 added later.
TEST_F(SkillEffectGapsTest, BuffsAddedToASkillAtRunTimeAreNotGivenAtItsStart) {
    for (int id : {20, 21}) {
        auto& b = AddBuffRow(id);
        b.BuffTriggerCond = cfg::BuffTriggerCond::Start;
        b.TargetType = cfg::TargetType::Self;
    }
    AddSkillRow(11).BuffIDs = {20};
    Install();
    Role* caster = MakeRole(cfg::SideType::Friend, 1000);
    Role* target = MakeRole(cfg::SideType::Enemy, 1000);
    Skill* s = MakeSkill(11, caster, false);
    const cfg::List<int> added{21, 404};
    s->AddSkillBuff(0, &added);
    EXPECT_EQ(std::vector<int>(s->BuffIDs().begin(), s->BuffIDs().end()),
              (std::vector<int>{20, 21}));  // the unknown id is logged and left out
    // The added buff goes into the skill's own list and not into its config row, which keeps just
    // 20.
    EXPECT_EQ(s->Cfg->BuffIDs, (std::vector<int>{20}));
    s->SetTargetInfo(target, target->CurrPosition, true);
    s->StartCast(0);
    EXPECT_EQ(caster->FindBuffCountWithId(20), 1);
    EXPECT_EQ(caster->FindBuffCountWithId(21), 0);
}

}  // namespace
}  // namespace App::Runtime::Battle::EffectsTest
