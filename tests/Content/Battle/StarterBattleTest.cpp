// The starter hero against the shipped chapters: the hero a new player takes
// into battle, at level 1 without stars, pets, equipment or hero skills,
// clears chapter 1 and beats the first artifact level's boss, falls in
// chapter 3 and to chapter 3's boss alone; every chapter's battle comes to a
// result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "App/Config/Gen/TableClasses.h"
#include "App/Config/Rules/DungeonRules.h"
#include "tools/battlesim/BattleSim.h"

namespace {

namespace fs = std::filesystem;
using BattleSim::Result;

fs::path Root() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? fs::path(root) : fs::current_path();
}

const std::shared_ptr<cfg::Tables>& Shipped() {
    static const std::shared_ptr<cfg::Tables> tables = BattleSim::LoadDesignData(Root() / "assets/config");
    return tables;
}

BattleSim::Outcome Fight(int chapter, const fs::path& data, const std::shared_ptr<cfg::Tables>& tables) {
    BattleSim::Request r;
    r.data = data;
    r.chapter = chapter;
    r.seed = 1;
    r.starter = true;
    r.hasLoadout = true;
    return BattleSim::Simulate(r, tables);
}

BattleSim::Outcome Fight(int chapter) {
    return Fight(chapter, Root() / "assets/config", Shipped());
}

// The shipped design data with one chapter's challenge time and elites
// removed, so that its boss comes at once and fights alone; `edit` may
// change the chapter row further. The copy is removed afterwards.
class BossAlone {
public:
    explicit BossAlone(int chapter, const std::function<void(nlohmann::json&)>& edit = {})
        : dir_(fs::temp_directory_path() / ("starter-boss-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::copy(Root() / "assets/config", dir_, fs::copy_options::recursive);
        const fs::path file = dir_ / "chapter_chapters.json";
        nlohmann::json rows = nlohmann::json::parse(std::ifstream(file));
        for (auto& row : rows)
            if (row.at("ID") == chapter) {
                row["ChallengeTime"] = 0.0;
                row["Elites"] = nlohmann::json::array();
                if (edit) edit(row);
            }
        std::ofstream(file) << rows.dump();
    }
    ~BossAlone() { fs::remove_all(dir_); }
    const fs::path& Dir() const { return dir_; }

private:
    fs::path dir_;
};

// Chapter 1 with only an artifact level's boss, its extra attributes those the level gives it.
BossAlone ArtifactBossAlone(const cfg::ArtifactDungeonLevelCfg& level, const cfg::Combat::FFMonsterLootCfg& loot) {
    nlohmann::json attrs = nlohmann::json::array();
    for (const cfg::Role::AddAttr& a : cfg::Rules::ArtifactBossAttrs(level, loot))
        attrs.push_back({{"Type", cfg::Role::NameOf(a.Type)}, {"Value", a.Value}});
    return BossAlone(1, [&](nlohmann::json& chapter) {
        chapter["Boss"] = level.Boss;
        chapter["BossExtraAttrs"] = attrs;
    });
}

TEST(StarterBattle, TheStarterHeroClearsChapterOne) {
    EXPECT_STREQ(BattleSim::NameOf(Fight(1).result), BattleSim::NameOf(Result::Victory));
}

TEST(StarterBattle, ChapterTwoComesToAResult) {
    EXPECT_STRNE(BattleSim::NameOf(Fight(2).result), BattleSim::NameOf(Result::TimedOut));
}

TEST(StarterBattle, TheStarterHeroFallsInChapterThree) {
    EXPECT_STREQ(BattleSim::NameOf(Fight(3).result), BattleSim::NameOf(Result::Defeat));
}

TEST(StarterBattle, TheStarterHeroFallsToChapterThreesBossAlone) {
    const BossAlone data(3);
    EXPECT_STREQ(BattleSim::NameOf(Fight(3, data.Dir(), BattleSim::LoadDesignData(data.Dir())).result),
                 BattleSim::NameOf(Result::Defeat));
}

// An artifact level is its boss alone. A chapter's boss carries the boss
// unit and its extra attributes; given the level's boss attributes as those,
// it fights at least as hard as the level's boss, and the starter beats it.
// The first level's boss wears no artifact.
TEST(StarterBattle, TheStarterHeroBeatsTheFirstArtifactBossAlone) {
    const auto& tables = Shipped();
    ASSERT_FALSE(tables->ArtifactDungeonLevel()->DataList().empty());
    const cfg::ArtifactDungeonLevelCfg& first = *tables->ArtifactDungeonLevel()->DataList().front();
    ASSERT_LT(first.BossArtifact, 1);
    const cfg::Combat::FFMonsterLootCfg* loot = tables->FFMonsterLoot()->GetOrDefault(first.Boss);
    ASSERT_NE(loot, nullptr);
    const BossAlone data = ArtifactBossAlone(first, *loot);
    EXPECT_STREQ(BattleSim::NameOf(Fight(1, data.Dir(), BattleSim::LoadDesignData(data.Dir())).result),
                 BattleSim::NameOf(Result::Victory));
}

// The dungeon opens once chapter 3 is passed; a hero that passes it (the
// starter at the top hero level) still has a fight with the first artifact
// boss instead of felling it at once.
TEST(StarterBattle, TheFirstArtifactBossHoldsOutAgainstAHeroThatPassesItsUnlockChapter) {
    const auto& tables = Shipped();
    const cfg::ArtifactDungeonLevelCfg& first = *tables->ArtifactDungeonLevel()->DataList().front();
    ASSERT_NE(first.DungeonID_Ref, nullptr);
    const int unlock = first.DungeonID_Ref->UnlockCondition;
    const int top = tables->HeroUpLevel()->DataList().back()->Level;
    BattleSim::Request r;
    r.data = Root() / "assets/config";
    r.chapter = unlock;
    r.seed = 1;
    r.starter = true;
    r.hasLoadout = true;
    r.loadout.level = top;
    ASSERT_STREQ(BattleSim::NameOf(BattleSim::Simulate(r, tables).result),
                 BattleSim::NameOf(Result::Victory));

    const cfg::Combat::FFMonsterLootCfg* loot = tables->FFMonsterLoot()->GetOrDefault(first.Boss);
    ASSERT_NE(loot, nullptr);
    const BossAlone data = ArtifactBossAlone(first, *loot);
    r.data = data.Dir();
    r.chapter = 1;
    const BattleSim::Outcome fight = BattleSim::Simulate(r, BattleSim::LoadDesignData(data.Dir()));
    EXPECT_STREQ(BattleSim::NameOf(fight.result), BattleSim::NameOf(Result::Victory));
    // Ticks of 34 ms. A chapter's boss comes 3 s after its warning, at the
    // start here: at least ten seconds of fight after that.
    EXPECT_GE(fight.ticks * 34, 13'000);
}

// A pet fights as the combat unit of its own id: every pet a player can own
// has one, and taking it into battle changes the battle.
TEST(StarterBattle, EveryPetFightsBesideTheStarterHeroAsItsCombatUnit) {
    const auto& tables = Shipped();
    ASSERT_FALSE(tables->Pet()->DataList().empty());
    BattleSim::Request r;
    r.data = Root() / "assets/config";
    r.chapter = 1;
    r.seed = 1;
    r.hasLoadout = true;
    r.loadout = BattleSim::StarterLoadout(*tables);
    const BattleSim::Outcome alone = BattleSim::Simulate(r, tables);
    for (const auto* pet : tables->Pet()->DataList()) {
        SCOPED_TRACE(pet->ID);
        ASSERT_NE(tables->FFHero()->GetOrDefault(pet->ID), nullptr);
        r.loadout.pet = pet->ID;
        const BattleSim::Outcome beside = BattleSim::Simulate(r, tables);
        EXPECT_NE(beside.hash, alone.hash);
    }
}

}  // namespace
