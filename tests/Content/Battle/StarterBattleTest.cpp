// The starter hero against the shipped chapters: the loadout a new player
// takes into battle, built from the growth tables at level 1, clears chapter 1
// and falls in chapter 3; every chapter's battle comes to a result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "App/Config/Gen/TableClasses.h"
#include "tools/battlesim/BattleSim.h"

namespace {

namespace fs = std::filesystem;
using BattleSim::Result;
using AT = cfg::Role::AttrType;

fs::path Root() {
    const char* root = std::getenv("ORU_ROOT");
    return root ? fs::path(root) : fs::current_path();
}

const std::shared_ptr<cfg::Tables>& Shipped() {
    static const std::shared_ptr<cfg::Tables> tables = BattleSim::LoadDesignData(Root() / "assets/config");
    return tables;
}

// The hero the account starts with, at level 1 without stars, pets, equipment
// or hero skills: its level row's attack and HP and the battle's base rates.
BattleSim::Loadout StarterLoadout(const cfg::Tables& t) {
    const int heroId = t.Vertical()->HeroDefaultUnLockId().at(0);
    const cfg::Hero::HeroBaseCfg* hero = t.HeroBase()->GetOrDefault(heroId);
    const cfg::Hero::HeroUpLevelCfg* level = t.HeroUpLevel()->GetOrDefault(1);
    if (hero == nullptr || level == nullptr) throw std::runtime_error("no starter hero or level 1 row");
    BattleSim::Loadout l;
    l.hero = hero->BattleHeroId;
    l.level = 1;
    l.attrs = {{AT::HP, level->HP},
               {AT::Attack, level->Attack},
               {AT::CritHurtP, t.FFVertical()->InitCritHurtP()},
               {AT::HealRate, t.FFVertical()->InitHealRate()}};
    return l;
}

BattleSim::Outcome Fight(int chapter) {
    BattleSim::Request r;
    r.data = Root() / "assets/config";
    r.chapter = chapter;
    r.seed = 1;
    r.loadout = StarterLoadout(*Shipped());
    r.hasLoadout = true;
    return BattleSim::Simulate(r, Shipped());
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

}  // namespace
