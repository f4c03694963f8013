/*
 * Drives single Buff objects through their life and checks what they do to time, damage,
 * attributes, stacks and looks. Each test fills the shared record rec, makes a buff with
 * Buff::Create, then ticks it, hits it or destroys it. Whatever the buff does to its role arrives
 * through the static role ops, where RecordingOps or LookOps log it for comparison. A buff leaves
 * either through RemoveBuff, which can return it to the pool, or by the test's own RecycleToPool,
 * so a test must know which of the two happened before touching the buff again.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Core/Logic.h"
#include "App/Runtime/Battle/Logic/Missile/Pitfall.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Records/AttributeData.h"
#include "App/Runtime/Battle/Logic/Role/Role.h"
#include "App/Runtime/Battle/Logic/Skill/Skill.h"
#include "Vell/Core/Log.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;
using AT = cfg::Role::AttrType;

// A role whose buff list is a stack count per id.
class StackRole : public Role {
public:
    std::map<int, int> stacks;
    // Looks up with find, so asking for an id without an entry answers 0 and adds none.
    int FindBuffCountWithId(int id) const override {
        auto it = stacks.find(id);
        return it != stacks.end() ? it->second : 0;
    }
};

// The role side as the buff sees it: removals collect the buff at once.
class RecordingOps : public IBuffRoleOps {
public:
    int removed = 0;
    std::vector<int> added;
    std::vector<std::pair<AT, std::int64_t>> attrChanges;
    std::int64_t healed = 0;
    // OnDestroyed has to run before the recycle, because recycling clears the buff's Owner and
    // lists. After a collecting removal the test's pointer refers to a pooled buff, so tests look
    // at the removed counter instead.
    void RemoveBuff(Role*, Buff* buff, bool, bool isCollect) override {
        ++removed;
        buff->OnDestroyed();
        if (isCollect) RecycleToPool(buff);
    }
    void RemoveBuffById(Role* owner, int id, bool) override {
        // The cast holds because the fixture's owner and caster are both StackRole; another kind
        // of Role must not be passed here.
        static_cast<StackRole*>(owner)->stacks[id] -= 1;
    }
    void AddBuff(Role* owner, int id, Role*, bool, int) override {
        added.push_back(id);
        static_cast<StackRole*>(owner)->stacks[id] += 1;
    }
    void ChangeAttr(Role*, AT attr, std::int64_t delta, Role*) override {
        attrChanges.emplace_back(attr, delta);
    }
    void Heal(Role*, std::int64_t amount) override { healed += amount; }
};

// A role view that records the buff's look.
struct LookView : NullElementController, IBuffRoleView {
    std::vector<std::string> calls;
    Vell::Vector3 bone{2, 3, 4}, scale{0.5f, 0.5f, 0.5f};
    void AddDragEffect(float interval, float fadeout) override {
        calls.push_back("drag " + std::to_string(interval) + " " + std::to_string(fadeout));
    }
    void RemoveDragEffect() override { calls.push_back("undrag"); }
    // The returned pointer is only a marker for comparing against the view's address. No
    // ObjectAgent stands behind it, so it must not be dereferenced.
    ObjectAgent* AddEffect(const std::string& name, const std::string& dummy, Vell::Vector3, Vell::Vector3,
                           bool follow) override {
        calls.push_back("effect " + name + "@" + dummy + (follow ? " follow" : ""));
        return reinterpret_cast<ObjectAgent*>(this);
    }
    void ApplySecondaryTex() override { calls.push_back("tex on"); }
    void DisableSecondaryTex() override { calls.push_back("tex off"); }
    // Writes the position for any name, but reports success for "hand" alone.
    bool FindBone(const std::string& name, Vell::Vector3& pos) override {
        pos = bone;
        return name == "hand";
    }
    Vell::Vector3 LocalScale() const override { return scale; }
    // Logs x only, in the six decimals of std::to_string, so 0.5 reads "scale 0.500000".
    void SetLocalScale(Vell::Vector3 s) override {
        scale = s;
        calls.push_back("scale " + std::to_string(s.x));
    }
    void HangOnBone(IBuffRoleView&, const std::string& b) override { calls.push_back("hang " + b); }
    void TakeOffBone() override { calls.push_back("unhang"); }
};

// The role side of the look.
struct LookOps : IBuffRoleOps {
    std::vector<std::string> calls;
    float modelScale = 1.0f;
    std::string WeaponSkinSuffix(Role*) override { return "_b"; }
    // Sums the deltas, so a buff that grows the model by 0.2 must later give the same 0.2 back for
    // the scale to return to 1.
    void ChangeModelScale(Role*, float delta, bool resetFirst) override {
        if (resetFirst) modelScale = 1.0f;
        modelScale += delta;
    }
    void TransformModel(Role*, const std::string& m) override { calls.push_back("model " + m); }
    void LeaveTransformModel(Role*, const std::string& m) override { calls.push_back("unmodel " + m); }
    void TransHero(Role*, int id) override { calls.push_back("hero " + std::to_string(id)); }
    void ReturnBaseHero(Role*) override { calls.push_back("base hero"); }
    void RemoveBuffObjectAgent(Role*, int id) override { calls.push_back("drop " + std::to_string(id)); }
};

// Holds an owner and a caster on opposite sides, each with its own attribute store, in one Logic
// without a scene. GoogleTest builds a new fixture for each test, but within a test rec keeps
// earlier settings from one Create to the next.
class BuffTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The ops pointer is static and shared by all buffs, so TearDown takes it back before the
        // fixture's ops object goes away.
        Buff::SetRoleOps(&ops);
        for (StackRole* r : {&owner, &caster}) {
            // attrs[0] belongs to the owner and attrs[1] to the caster; the tests set one or the
            // other to show whose attribute a buff reads.
            r->Attributes = &attrs[r == &caster ? 1 : 0];
            r->Logic = &logic;
        }
        owner.Side = cfg::SideType::Friend;
        caster.Side = cfg::SideType::Enemy;
        // The Deathless shield cases depend on this number: their expected damage is what leaves
        // the owner 1 of these 50 HP.
        owner.HP = 50;
    }
    void TearDown() override {
        Buff::SetRoleOps(nullptr);
        EngineTest::TearDown();
    }

    // Runs the buff's ticks; false once the owner has removed it.
    bool Tick(Buff* b, int ticks) {
        // Compares with the count at entry, since ops.removed keeps growing over the cases of a
        // test. The loop stops at the removal, so a buff already handed back is not updated again.
        const int before = ops.removed;
        // The raw value is one 34 ms tick: 0.034 times 2^32, rounded down.
        for (int i = 0; i < ticks && ops.removed == before; ++i) b->OnLogicUpdate(FP::FromRaw(146028888));
        return ops.removed == before;
    }

    // Declared ahead of the roles, which point to it and to attrs, so that both outlive them.
    Logic logic;
    RecordingOps ops;
    AttributeDataRoleBase attrs[2];
    StackRole owner, caster;
    cfg::Combat::FFBuffCfg rec;
};

// Time is in milliseconds and toughness in ten-thousandths. 4000 ms against 2500 gives 4 * (1 -
// 0.25) = 3 s, but stays 4 s when the caster is on the owner's side.
TEST_F(BuffTest, DurationFollowsTimeAndEnemyTough) {
    struct Case {
        int time;
        std::int64_t tough;
        bool enemyCaster;
        double seconds;
    };
    for (const Case c : {Case{0, 0, true, 0.0}, Case{1500, 0, true, 1.5}, Case{4000, 2500, true, 3.0},
                         Case{4000, 2500, false, 4.0}, Case{4000, 10000, true, 0.0}}) {
        SCOPED_TRACE(c.time + static_cast<int>(c.tough));
        rec.Time = c.time;
        // Names which of the owner's attributes shortens the buff; the value itself is put into
        // attrs[0].
        rec.Tough = AT::CGSY;
        attrs[0].SetValue(AT::CGSY, c.tough);
        caster.Side = c.enemyCaster ? cfg::SideType::Enemy : cfg::SideType::Friend;
        Buff* b = Buff::Create(&rec, &owner, &caster, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(b->CDTime.AsDouble(), c.seconds, 1e-6);
        // Both a zero time and a full reduction give a CDTime of 0, yet the first lasts and the
        // second ends at once, so the case is told apart by the record's time.
        if (c.time == 0) {
            EXPECT_TRUE(Tick(b, 1000));  // never runs out
            RecycleToPool(b);
        } else if (c.seconds == 0.0) {
            // A full reduction leaves nothing: the first tick ends it.
            EXPECT_FALSE(Tick(b, 1));
        } else {
            // Rounds down to the last tick the buff survives: 1.5 / 0.034 gives 44 ticks, or 1.496
            // s, and the 45th passes the end. The two ticks below leave one to spare.
            const int ticks = static_cast<int>(c.seconds / 0.034);
            EXPECT_TRUE(Tick(b, ticks));
            EXPECT_FALSE(Tick(b, 2));
        }
    }
    // Every buff made above held a count on its roles, so zero here shows that both ways of
    // leaving give it back.
    EXPECT_EQ(owner.childNum, 0);
    EXPECT_EQ(caster.childNum, 0);
}

// A timed buff whose time a change sets to 0 never runs out, as one made
// with no time; toughness that takes it there ends it, and a later change
// of time wins over that.
TEST_F(BuffTest, ATimeChangedToNothingNeverRunsOut) {
    const cfg::List<int> zero{0}, oneSecond{1};
    struct Case {
        std::int64_t tough;
        int mode;
        const cfg::List<int>* to;
        bool lasts;
    };
    rec.Time = 4000;
    rec.Tough = AT::CGSY;
    // Mode 0 sets and mode 2 scales, so both reach 0 here. Mode 9 is refused, which leaves the 0
    // that full toughness made, and that one ends the buff.
    for (const Case c : {Case{0, 0, &zero, true}, Case{0, 2, &zero, true}, Case{10000, 0, &zero, true},
                         Case{10000, 0, &oneSecond, true}, Case{10000, 9, &zero, false}}) {
        SCOPED_TRACE(std::to_string(c.tough) + " mode " + std::to_string(c.mode));
        attrs[0].SetValue(AT::CGSY, c.tough);
        Buff* b = Buff::Create(&rec, &owner, &caster, nullptr);
        b->ChangeBuffData("time", c.mode, c.to, "");
        // 20 ticks are 0.68 s, short enough for the one-second case to count as lasting.
        EXPECT_EQ(Tick(b, 20), c.lasts);
        if (c.lasts) RecycleToPool(b);
    }
}

// A time goes through single precision before it is made fixed point, so a
// multiple of the tick's 34 ms lasts a tick longer than its count of ticks.
TEST_F(BuffTest, TimesOfWholeTicksLastOneTickMore) {
    // For 34 ms the nearest float to 0.034 becomes raw 146028896, 8 above the tick's 146028888.
    // One tick therefore leaves 8 raw units, and a second is needed to end the buff.
    for (const auto& [ms, lasts] : {std::pair{34, 2}, std::pair{68, 3}, std::pair{170, 6}}) {
        rec.Time = ms;
        Buff* b = Buff::Create(&rec, &owner, nullptr, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(Tick(b, lasts - 1)) << ms;
        EXPECT_FALSE(Tick(b, 1)) << ms;
    }
}

// A Measure shield goes only when a hit exceeds it: 130 on 100 passes 30 and removes it, while
// exactly 100 leaves it at 0. Deathless takes just enough to keep 1 HP: with 50 HP a hit of 80
// passes 49, costs 31 and leaves 69. A hit of 200 would need 151, so all 100 are spent and 100
// passes.
TEST_F(BuffTest, ShieldsAbsorbByClass) {
    struct Case {
        cfg::ShieldClass cls;
        std::int64_t shield, hit;
        std::int64_t passed, left;
        bool removed;
    };
    // The shield is a share of an attribute in ten-thousandths, so 10000 makes it equal to Attack.
    // ShieldRelyOwner takes the owner's Attack; the tests that leave it unset put the value on the
    // caster.
    rec.ShieldValueX = AT::Attack;
    rec.ShieldValue = 10000;
    rec.ShieldRelyOwner = true;
    for (const Case c : {Case{cfg::ShieldClass::Measure, 100, 30, 0, 70, false},
                         Case{cfg::ShieldClass::Measure, 100, 130, 30, 0, true},
                         Case{cfg::ShieldClass::Measure, 100, 100, 0, 0, false},
                         Case{cfg::ShieldClass::Deathless, 100, 80, 49, 69, false},
                         Case{cfg::ShieldClass::Deathless, 100, 200, 100, 0, true}}) {
        SCOPED_TRACE(static_cast<int>(c.cls) * 1000 + c.hit);
        rec.ShieldClass = c.cls;
        attrs[0].SetValue(AT::Attack, c.shield);
        Buff* b = Buff::Create(&rec, &owner, &caster, nullptr);
        ASSERT_EQ(b->Protection, c.shield);
        const int before = ops.removed;
        bool isShield = false;
        EXPECT_EQ(b->OnHurt(c.hit, cfg::HurtType::PAtt, nullptr, isShield), c.passed);
        EXPECT_TRUE(isShield);
        EXPECT_EQ(ops.removed - before, c.removed ? 1 : 0);
        // Protection may be read only while the buff is still held; a removed one has already gone
        // through RemoveBuff.
        if (!c.removed) {
            EXPECT_EQ(b->Protection, c.left);
            if (c.left == 0) {
                // Used up but kept: nothing more is absorbed.
                isShield = false;
                EXPECT_EQ(b->OnHurt(40, cfg::HurtType::PAtt, nullptr, isShield), 40);
                EXPECT_FALSE(isShield);
            }
            RecycleToPool(b);
        }
    }
}

// With ShieldRecharge 3 the first three hits are swallowed whole whatever their size, and the
// fourth is still swallowed but removes the buff.
TEST_F(BuffTest, RechargeableShieldTakesWholeHitsAndTypeFilter) {
    rec.ShieldClass = cfg::ShieldClass::Rechargeable;
    rec.ShieldRecharge = 3;
    Buff* b = Buff::Create(&rec, &owner, &caster, nullptr);
    bool isShield = false;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(b->OnHurt(500, cfg::HurtType::MAtt, nullptr, isShield), 0);
    EXPECT_EQ(ops.removed, 0);
    EXPECT_EQ(b->OnHurt(500, cfg::HurtType::MAtt, nullptr, isShield), 0);
    EXPECT_EQ(ops.removed, 1);
    // A battle without a scene shows no shield text and asks for none.
    EXPECT_FALSE(Vell::Log::Contains(Vell::LogLevel::Error, "Popup Text Failed"));

    // The same record becomes a Measure shield that answers PAtt only, so an MAtt hit of 60 passes
    // in full and leaves isShield false. The PAtt hit of 60 is absorbed and heals 60 * 2.
    rec.ShieldClass = cfg::ShieldClass::Measure;
    rec.ShieldType = cfg::ShieldType::Patt;
    rec.ShieldValueX = AT::Attack;
    rec.ShieldValue = 10000;
    rec.ShieldToHP = 2;
    attrs[1].SetValue(AT::Attack, 100);
    b = Buff::Create(&rec, &owner, &caster, nullptr);
    isShield = false;
    EXPECT_EQ(b->OnHurt(60, cfg::HurtType::MAtt, nullptr, isShield), 60);
    EXPECT_FALSE(isShield);
    EXPECT_EQ(b->OnHurt(60, cfg::HurtType::PAtt, nullptr, isShield), 0);
    EXPECT_EQ(ops.healed, 120);  // absorbed times ShieldToHP, to the caster
    RecycleToPool(b);
}

// BuffId1 is added when the buff ends with shield left, BuffId2 when none is left. The first buff
// runs out after 100 ms with its 50 untouched; the second is broken by a hit of 80.
TEST_F(BuffTest, EndEffectPicksBuffByShieldLeft) {
    auto se = std::make_unique<cfg::SpecialEffects1005>();
    se->BuffId1 = 71;
    se->BuffId2 = 72;
    rec.SpecialEffects = std::move(se);
    rec.Time = 100;
    rec.ShieldValueX = AT::Attack;
    rec.ShieldValue = 10000;
    attrs[1].SetValue(AT::Attack, 50);
    Buff* timedOut = Buff::Create(&rec, &owner, &caster, nullptr);
    EXPECT_FALSE(Tick(timedOut, 10));
    Buff* usedUp = Buff::Create(&rec, &owner, &caster, nullptr);
    bool isShield = false;
    usedUp->OnHurt(80, cfg::HurtType::PAtt, nullptr, isShield);
    EXPECT_EQ(ops.added, (std::vector<int>{71, 72}));
}

// An ending buff stops the listed traps its creator skill's caster laid;
// without a creator skill it has no caster's traps to stop.
TEST_F(BuffTest, AnEndingBuffStopsOnlyTheListedTrapsOfItsSkillsCaster) {
    rec.OverRemovePitfall = {5};
    // The trap must be entered in logic.CastTraps, because the ending buff is given no other link
    // to it.
    auto trap = [&](int id, Role* by) {
        Pitfall* p = SpawnFromPool<Pitfall>(logic.Pools());
        p->Logic = &logic;
        p->trapId = id;
        p->CasterRole = by;
        logic.CastTraps.push_back(p);
        return p;
    };
    Pitfall* mine = trap(5, &caster);
    Pitfall* others = trap(5, &owner);
    Pitfall* unlisted = trap(6, &caster);
    // Guards the null case: a buff without a creator skill must not match a trap without a caster
    // merely because both are null.
    Pitfall* casterless = trap(5, nullptr);
    Buff::Create(&rec, &owner, &caster, nullptr)->OnDestroyed();
    EXPECT_TRUE(casterless->Running);
    Skill skill;
    skill.Caster = &caster;
    // Matching uses the skill's Caster together with the listed ids, so only the trap that fits in
    // both stops.
    Buff::Create(&rec, &owner, &caster, &skill)->OnDestroyed();
    EXPECT_FALSE(mine->Running);
    EXPECT_TRUE(others->Running);
    EXPECT_TRUE(unlisted->Running);
    EXPECT_TRUE(casterless->Running);
}

// The owner should hold ComboCount / NeedComboNumber stacks, rounded down: 35 / 10 gives 3. Each
// update only makes up the difference, so a repeat adds nothing and a counter of 0 takes all three
// away.
TEST_F(BuffTest, ComboStacksFollowTheCounter) {
    rec.ComboBuff = 900;
    rec.NeedComboNumber = 10;
    Buff* b = Buff::Create(&rec, &owner, nullptr, nullptr);
    logic.ComboCount = 35;
    b->OnLogicUpdate(FP::FromRaw(146028888));
    EXPECT_EQ(owner.FindBuffCountWithId(900), 3);
    b->OnLogicUpdate(FP::FromRaw(146028888));
    EXPECT_EQ(owner.FindBuffCountWithId(900), 3);
    logic.ComboCount = 0;
    b->OnLogicUpdate(FP::FromRaw(146028888));
    EXPECT_EQ(owner.FindBuffCountWithId(900), 0);
    RecycleToPool(b);
}

TEST_F(BuffTest, RuntimeChangesAndRefusals) {
    rec.Time = 4000;
    Buff* b = Buff::Create(&rec, &owner, &caster, nullptr);
    const cfg::List<int> half{5000}, plus{500}, whole{7}, empty;
    // The field name is trimmed and its case ignored. Mode 2 multiplies by ten-thousandths, so 4 s
    // * 0.5 is 2 s.
    b->ChangeBuffData("  Time ", 2, &half, "");
    EXPECT_NEAR(b->CDTime.AsDouble(), 2.0, 1e-6);
    // Mode 1 adds milliseconds, 500 being 0.5 s, whereas mode 0 below sets whole seconds.
    b->ChangeBuffData("time", 1, &plus, "");
    EXPECT_NEAR(b->CDTime.AsDouble(), 2.5, 1e-6);
    b->ChangeBuffData("TIME", 0, &whole, "");
    EXPECT_EQ(b->CDTime, FP(7));
    // An unknown mode, an empty list, a null list and an unknown field are each ignored, so the 7
    // s set before must still stand.
    b->ChangeBuffData("time", 9, &half, "");
    b->ChangeBuffData("time", 0, &empty, "");
    b->ChangeBuffData("time", 0, nullptr, "");
    b->ChangeBuffData("colour", 0, &half, "");
    EXPECT_EQ(b->CDTime, FP(7));

    b->ChangeBuffData("AdditionalEffects", 0, &half, "");
    EXPECT_EQ(b->AdditionalEffects, half);

    // The last argument names the attribute. Mode 1 brings it from nothing to 500, and mode 2
    // raises it by half to 750, unlike time, where the same mode would leave half. The unknown
    // name is dropped.
    b->ChangeBuffData("buffattr", 1, &plus, "Attack");
    b->ChangeBuffData("buffattr", 2, &half, "Attack");
    b->ChangeBuffData("buffattr", 0, &plus, "NoSuchAttr");
    ASSERT_NE(b->Attributes, nullptr);
    EXPECT_EQ(b->Attributes->GetValue(AT::Attack), 750);
    // Listed once although changed twice, so InitBuffAttr hands the role one change of 750 and not
    // two.
    EXPECT_EQ(b->haveValueAttrList, (std::vector<AT>{AT::Attack}));
    // The changes so far stayed in the buff's own store; this call is what passes them to the
    // role.
    b->InitBuffAttr();
    ASSERT_EQ(ops.attrChanges.size(), 1u);
    EXPECT_EQ(ops.attrChanges[0], (std::pair<AT, std::int64_t>{AT::Attack, 750}));
    RecycleToPool(b);
}

TEST_F(BuffTest, RecycleReleasesCountsAndStoresAndKeepsRecordLists) {
    rec.ID = 1001;
    rec.ControlEffects = {cfg::ControlEffect::Sleep};
    rec.BaseAttrs.resize(1);
    rec.BaseAttrs[0].Type = AT::Attack;
    rec.BaseAttrs[0].Value = 40;
    Skill skill;
    Buff* b = Buff::Create(&rec, &owner, nullptr, &skill);
    // The buff works on its own copy of the list, so adding Root must leave the shared record with
    // its single entry.
    b->ControlEffects.push_back(cfg::ControlEffect::Root);
    EXPECT_EQ(rec.ControlEffects.size(), 1u);
    EXPECT_TRUE(b->ForbidMove());
    EXPECT_TRUE(b->ForbidCastSkill());
    EXPECT_FALSE(b->CannotMove());
    EXPECT_NE(b->Attributes, nullptr);
    // Raises the owner's count to 2 so that the debug text shows which number comes from the skill
    // and which from the owner. It is undone before the recycle, or the count could not reach 0.
    owner.childNum += 1;
    EXPECT_EQ(b->GetDebugInfo(),
              "DebugInfo..buffid:1001this.CreatorSkill.childNum:1False this.Owner.childNum:2False");
    owner.childNum -= 1;
    RecycleToPool(b);
    EXPECT_EQ(owner.childNum, 0);
    EXPECT_EQ(skill.childNum, 0);
    // The pooled object is read here before another Create can take it, to check that nothing of
    // its last use remains.
    EXPECT_EQ(b->Owner, nullptr);
    EXPECT_TRUE(b->ControlEffects.empty());
    EXPECT_EQ(b->KeepHp, -FP::One);

    rec.BaseAttrs.clear();
    // A pooled buff may come back here, so its old attribute store must be gone when the record
    // has no base attributes.
    Buff* again = Buff::Create(&rec, &owner, nullptr, nullptr);
    EXPECT_EQ(again->Attributes, nullptr);
    EXPECT_EQ(Buff::Create(nullptr, &owner, nullptr, nullptr), nullptr);
    RecycleToPool(again);
}

// The owner's form (model, hero, scale) changes the same drawn or headless;
// only the drawn owner gets the effects.
TEST_F(BuffTest, TheLookOnTheOwnerComesWithTheFirstStackAndGoesWithTheLast) {
    LookOps look;
    Buff::SetRoleOps(&look);
    LookView view;
    rec.ID = 5;
    // Milliseconds, which reach the view as 0.2 and 0.5 seconds.
    rec.AfterimageGap = 200;
    rec.AfterimageLength = 500;
    rec.Effect = "glow";
    rec.EffectDummy = "chest";
    rec.RemoveEffect = "puff";
    rec.RemoveEffectDummy = "feet";
    // In ten-thousandths on top of the normal size, so 2000 makes 1.2.
    rec.ModelScaling = 2000;
    rec.TransformModel = "wolf";
    rec.TransformHero = 7;
    rec.TransformTex = true;
    for (const bool drawn : {true, false})
        for (const int othersLeft : {0, 1}) {
            SCOPED_TRACE(std::string(drawn ? "drawn" : "headless") + " " + std::to_string(othersLeft));
            owner.SetController(drawn ? &view : nullptr);
            view.calls.clear();
            look.calls.clear();
            look.modelScale = 1.0f;
            Buff* b = Buff::Create(&rec, &owner, &caster, nullptr);
            EXPECT_EQ(b->CreateBuffEffect(), drawn ? reinterpret_cast<ObjectAgent*>(&view) : nullptr);
            // The "_b" comes from WeaponSkinSuffix and is put behind the effect's name, both here
            // and for the removal effect.
            EXPECT_EQ(view.calls, drawn ? (std::vector<std::string>{"drag 0.200000 0.500000",
                                                                    "effect glow_b@chest follow", "tex on"})
                                        : std::vector<std::string>{});
            EXPECT_FLOAT_EQ(look.modelScale, 1.2f);
            // Only the view's log is emptied. The look log keeps the entries from the start, which
            // is why the lists expected below begin with "model wolf" and "hero 7".
            view.calls.clear();
            // Sets how many stacks the owner still reports while this one ends; at 0 the buff is
            // the last and undoes the whole look.
            owner.stacks[5] = othersLeft;
            b->OnDestroyed();
            if (othersLeft == 0) {
                EXPECT_EQ(view.calls, drawn
                                          ? (std::vector<std::string>{"undrag", "effect puff_b@feet follow"})
                                          : std::vector<std::string>{});
                EXPECT_EQ(look.calls, (std::vector<std::string>{"model wolf", "hero 7", "drop 5",
                                                                "unmodel wolf", "base hero"}));
            } else {
                // A stack stays: only smaller.
                EXPECT_EQ(look.calls, (std::vector<std::string>{"model wolf", "hero 7"}));
            }
            EXPECT_FLOAT_EQ(look.modelScale, 1.0f);
            RecycleToPool(b);
        }
    // The view is local to the test while the owner belongs to the fixture, so the owner must let
    // go of it first.
    owner.SetController(nullptr);
}

// The logic position follows the caster's CurrPosition and not the bone, whose {2, 3, 4} would
// show up only in the drawn pass and make the two differ.
TEST_F(BuffTest, AGrabbedOwnerIsCarriedToTheCasterAndPutDownBelowItTheSameWithOrWithoutViews) {
    LookOps look;
    Buff::SetRoleOps(&look);
    rec.GrabPoint = "hand";
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn);
        LookView ownerView, casterView;
        if (drawn) {
            owner.SetController(&ownerView);
            caster.SetController(&casterView);
        }
        owner.SetPosition(TSVector{0, 0, 0}, false);
        caster.SetPosition(TSVector{300, 700, 50}, false);
        Buff* b = Buff::Create(&rec, &owner, &caster, nullptr);
        b->CreateBuffEffect();
        EXPECT_EQ(owner.CurrPosition, (TSVector{300, 700, 50}));
        // The caster moves while carrying, so the owner has to be put down at the new x and y,
        // with z at 0, and not where it was grabbed.
        caster.SetPosition(TSVector{800, 100, 40}, false);
        // Written straight to the field so that it leaves no log entry; the one "scale" call
        // expected below is then the buff restoring 0.5.
        ownerView.scale = {1, 1, 1};
        b->ClearBuffEffect();
        EXPECT_EQ(owner.CurrPosition, (TSVector{800, 100, 0}));  // on the ground below the carrier
        if (drawn) {
            EXPECT_EQ(ownerView.calls, (std::vector<std::string>{"hang hand", "unhang", "scale 0.500000"}));
            EXPECT_EQ(ownerView.scale, (Vell::Vector3{0.5f, 0.5f, 0.5f}));  // the scale kept at the grab
        }
        RecycleToPool(b);
        owner.SetController(nullptr);
        caster.SetController(nullptr);
    }
}

TEST_F(BuffTest, EverySpecialEffectCountsWhenItActs) {
    // The order matters: the id checked below is 1001 plus the index, so the kinds must stay in
    // number order without gaps.
    std::vector<std::unique_ptr<cfg::SpecialEffects>> kinds;
    kinds.push_back(std::make_unique<cfg::SpecialEffects1001>());
    kinds.push_back(std::make_unique<cfg::SpecialEffects1002>());
    kinds.push_back(std::make_unique<cfg::SpecialEffects1003>());
    kinds.push_back(std::make_unique<cfg::SpecialEffects1004>());
    kinds.push_back(std::make_unique<cfg::SpecialEffects1005>());
    kinds.push_back(std::make_unique<cfg::SpecialEffects1006>());
    kinds.push_back(std::make_unique<cfg::SpecialEffects1007>());
    kinds.push_back(std::make_unique<cfg::SpecialEffects1008>());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int id = 1001 + static_cast<int>(i);
        SCOPED_TRACE(id);
        // The record takes ownership and frees the previous kind, whose buff was recycled at the
        // end of the last round.
        rec.SpecialEffects = std::move(kinds[i]);
        Buff* b = Buff::Create(&rec, &owner, &caster, nullptr);
        // 1001 acts only with shield left, 1002 only with an amount to take back.
        EXPECT_EQ(logic.Coverage.Count(RuleKind::BuffSpecialEffect, id), 0u);
        // Supplies what the conditional kinds need, after the check that creating the buff alone
        // counts nothing.
        b->Protection = 10;
        b->SpecialEffectPlusValue = 5;
        b->OnDestroyed();
        EXPECT_EQ(logic.Coverage.Count(RuleKind::BuffSpecialEffect, id), 1u);
        RecycleToPool(b);
    }
}

}  // namespace
}  // namespace App::Runtime::Battle
