/*
 * Checks the reference-counted cache that preloads a battle's models and effects, using a small
 * set of config tables and a fake pool that records its calls. Preloading a fighter walks from its
 * row through its skills to traps, buffs and missiles, counts each asset and hands unseen paths to
 * the pools in one batch. Unloading only queues the fighter, and Update carries out the release
 * and asks the pools to recycle what fell to zero. The tests therefore read both the counts in the
 * cache and the order of the calls in the fake.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/BattleModes/ChapterBattleResManager.h"
#include "Vell/Core/Log.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Progression::Test {
namespace {

struct FakePools final : BattleModes::IBattleResPools {
    std::vector<std::vector<std::string>> preloads;
    std::vector<std::string> recycled;
    std::set<std::string> inUse;
    void PreloadStageResource(const std::vector<std::string>& paths) override { preloads.push_back(paths); }
    // Refused attempts are recorded as well, so the list shows every try in order and not just the
    // pools that were released.
    bool RecyclePool(const std::string& name) override {
        recycled.push_back(name);
        return inUse.count(name) == 0;
    }
};

// Fighter 1 ("Hero_A") casts skill 101 (a hit, a trap, buff 1 twice over, a
// missile) and owns skill 103 (an effect in a folder); fighter 2 ("Mon_B")
// casts skill 102, whose hit effect fighter 1 shares.
class ChapterBattleResManagerTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<cfg::Combat::FFHeroCfg> heroes(2);
        heroes[0].ID = 1;
        heroes[0].Model = "Hero_A";
        // The 0 here and the one in BuffIDs below name no row; the preload expected from this
        // fighter holds nothing for them.
        heroes[0].BasicSkill = {101, 0};
        heroes[1].ID = 2;
        heroes[1].Model = "Mon_B";
        heroes[1].BasicSkill = {102};
        std::vector<cfg::Combat::FFSkillCfg> skills(3);
        skills[0].ID = 101;
        skills[0].HitEffect = "fx_hit";
        skills[0].PitfallId = 1;
        skills[0].BuffIDs = {0, 1};
        skills[0].SkillStartAddBuff = 1;
        skills[0].MissileId = 1;
        skills[1].ID = 102;
        skills[1].HitEffect = "fx_hit";
        skills[2].ID = 103;
        skills[2].BelongHero = 1;
        // A name that already carries a folder is used as the path itself, while a bare one such
        // as "fx_hit" gets "Effect/" in front.
        skills[2].HitEffect = "Boom/Fx_Big";
        for (auto& skill : skills) skill.ScatterType = std::make_unique<cfg::ScatterTypeNone>();
        std::vector<cfg::Combat::FFPitfallCfg> traps(1);
        traps[0].FollowType = std::make_unique<cfg::followType0>();
        traps[0].ID = 1;
        traps[0].EffectName = "fx_trap";
        std::vector<cfg::Combat::FFBuffCfg> buffs(1);
        buffs[0].ID = 1;
        buffs[0].SpecialEffects = std::make_unique<cfg::SpecialEffects1001>();
        buffs[0].Effect = "fx_buff";
        std::vector<cfg::Combat::FFMissileCfg> missiles(1);
        missiles[0].Id = 1;
        missiles[0].FlyMode = std::make_unique<cfg::FlyMode0>();
        missiles[0].FlyResource = "fx_fly";
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf({{"combat_ffhero", cfg::WriteTable(heroes)},
                                           {"combat_ffskill", cfg::WriteTable(skills)},
                                           {"combat_ffpitfall", cfg::WriteTable(traps)},
                                           {"combat_ffbuff", cfg::WriteTable(buffs)},
                                           {"combat_ffmissile", cfg::WriteTable(missiles)}}));
        Oru::App::Config::ConfigManager::SetTables(tables);
    }
    // Gives 0 both for a record whose count is zero and for no record at all; a test that must
    // tell them apart asks FindRes.
    int Count(const std::string& name) const {
        const BattleModes::BaseRes* r = cache.FindRes(name);
        return r ? r->RefCount : 0;
    }

    // Declared before the cache, which is constructed from it; members are initialised in
    // declaration order.
    std::shared_ptr<FakePools> pools = std::make_shared<FakePools>();
    BattleModes::ChapterBattleResManager cache{pools};
};

TEST_F(ChapterBattleResManagerTest, AFighterCountsItsModelAndEverySkillAssetAndPreloadsEachNewPathOnce) {
    cache.PreLoadHero(1);
    using Paths = std::vector<std::vector<std::string>>;
    EXPECT_EQ(pools->preloads, (Paths{{"Units/Hero_A", "Effect/fx_hit", "Effect/fx_trap", "Effect/fx_buff",
                                       "Effect/fx_fly", "Boom/Fx_Big"}}));
    // The record is looked up by the configured name, but the model's pool name is lower case,
    // which is why the recycle lists below show "mon_b".
    EXPECT_EQ(cache.FindRes("Hero_A")->ResName, "hero_a");
    // One reference comes from BuffIDs and one from SkillStartAddBuff.
    EXPECT_EQ(Count("fx_buff"), 2);
    EXPECT_EQ(Count("Boom/Fx_Big"), 1);

    // Cached already: not even a count changes.
    cache.PreLoadHero(1);
    EXPECT_EQ(Count("fx_hit"), 1);
    EXPECT_EQ(pools->preloads.size(), 1u);
    // A second fighter sharing an effect preloads only what is new.
    cache.PreLoadHero(2);
    EXPECT_EQ(pools->preloads.back(), std::vector<std::string>{"Units/Mon_B"});
    EXPECT_EQ(Count("fx_hit"), 2);
}

TEST_F(ChapterBattleResManagerTest, ReleasesWaitForTheFlushAndSharedEffectsStayWhileAFighterUsesThem) {
    cache.PreLoadHero(1);
    cache.PreLoadHero(2);
    cache.UnLoadHero(2);
    EXPECT_EQ(Count("fx_hit"), 2);
    cache.Update();
    EXPECT_EQ(Count("fx_hit"), 1);
    // The shared effect only fell from 2 to 1, so its pool is not even tried.
    EXPECT_EQ(pools->recycled, std::vector<std::string>{"mon_b"});
    EXPECT_EQ(cache.HeroResDict.Find(2), nullptr);

    // Released and preloaded again before the flush: never unloaded.
    cache.UnLoadHero(1);
    cache.PreLoadHero(1);
    cache.Update();
    EXPECT_NE(cache.HeroResDict.Find(1), nullptr);
    EXPECT_EQ(Count("fx_hit"), 1);
    EXPECT_EQ(pools->recycled.size(), 1u);

    // Twice before a flush: released once, the second logged.
    cache.UnLoadHero(1);
    cache.UnLoadHero(1);
    cache.Update();
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "HeroResDict not contains heroId:1"));
    // One release gives back both references the fighter held on this buff effect.
    EXPECT_EQ(Count("fx_buff"), 0);
    EXPECT_TRUE(cache.IsPendingRemove("fx_hit") == false && cache.FindRes("fx_hit") == nullptr);
}

TEST_F(ChapterBattleResManagerTest,
       APoolWithObjectsOutIsTriedAgainAtEachFlushAndACountedAgainRecordComesBack) {
    cache.PreLoadHero(2);
    pools->inUse = {"mon_b", "fx_hit"};
    cache.UnLoadHero(2);
    cache.Update();
    cache.Update();
    EXPECT_TRUE(cache.IsPendingRemove("Mon_B"));
    // Its pool was never released, so nothing is preloaded again.
    EXPECT_EQ(cache.LoadEffectRes("fx_hit")->RefCount, 1);
    EXPECT_FALSE(cache.IsPendingRemove("fx_hit"));
    // Would send off any path still queued, so the unchanged batch count proves the revived effect
    // queued none.
    cache.PreLoadRes();
    EXPECT_EQ(pools->preloads.size(), 1u);
    pools->inUse.clear();
    cache.Update();
    EXPECT_FALSE(cache.IsPendingRemove("Mon_B"));
    // Two refused flushes try both pools, effect first; the third tries only the model, since the
    // effect is counted again.
    EXPECT_EQ(pools->recycled, (std::vector<std::string>{"fx_hit", "mon_b", "fx_hit", "mon_b", "mon_b"}));

    cache.UnLoadEffectRes("fx_none");
    EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Error, "EffectResDict not contains resName:fx_none"));
}

TEST_F(ChapterBattleResManagerTest, ClearReleasesEveryPoolItCanAndForgetsEverything) {
    cache.PreLoadHero(1);
    cache.PreLoadSkill(102);
    cache.PreLoadSkill(102);
    // One reference through fighter 1's skill 101 and one for each PreLoadSkill call, which,
    // unlike PreLoadHero, counts again when repeated.
    EXPECT_EQ(Count("fx_hit"), 3);
    EXPECT_NE(cache.SkillResDict.Find("102"), nullptr);
    // Its only reference goes, so it waits for removal and Clear reaches it after the records
    // still in use.
    cache.UnLoadEffectRes("fx_fly");
    pools->inUse = {"fx_hit"};
    cache.Clear();
    EXPECT_EQ(pools->recycled,
              (std::vector<std::string>{"hero_a", "fx_hit", "fx_trap", "fx_buff", "Boom/Fx_Big", "fx_fly"}));
    // Forgotten although its pool refused to be recycled.
    EXPECT_EQ(cache.FindRes("fx_hit"), nullptr);
    EXPECT_EQ(cache.HeroResDict.Count(), 0u);
    EXPECT_EQ(cache.SkillResDict.Count(), 0u);
    // A new battle counts from scratch.
    cache.PreLoadHero(1);
    EXPECT_EQ(Count("fx_hit"), 1);
}

}  // namespace
}  // namespace App::Runtime::Progression::Test
