/*
 * Checks what a role gains and loses when it takes a treasure: levels, buffs, traits, and queued
 * or added skills. The tests fill their rows, call Install(), and then mostly add treasures with
 * AddNewTreasure and read the role's lists afterwards. The last three leave treasures aside and
 * drive the role's replacement, delay and manual-skill state directly.
 */
#include "tests/Runtime/Battle/Effects/EffectsFixture.h"

namespace App::Runtime::Battle::EffectsTest {
namespace {

class RoleTreasureTest : public EffectsFixture {
protected:
    // The tests finish one row before they add the next, so a container that moves its elements as
    // it grows can't leave them with a stale reference.
    cfg::Combat::FFTreasureCfg& Treasure(int id) {
        auto& t = treasures.emplace_back();
        t.ID = t.Key = id;
        return t;
    }
    cfg::Combat::FFTraitCfg& Trait(int key, int count) {
        auto& t = traits.emplace_back();
        t.Key = key;
        t.TraitType = cfg::TraitType::InLevelCheatsCountLimit;
        auto p = std::make_unique<cfg::AddCheatsCount>();
        p->Count = count;
        t.TraitParam = std::move(p);
        return t;
    }
};

TEST_F(RoleTreasureTest, EachTreasureAddsItsBundleAndALevel) {
    GiveAttr(AddBuffRow(1), AT::HP, 100);
    AddBuffRow(2);
    auto& t = Treasure(10);
    t.Buff = {1, 2};
    t.BuffNum = {2};  // shorter than the buff list: one of each
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    r->IsGamePlayer = true;
    r->SetHP(300);
    // BuffNum has one entry for two buffs, so its 2 is not used and each round adds one layer of
    // both: three rounds make 3, not 6.
    for (int i = 0; i < 3; ++i) r->AddNewTreasure(10, false, false);
    EXPECT_EQ(r->GetTreasureLevel(10), 3);
    EXPECT_EQ(r->FindBuffCountWithId(1), 3);
    EXPECT_EQ(r->FindBuffCountWithId(2), 3);
    EXPECT_EQ(r->BuffList.front()->sourceTreasure, 10);
    // Every rise of the maximum healed the hero by the rise.
    EXPECT_EQ(r->MaxHP, 1300);
    EXPECT_EQ(r->HP, 600);
    r->AddNewTreasure(77, false, false);  // no record: nothing
    EXPECT_EQ(r->treasureList.size(), 3u);
}

TEST_F(RoleTreasureTest, AnOpponentsTreasureAppliesOnlyFromTheOpponent) {
    AddBuffRow(1);
    auto& t = Treasure(10);
    t.EnemyAcquire = true;
    t.Buff = {1};
    t.BuffNum = {2};
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    // The second argument says whether the treasure comes from the opponent. Taken by the role
    // itself, this one still counts as a level but gives no buff; from the opponent it gives the 2
    // layers of BuffNum.
    r->AddNewTreasure(10, false, false);
    EXPECT_EQ(r->GetTreasureLevel(10), 1);
    EXPECT_EQ(r->FindBuffCountWithId(1), 0);
    r->AddNewTreasure(10, true, false);
    EXPECT_EQ(r->FindBuffCountWithId(1), 2);
}

TEST_F(RoleTreasureTest, LevelChainsEndWhereTheRecordsEnd) {
    Treasure(10).NextLevel = 11;
    Treasure(11);
    Install();
    const auto* first = ::Oru::App::Config::ConfigManager::Tables()->FFTreasure()->GetOrDefault(10);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Role::GetActualTreasureData(first, 1), first);
    ASSERT_NE(Role::GetActualTreasureData(first, 2), nullptr);
    EXPECT_EQ(Role::GetActualTreasureData(first, 2)->ID, 11);
    // Level 1 is the record itself, level 2 follows NextLevel to 11, and 11 names no next one, so
    // level 3 is null and a caller has to check for that.
    EXPECT_EQ(Role::GetActualTreasureData(first, 3), nullptr);
}

TEST_F(RoleTreasureTest, TraitsAddTheirCountsAndLeaveByKey) {
    Trait(1, 1);
    Trait(2, 2);
    auto& t = Treasure(10);
    t.Trait = {1, 2, 3};
    auto& drop = Treasure(11);
    drop.RemoveTrait = {1};
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    r->AddNewTreasure(10, false, false);
    // 5 plus 1 plus 2 is 8; trait 3 has no record and adds nothing. Once treasure 11 takes trait 1
    // away, 5 plus 2 leaves 7.
    EXPECT_EQ(r->ApplyTraitEffect(cfg::TraitType::InLevelCheatsCountLimit, 5, 0), 8);
    EXPECT_EQ(r->ApplyTraitEffect(cfg::TraitType::LearnCheatsEnhance, 5, 0), 5);
    r->AddNewTreasure(11, false, false);
    EXPECT_EQ(r->ApplyTraitEffect(cfg::TraitType::InLevelCheatsCountLimit, 5, 0), 7);
}

TEST_F(RoleTreasureTest, CastSkillsQueueAndInterceptionsTakeThemOut) {
    auto& t = Treasure(10);
    t.CastSkills = {5, 6, 5};
    auto& stop = Treasure(11);
    stop.InterceptSkill = {5};
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    r->AddNewTreasure(10, false, false);
    // The queue keeps order and duplicates, while one intercepted id takes out both entries of 5.
    EXPECT_EQ(r->TreasureSkillList, (std::vector<int>{5, 6, 5}));
    r->AddNewTreasure(11, false, false);
    EXPECT_EQ(r->TreasureSkillList, (std::vector<int>{6}));
}

TEST_F(RoleTreasureTest, TreasuresAddAndRemoveSkills) {
    AddSkillRow(12);
    Treasure(10).AddSkills = {12, 13};  // 13 has no record
    Treasure(11).RemoveSkills = {12};
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    r->AddNewTreasure(10, false, false);
    EXPECT_NE(r->GetSkillById(12, false), nullptr);
    EXPECT_EQ(r->GetSkillById(13, false), nullptr);
    r->AddNewTreasure(11, false, false);
    EXPECT_EQ(r->GetSkillById(12, false), nullptr);
}

TEST_F(RoleTreasureTest, ReplacementsAndDelayedSkillsAreRecorded) {
    AddSkillRow(11);
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Skill* s = r->AddExtraSkill(11);
    ASSERT_NE(s, nullptr);
    r->RecordReplaceSkill(1, 2);
    // A second replacement for skill 1 overwrites the first instead of adding a pair.
    r->RecordReplaceSkill(1, 3);
    EXPECT_EQ(r->SkillReplaceTable, (std::vector<std::pair<int, int>>{{1, 3}}));
    // Given in milliseconds and kept in seconds: 1500 becomes 3/2. An id of 0 clears the pending
    // skill.
    r->SetDelaySkill(11, 1500);
    EXPECT_EQ(r->DelaySkill, s);
    EXPECT_EQ(r->DelaySkillTime, FP(3) / FP(2));
    r->SetDelaySkill(0, 0);
    EXPECT_EQ(r->DelaySkill, nullptr);
}

TEST_F(RoleTreasureTest, AReplacedManualSkillReturnsOnItsTimeOrOnLowMP) {
    AddSkillRow(20);  // the skill both return to
    {
        auto& timed = AddSkillRow(21);
        timed.BackReplaceSkill = 20;
        timed.BackReplaceTime = 500;
    }
    {
        auto& byMP = AddSkillRow(22);
        byMP.BackReplaceSkill = 20;
        byMP.BackReplaceByMP = 50;
    }
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    Skill* home = r->AddExtraSkill(20);
    Skill* timed = r->AddExtraSkill(21);
    Skill* byMP = r->AddExtraSkill(22);
    ASSERT_NE(home, nullptr);
    const FP quarter = FP(1) / FP(4);

    r->ReplaceManualSkill(21);
    ASSERT_EQ(r->ManualSkill, timed);
    r->UpdateBackReplace(quarter);
    EXPECT_EQ(r->ManualSkill, timed);
    // Two steps of a quarter second reach the 500 milliseconds of BackReplaceTime, and reaching
    // the time is enough to go back.
    r->UpdateBackReplace(quarter);
    EXPECT_EQ(r->ManualSkill, home);

    // Without a time it stays while MP holds, and goes back once MP is short.
    r->MP = 50;
    r->ReplaceManualSkill(22);
    ASSERT_EQ(r->ManualSkill, byMP);
    // Two and a half seconds pass, five times the wait of skill 21, and MP equal to the limit of
    // 50 still holds; 49 sends the skill back.
    for (int i = 0; i < 10; ++i) r->UpdateBackReplace(quarter);
    EXPECT_EQ(r->ManualSkill, byMP);
    r->MP = 49;
    r->UpdateBackReplace(quarter);
    EXPECT_EQ(r->ManualSkill, home);
}

TEST_F(RoleTreasureTest, APickedPointBeyondTheRangeComesOntoItsCircle) {
    AddSkillRow(11).MaxRange = 100;
    Install();
    Role* r = MakeRole(cfg::SideType::Friend, 1000);
    r->SetManualPickPos({}, {300, 0, 0});
    EXPECT_FALSE(r->haveManualPickPos);  // nothing is being aimed
    // A picked point is taken only while a manual skill is being cast. The skill's MaxRange of 100
    // then pulls the point at 300 back along the same line to 100.
    r->CastingManualSkill = MakeSkill(11, r, false);
    r->SetManualPickPos({}, {300, 0, 0});
    EXPECT_TRUE(r->haveManualPickPos);
    EXPECT_EQ(r->ManualPickPos, (TSVector{100, 0, 0}));
    r->CastingManualSkill = nullptr;
}

}  // namespace
}  // namespace App::Runtime::Battle::EffectsTest
