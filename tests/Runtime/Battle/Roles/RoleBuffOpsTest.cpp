/*
 * Checks what buffs and kills do to a role: transforms, model scale, buffs tied to a skill, upkeep
 * when the owner dies, credit for drops, and lists with unknown ids. Roles come from
 * RoleBehaviourTest, while the view and scene interfaces are filled by recorders, so a test acts
 * on a role and then reads what was asked of them. Buffs added by pointer use records held by the
 * fixture; tests that add buffs by id install tables in ConfigManager and take them out again. No
 * engine frames are run: a test moves time on by Tick or CommonBattleUpdate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Tables.h"
#include "App/Runtime/Battle/Logic/Buff/Buff.h"
#include "App/Runtime/Battle/Logic/Events/BattleEvents.h"
#include "App/Runtime/Battle/Logic/Pool/ClassObjectPoolMgr.h"
#include "App/Runtime/Battle/Logic/Scene/IBattleScene.h"
#include "App/Runtime/Battle/Logic/Utils/Const.h"
#include "App/Runtime/Battle/Logic/Views/BattleViews.h"
#include "Vell/Core/Log.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Runtime/Battle/Logic/ViewFakes.h"
#include "tests/Runtime/Battle/Roles/RoleBehaviourFixture.h"

namespace App::Runtime::Battle {
namespace {

using Vell::FP;

// A role view that keeps the looks put on it.
struct LookView : NullElementController, IBuffRoleView, IRoleView {
    // The role's top model at the moment the view was made; a later change of model shows in a new
    // view, not here.
    std::string model;
    // Names in the order of the AddEffect calls, repeats included. Nothing is taken out when an
    // effect ends, so a count here is a count of calls.
    std::vector<std::string> effects;
    bool unspawned = false;
    void AddDragEffect(float, float) override {}
    void RemoveDragEffect() override {}
    ObjectAgent* AddEffect(const std::string& name, const std::string&, Vell::Vector3, Vell::Vector3,
                           bool) override {
        effects.push_back(name);
        // The name is all that is kept: there is no effect object, so the caller gets null.
        return nullptr;
    }
    void ApplySecondaryTex() override {}
    void DisableSecondaryTex() override {}
    bool FindBone(const std::string&, Vell::Vector3&) override { return false; }
    Vell::Vector3 LocalScale() const override { return {1, 1, 1}; }
    void SetLocalScale(Vell::Vector3) override {}
    void HangOnBone(IBuffRoleView&, const std::string&) override {}
    void TakeOffBone() override {}
    float FloatingBarHideTime() const override { return 0; }
    void DoHurtShake(Role*) override {}
    void Unspawn() override { unspawned = true; }
    void HideFloatingBar() override {}
};

// The view factory: every role view it builds shows the role's top model.
struct ViewFactory : ICreateManager {
    // A deque, because roles and tests hold pointers to earlier views while new ones are added,
    // and emplace_back on a deque leaves existing elements where they are.
    std::deque<LookView> views;
    // Tests call this for a role's first view, and CreateRoleController comes here when the logic
    // asks for another. The former view stays in the deque, so a test can still see whether it was
    // unspawned.
    LookView& Give(Role* role) {
        views.emplace_back();
        views.back().model = role->GetLastModelName();
        role->SetController(&views.back());
        return views.back();
    }
    void CreateRoleController(Role* role) override { Give(role); }
    void CreateEffectController(Missile*) override {}
    ObjectAgent* CreateEffect(const std::string&, Vell::Vector3, Vell::Vector3, Vell::Vector3) override {
        return nullptr;
    }
    void Unspawn(ObjectAgent*) override {}
};

class RoleBuffOpsTest : public Test::RoleBehaviourTest {
protected:
    void SetUp() override {
        RoleBehaviourTest::SetUp();
        logic.Views().createManager = &factory;
        logic.m_currBattleState = BattleState::InBattle;
    }
    void TearDown() override {
        // Has to come before the base TearDown, which recycles the roles and empties made. Buffs
        // are cleared first, while the role still has its view.
        for (Role* r : made) {
            r->ClearAllBuff();
            r->SetController(nullptr);
        }
        // logic belongs to the base fixture and outlives factory, so it must not keep the pointer
        // given in SetUp.
        logic.Views().Reset();
        RoleBehaviourTest::TearDown();
    }
    // Buffs keep their record: it lives as long as the fixture.
    cfg::Combat::FFBuffCfg& Record(int id, const std::string& effect = "", int scaling = 0) {
        cfg::Combat::FFBuffCfg& b = records.emplace_back();
        b.ID = id;
        b.Effect = effect;
        b.ModelScaling = scaling;
        return b;
    }
    // Runs the buff upkeep alone, without the rest of the role's battle update.
    void Tick(Role* r, int ticks) {
        for (int i = 0; i < ticks; ++i) r->UpdateBuffs(Const::FixedDeltaTime);
    }

    ViewFactory factory;
    std::deque<cfg::Combat::FFBuffCfg> records;
};

TEST_F(RoleBuffOpsTest, AHeroTransformReloadsEveryLookAndTheEndTurnsItBack) {
    cfg::Combat::FFHeroCfg& h = Hero(1001);
    h.Model = "knight";
    h.ModelScale = 1.0f;
    h.BasicSkill = {11};
    cfg::Combat::FFHeroCfg& dragon = Hero(1005);
    dragon.Model = "dragon";
    dragon.ModelScale = 2.0f;
    dragon.BasicSkill = {51};
    SkillRow(11).BelongHero = 1001;
    SkillRow(51).BelongHero = 1005;
    Group(1, 1001, 11);
    Group(2, 1005, 51);
    Tables();
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    // Kept so that the test can check this very view after the transform has replaced it.
    LookView* first = &factory.Give(r);

    const cfg::Combat::FFBuffCfg& aura = Record(1, "aura", 5000);
    cfg::Combat::FFBuffCfg& turn = Record(2, "flame", 1000);
    turn.TransformHero = 1005;
    turn.Time = 340;
    ASSERT_NE(r->AddBuff(&aura, nullptr, nullptr, true), nullptr);
    // The scale is the hero's own ModelScale plus ModelScaling / 10000 for each buff: 1.0 + 0.5 =
    // 1.5 for the knight with aura, then 2.0 + 0.5 + 0.1 = 2.6 for the dragon with both buffs.
    EXPECT_FLOAT_EQ(r->ModelScale, 1.5f);
    ASSERT_NE(r->AddBuff(&turn, nullptr, nullptr, true), nullptr);

    EXPECT_TRUE(r->IsTransform);
    EXPECT_EQ(r->HeroInfo.heroTid, 1005);
    ASSERT_NE(r->BasicSkill, nullptr);
    EXPECT_EQ(r->BasicSkill->ID, 51);
    EXPECT_TRUE(first->unspawned);
    LookView* asDragon = &factory.views.back();
    EXPECT_EQ(asDragon->model, "dragon");
    EXPECT_EQ(r->Controller(), asDragon);
    // Both buffs' looks are on the new view once; each scaling counts once.
    EXPECT_EQ(std::count(asDragon->effects.begin(), asDragon->effects.end(), "aura"), 1);
    // Two calls are expected for flame on this view, against one for aura.
    EXPECT_EQ(std::count(asDragon->effects.begin(), asDragon->effects.end(), "flame"), 2);
    EXPECT_FLOAT_EQ(r->ModelScale, 2.6f);

    // Eleven ticks outlast the transform's Time of 340. The aura buff has no Time set and stays,
    // so the third view must get its effect again, and must not get flame.
    Tick(r, 11);
    EXPECT_EQ(r->FindBuffCountWithId(2), 0);
    EXPECT_FALSE(r->IsTransform);
    EXPECT_EQ(r->HeroInfo.heroTid, 1001);
    ASSERT_NE(r->BasicSkill, nullptr);
    EXPECT_EQ(r->BasicSkill->ID, 11);
    EXPECT_TRUE(asDragon->unspawned);
    LookView* back = &factory.views.back();
    EXPECT_EQ(back->model, "knight");
    EXPECT_EQ(back->effects, (std::vector<std::string>{"aura"}));
    EXPECT_FLOAT_EQ(r->ModelScale, 1.5f);
}

// Skills 11, 51 and 52 come through the groups of their heroes, while 101 has no group row and
// enters by AddExtraSkill. Entering the state must replace 11 with 51 and 52 and still keep 101.
TEST_F(RoleBuffOpsTest, ATransformEntryStartsWithTheNewHerosSkillLists) {
    cfg::Combat::FFHeroCfg& h = Hero(1001);
    h.Model = "knight";
    h.BasicSkill = {11};
    cfg::Combat::FFHeroCfg& dragon = Hero(1005);
    dragon.Model = "dragon";
    dragon.BasicSkill = {51};
    SkillRow(11).BelongHero = 1001;
    SkillRow(51).BelongHero = 1005;
    SkillRow(52, cfg::SkillType::Passive).BelongHero = 1005;
    SkillRow(101);
    Group(1, 1001, 11);
    Group(2, 1005, 51);
    Group(3, 1005, 52);
    Tables();
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    r->AddExtraSkill(101);
    factory.Give(r);
    cfg::Combat::FFBuffCfg& turn = Record(2);
    turn.TransformHero = 1005;
    ASSERT_NE(r->AddBuff(&turn, nullptr, nullptr, true), nullptr);

    r->ChangeState(RoleState::TransforEnter, 0, false);
    EXPECT_EQ(r->CurrState, RoleState::TransforEnter);
    // Sorted, so the checks are about which skills are present and not about their order.
    auto ids = [](const std::vector<Skill*>& list) {
        std::vector<int> out;
        for (const Skill* s : list) out.push_back(s->ID);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(ids(r->ActiveSkills), (std::vector<int>{51, 101}));
    EXPECT_EQ(ids(r->PassiveSkills), (std::vector<int>{52}));
    // By now the new skills are in the live lists, and the transform containers must not hold on
    // to them as well.
    EXPECT_TRUE(r->transformActiveSkills.empty());
    EXPECT_TRUE(r->transformPassiveSkills.empty());
    EXPECT_TRUE(r->transformSkillDict.empty());
    EXPECT_NE(r->GetSkillById(52, false), nullptr);
}

// Each layer adds 2500 / 10000 = 0.25, so two layers give 1.5 and one gives 1.25. Hero 1002 reads
// 0 until its first buff, then counts from 1 and ends at 1.0, not back at 0.
TEST_F(RoleBuffOpsTest, ModelScaleGrowsPerLayerAndComesBackWhenTheLastEnds) {
    Hero(1001).ModelScale = 1.0f;
    Hero(1002).ModelScale = 0.0f;
    Tables();
    const cfg::Combat::FFBuffCfg& grow = Record(3, "", 2500);
    struct Case {
        int hero;
        float start;
    };
    // A hero record without a scale starts every scaled look from 1.
    for (const Case c : {Case{1001, 1.0f}, Case{1002, 0.0f}}) {
        SCOPED_TRACE(c.hero);
        Role* r = Make(c.hero);
        ASSERT_NE(r, nullptr);
        factory.Give(r);
        EXPECT_FLOAT_EQ(r->ModelScale, c.start);
        // Adding the same record twice gives two layers, each with its own Buff to remove.
        Buff* a = r->AddBuff(&grow, nullptr, nullptr, true);
        Buff* b = r->AddBuff(&grow, nullptr, nullptr, true);
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(r->ModelScale, 1.5f);
        r->RemoveBuff(b, true, true);
        EXPECT_FLOAT_EQ(r->ModelScale, 1.25f);
        r->RemoveBuff(a, true, true);
        EXPECT_FLOAT_EQ(r->ModelScale, 1.0f);
        EXPECT_TRUE(r->BuffObjectAgentDict.empty());
    }
}

TEST_F(RoleBuffOpsTest, OnAPreparedRoleEachSkillTakesBackOnlyItsOwnBuffs) {
    Hero(1001);
    SkillRow(9);
    SkillRow(10);
    Tables();
    // A role made ready before the battle, its skill records set out empty.
    ClassObjectPool<Role>* pool = logic.Pools().GetOrCreateClassPool<Role>(1);
    // Has to come before Make, so that the role is already set out when Make asks for one.
    // Created() + 1 is one role more than the pool has made so far.
    pool->Reserve(pool->Created() + 1);
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    // Made outside Make, so the fixture does not recycle these skills. The test does it at the
    // end, once the buffs that came from them are cleared.
    Skill* a = Skill::Create(nullptr, Skill::GetSkillData(9, &logic), r, &logic);
    Skill* b = Skill::Create(nullptr, Skill::GetSkillData(10, &logic), r, &logic);
    ASSERT_NE(b, nullptr);
    const cfg::Combat::FFBuffCfg& one = Record(1);
    const cfg::Combat::FFBuffCfg& two = Record(2);
    const cfg::Combat::FFBuffCfg& three = Record(3);
    // The buff of b lies between the two of a, so a removal that went by position and not by skill
    // would show.
    Buff* a1 = r->AddBuff(&one, nullptr, a, true);
    Buff* b1 = r->AddBuff(&two, nullptr, b, true);
    Buff* a2 = r->AddBuff(&three, nullptr, a, true);
    ASSERT_NE(a2, nullptr);
    // Compares addresses only, so it can be asked about a buff that has already been removed.
    const auto has = [r](const Buff* buff) {
        return std::find(r->BuffList.begin(), r->BuffList.end(), buff) != r->BuffList.end();
    };
    r->RemoveSkillBuff(a);
    EXPECT_FALSE(has(a1));
    EXPECT_FALSE(has(a2));
    EXPECT_TRUE(has(b1));
    // The emptied record serves the skill again.
    Buff* a3 = r->AddBuff(&one, nullptr, a, true);
    r->RemoveSkillBuff(b);
    EXPECT_TRUE(has(a3));
    EXPECT_FALSE(has(b1));
    r->RemoveSkillBuff(a);
    EXPECT_TRUE(r->BuffList.empty());
    r->ClearAllBuff();
    RecycleToPool(a);
    RecycleToPool(b);
}

// The role side of buffs, with a buff end that casts a lethal skill at its owner.
struct LethalOps : IBuffRoleOps {
    std::vector<int> removed;
    void RemoveBuff(Role* owner, Buff* buff, bool rebuild, bool isCollect) override {
        // The id is read before the removal, since the buff may be back in its pool afterwards.
        removed.push_back(buff->ID());
        owner->RemoveBuff(buff, rebuild, isCollect);
    }
    // The skill id is ignored: any cast simply costs the target strike HP.
    void CastTriggered(Role*, int, Role* target) override {
        target->UpdateHP(-strike, nullptr, nullptr, false, true, true, false, false);
    }
    std::int64_t strike = 0;
};

// The two passes differ only in strike, so the second shows what the kill cuts short: there the
// owner lives, the dead caster's buff is removed as well and the delay runs on.
TEST_F(RoleBuffOpsTest, ABuffThatKillsItsOwnerEndsTheUpkeepAtOnce) {
    Hero(1001);
    Hero(2001);
    SkillRow(9);
    Tables();
    for (const bool lethal : {true, false}) {
        SCOPED_TRACE(lethal);
        LethalOps ops;
        // The ops pointer is shared by the whole Buff class, so it is reset at the end of the
        // pass, before ops goes out of scope.
        Buff::SetRoleOps(&ops);
        Role* r = Make(1001);
        Role* gone = Make(2001, cfg::SideType::Enemy);
        ASSERT_NE(gone, nullptr);
        // The game player keeps its buffs in death, so the others are still there.
        r->IsGamePlayer = true;
        // The role's whole current HP kills it in one blow; 1 leaves it alive.
        ops.strike = lethal ? r->HP : 1;
        // Set directly, with no death handling, because the test needs nothing more than a caster
        // that counts as dead for RemoveOnCasterDeath.
        gone->dead = true;
        cfg::Combat::FFBuffCfg& lingering = Record(1);
        lingering.RemoveOnCasterDeath = true;
        cfg::Combat::FFBuffCfg& ending = Record(2);
        // Short enough to run out in the single update below, and that end is what triggers the
        // cast at the owner.
        ending.Time = 30;
        auto cast = std::make_unique<cfg::SpecialEffects1004>();
        cast->SkillId = 9;
        ending.SpecialEffects = std::move(cast);
        ASSERT_NE(r->AddBuff(&lingering, gone, nullptr, true), nullptr);
        ASSERT_NE(r->AddBuff(&ending, gone, nullptr, true), nullptr);
        Skill* delayed = Skill::Create(nullptr, Skill::GetSkillData(9, &logic), r, &logic);
        ASSERT_NE(delayed, nullptr);
        r->DelaySkill = delayed;
        r->DelaySkillTime = FP(10);

        r->CommonBattleUpdate(Const::FixedDeltaTime);
        EXPECT_EQ(r->IsDead(), lethal);
        // The last buff runs first; a kill leaves the earlier one and the
        // delayed skill for later.
        EXPECT_EQ(ops.removed, lethal ? std::vector<int>{2} : (std::vector<int>{2, 1}));
        EXPECT_EQ(r->DelaySkillTime == FP(10), lethal);

        // The role lets go of the skill before it is recycled, or it would keep a pointer to a
        // pooled object.
        r->DelaySkill = nullptr;
        r->ClearAllBuff();
        RecycleToPool(delayed);
        Buff::SetRoleOps(nullptr);
    }
}

struct Drop {
    DropItemModelType kind;
    Vell::TSVector pos;
    bool credits;
};

// The scene as the logic sees it: drop pieces are recorded, nothing is drawn.
struct DropScene : Test::QuietScene {
    std::vector<Drop> drops;
    // Kept and not run, so the test chooses when a piece lands. Entry i belongs to drops[i] and
    // may be an empty function.
    std::vector<std::function<void()>> landings;
    void CreateDropItem(const Vell::TSVector& pos, DropItemModelType kind,
                        std::function<void()> callBack) override {
        // Whether a callback was given is noted before the next line moves it away; after the move
        // callBack could no longer tell.
        drops.push_back({kind, pos, static_cast<bool>(callBack)});
        landings.push_back(std::move(callBack));
    }
};

// Only an experience piece in a normal fight ends in an event, with the 10 from config.Exp. Gold
// in a normal fight makes a piece but no experience event, and the other three cases make no piece
// at all.
TEST_F(RoleBuffOpsTest, KillDropsAreCreditedWhenTheirPieceLands) {
    Hero(1001);
    Hero(2001);
    Tables();
    DropScene scene;
    logic.BattleInstance = &scene;
    struct Case {
        FFFightType fight;
        DropItemModelType kind;
        bool piece;
        std::vector<int> exp;
    };
    const auto other = static_cast<DropItemModelType>(2);
    for (const Case& c : {Case{FFFightType::Normal, DropItemModelType::ExpItem, true, {10}},
                          Case{FFFightType::Normal, DropItemModelType::GoldItem, true, {}},
                          Case{FFFightType::Normal, other, false, {}},
                          Case{FFFightType::UnlimitedClearance, DropItemModelType::ExpItem, false, {}},
                          Case{FFFightType::UnlimitedClearance, DropItemModelType::GoldItem, false, {}}}) {
        // Fight times ten plus kind gives each case its own number in a failure message.
        SCOPED_TRACE(static_cast<int>(c.fight) * 10 + static_cast<int>(c.kind));
        scene.drops.clear();
        scene.landings.clear();
        logic.ffFightType = c.fight;
        RoleConfig config;
        config.Exp = 10;
        config.Money = 5;
        Role* player = Make(1001);
        Role* monster = Make(2001, cfg::SideType::Enemy, config);
        monster->CurrPosition = {300, 20, 0};
        std::vector<int> gained;
        auto handle = logic.Events().Register<BattleExpChangeEvent>(
            [&](const BattleExpChangeEvent& e) { gained.push_back(e.addExp); });

        player->AddKillitem(monster, c.kind);
        // The kill alone must credit nothing; the experience waits for the landing callback run
        // below.
        EXPECT_TRUE(gained.empty());
        ASSERT_EQ(scene.drops.size(), c.piece ? 1u : 0u);
        if (c.piece) {
            EXPECT_EQ(scene.drops[0].kind, c.kind);
            EXPECT_EQ(scene.drops[0].pos, monster->CurrPosition);
            EXPECT_TRUE(scene.drops[0].credits);
            scene.landings[0]();
        }
        EXPECT_EQ(gained, c.exp);
        // The handler writes to gained, which is local to this pass, so it has to be off before
        // the next one.
        handle->Unregister();
    }
}

// The killer is also the main player, so a death credited once for each part would show as two
// drops, two events or two calls of onAddKillExp.
TEST_F(RoleBuffOpsTest, AMonsterDeathGivesTheMainPlayerOneExperienceDrop) {
    Hero(1001);
    Hero(2001);
    Tables();
    DropScene scene;
    logic.BattleInstance = &scene;
    RoleConfig config;
    config.Exp = 10;
    Role* player = Make(1001);
    Role* monster = Make(2001, cfg::SideType::Enemy, config);
    logic.SetMainGamePlayer(player);
    int told = 0;
    logic.onAddKillExp = [&](Role* collector, Role* dead) {
        EXPECT_EQ(collector, player);
        EXPECT_EQ(dead, monster);
        ++told;
    };
    std::vector<int> gained;
    auto handle = logic.Events().Register<BattleExpChangeEvent>(
        [&](const BattleExpChangeEvent& e) { gained.push_back(e.addExp); });
    logic.HandleMonsterDie(monster, player, false);
    for (auto& land : scene.landings) {
        // A piece may come without a callback, and calling an empty std::function throws.
        if (land) land();
    }
    EXPECT_EQ(gained, (std::vector<int>{10}));
    ASSERT_EQ(scene.drops.size(), 1u);
    EXPECT_EQ(scene.drops[0].kind, DropItemModelType::ExpItem);
    EXPECT_EQ(told, 1);
    handle->Unregister();
    // TearDown recycles the player, so logic must not go on pointing at it.
    logic.SetMainGamePlayer(nullptr);
}

// The unknown id stands in the middle of the skill list and at the head of the buff list. The
// valid ids after it show that the loop goes on past a bad one.
TEST_F(RoleBuffOpsTest, SkillAndBuffListsSkipBadIdsWithALog) {
    Hero(1001);
    SkillRow(101);
    SkillRow(102);
    Tables();
    Role* r = Make(1001);
    ASSERT_NE(r, nullptr);
    r->AddSkillList({101, 999, 102});
    EXPECT_NE(r->GetSkillById(101, false), nullptr);
    EXPECT_NE(r->GetSkillById(102, false), nullptr);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Skill Data found by SkillID: 999"));

    std::vector<cfg::Combat::FFBuffCfg> buffRows(1);
    buffRows[0].ID = 5;
    std::map<std::string, cfg::Bytes> blocks;
    // Buffs added by id are looked up through ConfigManager and not in the fixture's records, so
    // the row is written out as a table block and installed.
    blocks["combat_ffbuff"] = cfg::WriteTable(buffRows);
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
    ::Oru::App::Config::ConfigManager::SetTables(tables);
    r->addBuffList({77, 5});
    EXPECT_EQ(r->FindBuffCountWithId(5), 1);
    EXPECT_EQ(r->BuffList.size(), 1u);
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "No Buff Data Found by: 77"));
    // Buffs point at records inside these tables, so they are cleared while the tables are still
    // there.
    r->ClearAllBuff();
    ::Oru::App::Config::ConfigManager::SetTables(nullptr);
}

// A shield's follow-up buff comes by id alone, with no caster; a combo
// counter that falls takes every layer of its buff and the next tick adds
// the wanted count back.
TEST_F(RoleBuffOpsTest, ShieldFollowUpHasNoCasterAndAFallingComboRebuildsItsLayers) {
    Hero(1001);
    Hero(2001);
    Tables();
    Role* owner = Make(1001);
    Role* caster = Make(2001, cfg::SideType::Enemy);
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(caster, nullptr);
    std::vector<cfg::Combat::FFBuffCfg> rows(5);
    rows[0].ID = 10;
    rows[0].Time = 340;
    auto se = std::make_unique<cfg::SpecialEffects1005>();
    se->BuffId1 = 71;
    se->BuffId2 = 72;
    rows[0].SpecialEffects = std::move(se);
    rows[1].ID = 71;
    rows[2].ID = 72;
    rows[3].ID = 20;
    rows[3].ComboBuff = 900;
    rows[3].NeedComboNumber = 10;
    rows[4].ID = 900;
    std::map<std::string, cfg::Bytes> blocks;
    blocks["combat_ffbuff"] = cfg::WriteTable(rows);
    auto tables = std::make_shared<cfg::Tables>();
    tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
    ::Oru::App::Config::ConfigManager::SetTables(tables);

    // Added with a caster on purpose: the null caster on buff 72 then shows that it is not passed
    // on.
    ASSERT_NE(owner->AddBuff(10, caster, true, 0), nullptr);
    Tick(owner, 11);
    EXPECT_EQ(owner->FindBuffCountWithId(10), 0);
    Buff* followUp = nullptr;
    for (Buff* b : owner->BuffList) {
        if (b != nullptr && b->ID() == 72) followUp = b;
    }
    ASSERT_NE(followUp, nullptr);  // no shield to hold: the second one
    EXPECT_EQ(followUp->CasterRole, nullptr);

    // The wanted count is ComboCount / NeedComboNumber rounded down: 50 / 10 gives 5 layers and 35
    // / 10 gives 3. The fall from 5 to 3 takes two ticks, with 0 layers after the first and 3
    // after the second, so code that reads the count in between sees none.
    ASSERT_NE(owner->AddBuff(20), nullptr);
    logic.ComboCount = 50;
    Tick(owner, 1);
    EXPECT_EQ(owner->FindBuffCountWithId(900), 5);
    logic.ComboCount = 35;
    Tick(owner, 1);
    EXPECT_EQ(owner->FindBuffCountWithId(900), 0);
    Tick(owner, 1);
    EXPECT_EQ(owner->FindBuffCountWithId(900), 3);
    owner->ClearAllBuff();
    ::Oru::App::Config::ConfigManager::SetTables(nullptr);
}

}  // namespace
}  // namespace App::Runtime::Battle
