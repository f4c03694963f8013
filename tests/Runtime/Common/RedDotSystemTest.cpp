/*
 * Drives the red-dot handlers through a stub of the game's features and reads the outcome from the
 * red-dot tree, which maps a path to an integer. The fixture loads a handful of config rows,
 * builds the architecture, and lets a test register the stub under the query interfaces. A typical
 * check sets the stub's answers, fills the bag, sends an event and reads the leaf straight away.
 * Parent nodes are different: their sums need frames to pass. The tree, the bag and the
 * architecture are shared objects, so state carries over between steps of one test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/ItemManager.h"
#include "App/Runtime/Common/Queries/ActivityQueries.h"
#include "App/Runtime/Common/Queries/ArtifactQueries.h"
#include "App/Runtime/Common/Queries/CommerceQueries.h"
#include "App/Runtime/Common/Queries/DungeonQueries.h"
#include "App/Runtime/Common/Queries/HeroQueries.h"
#include "App/Runtime/Common/Queries/ProgressionQueries.h"
#include "App/Runtime/Common/Queries/VeinQueries.h"
#include "App/Runtime/Common/RedDotEvents.h"
#include "App/Runtime/Common/RedDotSystem.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "Oru/Core/EventSystems/TypeEventSystem.h"
#include "Oru/Core/RedDot/RedDotMananger.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Test {
namespace {

using Common::RedDotSystem;
using Oru::RedDot::Runtime::RedDotMananger;

TEST(RuntimeCommonRedDotPaths, PathsAreTheExactStringsIncludingTheIrregularOnes) {
    struct Case {
        std::string got;
        const char* want;
    };
    // Paths are the keys of the tree, so one changed character would make a writer and a reader
    // use different nodes.
    const Case cases[] = {
        {RedDotSystem::Card(), "Main/权益卡"},
        {RedDotSystem::Energy(), "Main体力"},
        {RedDotSystem::ChouKa(), "Main/商城/抽卡"},
        {RedDotSystem::EquipWeapion(), "Main/英雄主城页签/装备/武器"},
        {RedDotSystem::Weapon(), "Main/英雄主城页签/装扮按钮/武器"},
        {RedDotSystem::ActivityVitalityPM(), "Main/运营活动/免费体力/免费体力PM"},
        {RedDotSystem::WishStickDoubleDraw(), "Main/运营活动/许愿宝箱/许愿宝箱火柴十连"},
        {RedDotSystem::SevenDayCelebrationTaskReward(), "/TaskReward"},
        {RedDotSystem::SevenDayCelebrationWelfareReward(), "/WelfareReward"},
        {RedDotSystem::GodWarDungeonQuickChanllenge(), "Main/副本/武神塔/武神塔快速挑战"},
        {RedDotSystem::ArenaWeekReward(), "Main/副本/演武场/演武场奖励/演武场周奖励"},
        {RedDotSystem::SignLuckyCostStickTask(), "Main/签运/任务/消费"},
        {RedDotSystem::WingEnhane(), "Main/英雄主城页签/羽翼/羽翼进阶"},
        {RedDotSystem::PubicRegion(), "Main/英雄主城页签/经脉/丹田"},
        {RedDotSystem::HeroLevelUp(1001), "Main/英雄主城页签/英雄详情按钮/属性/升级1001"},
        {RedDotSystem::HeroStarUp(7), "Main/英雄主城页签/英雄详情按钮/升星/升星7"},
        {RedDotSystem::SevenDayCelebrationDay(3), "Main/七日庆典/DayReward第3天"},
        {RedDotSystem::SevenDayCelebrationDayTaskReward(3), "Main/七日庆典/DayReward第3天/TaskReward第3天"},
        {RedDotSystem::SevenDayCelebrationDayWelfareReward(3),
         "Main/七日庆典/DayReward第3天/WelfareReward第3天"},
        {RedDotSystem::SevenDayCelebrationNode(12), "Main/七日庆典/NodeReward/节点12"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Every feature at once, each answer settable by the test.
class Features final : public Common::IChapterQueries,
                       public Common::IPlayerQueries,
                       public Common::IShopQueries,
                       public Common::IHeroQueries,
                       public Common::IArtifactQueries,
                       public Common::IVeinQueries,
                       public Common::IGodWarDungeonQueries,
                       public Common::ISevenDayCelebrationQueries,
                       public Common::IOperationActivityQueries {
public:
    // This number is held against the unlock table, while PassingChapter below drives the energy
    // dot. The cases set them separately for that reason.
    std::int32_t PassHighestChapter() const override { return highest; }
    std::int32_t PassingChapter() const override { return passing; }
    std::int32_t LoginCount() const override { return 0; }
    bool ADIsCostItem() const override { return false; }
    void WatchADCostItem(std::function<void(bool)>) override {}

    std::int32_t FreeLotteryPetNum() const override { return petDraws; }
    std::int32_t FreeLotteryEquipNum() const override { return equipDraws; }
    std::int32_t FreeLotteryCheatsNum() const override { return 0; }
    bool IsShowXingShangRedDot() const override { return false; }
    bool TodayIsEnterBuyEnergy() const override { return enteredEnergy; }

    std::size_t HeroCount() const override { return heroes.size(); }
    // The index is not checked, so a caller has to stay below HeroCount.
    Common::HeroDotState Hero(std::size_t i) const override { return heroes[i]; }

    bool HaveArtifactCanUpLevelOrStar() const override { return artifactCanUp; }
    bool IsHaveNewArtifact() const override { return newArtifact; }
    bool IsUnlock() const override { return unlocked; }

    std::int32_t GetGiftBoughtNum(std::int32_t) const override { return 0; }
    // Level 1 picks the one region row the fixture loads, which asks for 4 holes and 100 of kGold.
    std::int32_t PubicRegionLevel() const override { return 1; }
    std::int32_t CurPunchHoleCount() const override { return holes; }
    bool IsUpdatingPubicRegionLevel() const override { return false; }
    bool IsGrowthFundReward() const override { return false; }

    bool TodayIsChallenge() const override { return false; }
    const cfg::GodWarDungeonCfg* HighestGodWarDungeonCfg() const override {
        // godWarFloor works as a switch here: zero gives null, anything else gives the row. The
        // handler sees the floor through godWar.DungeonID, so a case has to set both fields.
        return godWarFloor ? &godWar : nullptr;
    }

    // Day 3 answers yes and day 2 no. The fixture loads rows for exactly these two days, so one
    // lit and one dark leaf can be checked together.
    bool IsTaskDayReward(std::int32_t day) const override { return day == 3; }
    bool IsWalfDayReward(std::int32_t day) const override { return day == 3; }
    // Node 2 is in state 1, which lights its dot; node 1 is in state 2, which does not.
    std::int32_t GetNodeRewardState(std::int32_t id) const override { return id == 2 ? 1 : 2; }

    // The activity type is ignored, so wishBoxOpen opens or closes every operation activity at
    // once.
    bool OperationActivityIsOpen(cfg::OperationActivityType) const override { return wishBoxOpen; }
    bool VitalityAMReceive() const override { return false; }
    bool VitalityAMIsOpen() const override { return true; }
    bool VitalityPMReceive() const override { return false; }
    bool VitalityPMIsOpen() const override { return true; }
    bool IsReceiveCuriosaReward() const override { return false; }
    bool RechargeDayIsReward() const override { return true; }
    bool CheckAccruedRechageRewardRedDot() const override { return true; }
    std::int32_t FreeSingleLotteryNum() const override { return 1; }
    std::int32_t UseStickTenLotteryNum() const override { return 1; }
    bool ActivityTaskIsReceive() const override { return false; }
    bool AccruedRechargeRewardIsReceive() const override { return false; }
    bool CostStickRewardIsReceive() const override { return false; }
    bool IsFreeOfChargeWelfare() const override { return false; }

    // These defaults are the starting point of each case in the table test, which assigns a new
    // Features over the old one. Features stay locked at highest 0, while the activities start
    // open.
    int highest = 0, passing = 0, petDraws = 0, equipDraws = 0, holes = 0;
    bool enteredEnergy = false, artifactCanUp = false, newArtifact = false, unlocked = false,
         wishBoxOpen = true;
    int godWarFloor = 0;
    cfg::GodWarDungeonCfg godWar;
    std::vector<Common::HeroDotState> heroes;
};

// The values must stay consecutive and in this order, because SetUp numbers its item rows kGold +
// i and pairs them with a list of flags.
constexpr int kGold = 1001, kStar = 1002, kToken = 1003, kReel = 1004;

class RedDotHandlersTest : public Vell::Test::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // The pets unlock at 10 and the other four features at 1. A highest chapter of 5 thus
        // opens the shop but not the pets, and 0 keeps all five locked.
        std::vector<cfg::Chapter::MainViewLockBtnCfg> locks(5);
        const int ids[] = {Common::ConstantField::UnlockShop, Common::ConstantField::UnlockPet,
                           Common::ConstantField::UnlockArena, Common::ConstantField::UnlockArtifactDungeon,
                           Common::ConstantField::UnlockGodWarDungeon};
        for (int i = 0; i < 5; ++i) {
            locks[i].ID = ids[i];
            locks[i].UnlockYear = ids[i] == Common::ConstantField::UnlockPet ? 10 : 1;
        }
        std::vector<cfg::Items::ItemCfg> items(4);
        // The order follows the constants: index 0 is kGold, 1 is kStar with no flag, 2 is kToken
        // and 3 is kReel.
        const char* flags[] = {"Gold", "", "ChallengeToken", "TrialReel"};
        for (int i = 0; i < 4; ++i) {
            items[i].ID = kGold + i;
            items[i].Flag = flags[i];
        }
        std::vector<cfg::VerticalDefine> vertical(1);
        // With a limit of 5, a bag of 5 tokens lights the arena dot and a bag of 4 does not.
        vertical[0].ArenaChallengeTokenContentLimit = 5;
        vertical[0].EverydayTrialReelLimit = 3;
        std::vector<cfg::PubicRegionLevelCfg> regions(1);
        regions[0].Level = 1;
        // The cases below sit on these two thresholds: 4 holes with 100 kGold light the dot, 3
        // holes with the same gold leave it dark.
        regions[0].NeedPunchHoleNum = 4;
        regions[0].UpLevelCost.Id = kGold;
        regions[0].UpLevelCost.Num = 100;
        std::vector<cfg::SevenDayCelebrationTaskDataCfg> days(2);
        days[0].Day = 2;
        days[1].Day = 3;
        std::vector<cfg::SevenDayCelebrationNodeRewardCfg> nodes(2);
        nodes[0].ID = 1;
        nodes[1].ID = 2;
        auto tables = std::make_shared<cfg::Tables>();
        // The rows are written to table form and read back by Load, so the handlers work on tables
        // filled through the loader rather than on structs patched in place.
        tables->Load(ConfigTest::LoaderOf({
            {"chapter_mainviewlockbtn", cfg::WriteTable(locks)},
            {"items_item", cfg::WriteTable(items)},
            {"vertical", cfg::WriteTable(vertical)},
            {"pubicregionlevel", cfg::WriteTable(regions)},
            {"sevendaycelebrationtaskdata", cfg::WriteTable(days)},
            {"sevendaycelebrationnodereward", cfg::WriteTable(nodes)},
        }));
        // The tables go in before the architecture is built, so that anything reading config while
        // it is set up finds these rows.
        Oru::App::Config::ConfigManager::SetTables(tables);
        GameArchitecture::Interface();
        GameArchitecture::MakeSureArchitecture();
        tree = RedDotMananger::Instance();
    }

    // Registers the stub as every feature the handlers ask.
    void Install() {
        // The same object is registered under nine interfaces. Handlers ask through the
        // interfaces, while the test keeps the shared pointer and changes the answers later
        // without registering again. A rebuilt architecture needs a new call.
        GameArchitecture& a = GameArchitecture::Interface();
        a.RegisterUtility<Common::IChapterQueries>(features);
        a.RegisterUtility<Common::IPlayerQueries>(features);
        a.RegisterUtility<Common::IShopQueries>(features);
        a.RegisterUtility<Common::IHeroQueries>(features);
        a.RegisterUtility<Common::IArtifactQueries>(features);
        a.RegisterUtility<Common::IVeinQueries>(features);
        a.RegisterUtility<Common::IGodWarDungeonQueries>(features);
        a.RegisterUtility<Common::ISevenDayCelebrationQueries>(features);
        a.RegisterUtility<Common::IOperationActivityQueries>(features);
    }
    // Feeds the counts to the item manager as a server list response. It does not refresh the star
    // dots by itself, so a test has to send an event or an item update before reading a leaf.
    void Bag(std::vector<std::pair<int, std::int64_t>> counts) {
        ::Server::GetItemInfoDataListResponse list;
        for (auto [id, n] : counts) {
            auto* r = list.add_iteminfodatalist();
            r->set_id(id);
            r->set_num(n);
            // The flag is copied from the item's config row; an id without a row keeps the
            // message's empty default.
            if (const auto* c = Common::ItemManager::Instance()->GetItemCfg(id)) r->set_flag(c->Flag);
        }
        Common::ItemManager::Instance()->OnItemInfoDataList(list);
    }
    template <class E>
    int After(const std::string& path) {
        // The leaf is read right after the event with no frame in between, so this works for
        // leaves that a handler writes directly, not for parents that sum later.
        GameArchitecture::Interface().SendEvent<E>();
        // An empty path means the caller just wants the event sent and will read several leaves
        // itself.
        return path.empty() ? 0 : tree->GetValue(path);
    }

    // Handlers hold this same object after Install, so tests must assign into it and not replace
    // the pointer.
    std::shared_ptr<Features> features = std::make_shared<Features>();
    Vell::Ref<RedDotMananger> tree;
};

TEST_F(RedDotHandlersTest, WithoutTheFeaturesEveryHandlerAnswersNoDot) {
    // The three leaves are lit beforehand, so reading 0 afterwards proves that a handler wrote it.
    // A leaf nobody had touched would pass without any handler running.
    for (const auto& leaf : {RedDotSystem::Card(), RedDotSystem::ChouKa(), RedDotSystem::Artifact()})
        tree->ChangeValue(leaf, 1);
    GameArchitecture::Interface().GetSystem<RedDotSystem>()->InitRefresh();
    EXPECT_EQ(tree->GetValue(RedDotSystem::Card()), 0);
    EXPECT_EQ(tree->GetValue(RedDotSystem::ChouKa()), 0);
    EXPECT_EQ(tree->GetValue(RedDotSystem::Artifact()), 0);
    EXPECT_EQ(tree->GetValue(RedDotSystem::SevenDayCelebrationDayTaskReward(3)), 0);
}

TEST_F(RedDotHandlersTest, LeavesFollowTheirFeaturesRules) {
    Install();
    // set prepares the stub, leaf triggers the handler and reads the result, and want is the
    // expected value. leaf takes the fixture so that a case can also fill the bag or read two
    // leaves.
    struct Case {
        const char* what;
        std::function<void(Features&)> set;
        std::function<int(RedDotHandlersTest&)> leaf;
        int want;
    };
    using T = RedDotHandlersTest;
    // Many cases come in pairs around a boundary, such as energy at passing 9 and 10. Three pet
    // draws with pets open give 1, so this leaf says lit or dark and does not count draws. The
    // artifact leaf is shared by two events: the new-artifact rule lights it even while locked,
    // and the level rule then writes 0 over it.
    const Case cases[] = {
        {"pet draws only count with pets open", [](Features& f) { f.highest = 5, f.petDraws = 3; },
         [](T& t) { return t.After<Common::ShopBoxFreeNumChangeEvent>(RedDotSystem::ChouKa()); }, 0},
        {"pet draws with pets open", [](Features& f) { f.highest = 10, f.petDraws = 3; },
         [](T& t) { return t.After<Common::ShopBoxFreeNumChangeEvent>(RedDotSystem::ChouKa()); }, 1},
        {"a free equipment draw with the shop locked", [](Features& f) { f.highest = 0, f.equipDraws = 1; },
         [](T& t) { return t.After<Common::ShopBoxFreeNumChangeEvent>(RedDotSystem::ChouKa()); }, 0},
        {"energy waits for chapter ten", [](Features& f) { f.passing = 9; },
         [](T& t) { return t.After<Common::TodayNotEnterEnergyEvent>(RedDotSystem::Energy()); }, 0},
        {"energy before the day's first visit", [](Features& f) { f.passing = 10; },
         [](T& t) { return t.After<Common::TodayNotEnterEnergyEvent>(RedDotSystem::Energy()); }, 1},
        {"energy after the visit", [](Features& f) { f.passing = 10, f.enteredEnergy = true; },
         [](T& t) { return t.After<Common::TodayNotEnterEnergyEvent>(RedDotSystem::Energy()); }, 0},
        {"a new artifact while locked, by the new-artifact rule", [](Features& f) { f.newArtifact = true; },
         [](T& t) { return t.After<Common::GetNewArtifactEvent>(RedDotSystem::Artifact()); }, 1},
        {"a new artifact while locked, by the level rule", [](Features& f) { f.newArtifact = true; },
         [](T& t) { return t.After<Common::ArtifactCanUpLevelOrStarEvent>(RedDotSystem::Artifact()); }, 0},
        {"an upgrade with artifacts open", [](Features& f) { f.artifactCanUp = true, f.unlocked = true; },
         [](T& t) { return t.After<Common::ArtifactCanUpLevelOrStarEvent>(RedDotSystem::Artifact()); }, 1},
        {"god-war floor 3", [](Features& f) { f.highest = 1, f.godWarFloor = 3, f.godWar.DungeonID = 3; },
         [](T& t) {
             // Chapter 1 is enough to unlock the feature here, so the floor alone keeps the dot
             // dark: 3 is too low and 4 in the next case is enough.
             return t.After<Common::GodWarDungeonCanFastChallengeEvent>(
                 RedDotSystem::GodWarDungeonQuickChanllenge());
         },
         0},
        {"god-war floor 4", [](Features& f) { f.highest = 1, f.godWarFloor = 4, f.godWar.DungeonID = 4; },
         [](T& t) {
             return t.After<Common::GodWarDungeonCanFastChallengeEvent>(
                 RedDotSystem::GodWarDungeonQuickChanllenge());
         },
         1},
        {"god-war floor 4 while locked", [](Features& f) { f.godWarFloor = 4, f.godWar.DungeonID = 4; },
         [](T& t) {
             // The floor is the same as in the lit case, but highest stays 0, below the unlock
             // value of 1, so the lock alone decides.
             return t.After<Common::GodWarDungeonCanFastChallengeEvent>(
                 RedDotSystem::GodWarDungeonQuickChanllenge());
         },
         0},
        {"challenge tokens at the limit", [](Features& f) { f.highest = 1; },
         [](T& t) {
             // The bag is filled before the event because the handler compares the count at the
             // moment the event arrives.
             t.Bag({{kToken, 5}});
             return t.After<Common::ChallengeTokenRedDotEvent>(RedDotSystem::ArenaChallengeTokenReward());
         },
         1},
        {"challenge tokens below the limit", [](Features& f) { f.highest = 1; },
         [](T& t) {
             t.Bag({{kToken, 4}});
             return t.After<Common::ChallengeTokenRedDotEvent>(RedDotSystem::ArenaChallengeTokenReward());
         },
         0},
        {"trial reels the bag never had", [](Features& f) { f.highest = 1; },
         [](T& t) {
             // The bag survives from case to case, so it is emptied here to reach the state where
             // the reel has no entry at all.
             Common::ItemManager::Instance()->ClearData();
             return t.After<Common::ArtifactDungeonTrailReelChangeEvent>(RedDotSystem::ArtifactDungeon());
         },
         0},
        {"exactly the holes and the cost", [](Features& f) { f.holes = 4; },
         [](T& t) {
             // Both amounts equal their requirement, which shows that the comparison accepts
             // equality.
             t.Bag({{kGold, 100}});
             return t.After<Common::CanUpPubicRegionRedDotEvent>(RedDotSystem::PubicRegion());
         },
         1},
        {"a hole short", [](Features& f) { f.holes = 3; },
         [](T& t) {
             // The gold is still sufficient, so the result depends on the holes alone.
             t.Bag({{kGold, 100}});
             return t.After<Common::CanUpPubicRegionRedDotEvent>(RedDotSystem::PubicRegion());
         },
         0},
        {"a closed wish box", [](Features& f) { f.wishBoxOpen = false; },
         [](T& t) {
             // The stub still offers one free draw, so the closed activity is what keeps the dot
             // dark.
             return t.After<Common::FreeSingleLotteryNumRedDotEvent>(RedDotSystem::WishWatchADSingleDraw());
         },
         0},
        {"the seven-day day leaves", [](Features&) {},
         [](T& t) {
             t.After<Common::SevenDayCelebrationTaskRewardRedDotEvent>("");
             // Two leaves are packed into one number: day 3 in the tens and day 2 in the units. 10
             // means day 3 lit and day 2 dark; 11 would mean both are lit, and 1 the wrong one.
             return t.tree->GetValue(RedDotSystem::SevenDayCelebrationDayTaskReward(3)) * 10 +
                    t.tree->GetValue(RedDotSystem::SevenDayCelebrationDayTaskReward(2));
         },
         10},
        {"the seven-day nodes", [](Features&) {},
         [](T& t) {
             t.After<Common::SevenDayCelebrationNodeRewardRedDotEvent>("");
             // Packed as above, with node 2 in the tens and node 1 in the units.
             return t.tree->GetValue(RedDotSystem::SevenDayCelebrationNode(2)) * 10 +
                    t.tree->GetValue(RedDotSystem::SevenDayCelebrationNode(1));
         },
         10},
    };
    // Assigning a fresh Features into the shared object resets the answers while the registered
    // pointers stay valid. The tree and the bag are not reset, so a case must send an event that
    // rewrites its own leaf and must set the item counts it depends on.
    for (const Case& c : cases) {
        *features = Features();
        c.set(*features);
        EXPECT_EQ(c.leaf(*this), c.want) << c.what;
    }
}

TEST_F(RedDotHandlersTest, HeroDotsStopAtTheLimitsAndEveryHeroIsChecked) {
    Install();
    // Levelling costs 50 of kGold and a star costs 2 of kStar, so the first bag of 60 and 2 covers
    // both and the second bag of 10 and 1 covers neither.
    std::vector<cfg::item::Simple> cost(1);
    cost[0].Id = kGold;
    cost[0].Num = 50;
    // The hero entries store the address of this local, so it has to outlive the events sent
    // below.
    cfg::item::Simple star;
    star.Id = kStar;
    star.Num = 2;
    features->heroes = {
        {1, 10, 10, true, cost, nullptr},  // at the maximum level and the last star
        {2, 3, 10, true, cost, &star},
        {3, 3, 10, false, cost, &star},  // locked: no level dot, the star rule does not look
    };
    Bag({{kGold, 60}, {kStar, 2}});
    // The update carries no items; it is sent to run the item-change handling, which checks the
    // heroes' level and star rules against the counts already in the bag.
    Common::ItemManager::Instance()->OnUpdateItemData(::Server::UpdateItemData());
    // Hero 1 could pay the 50 gold, but level 10 of 10 keeps the level dot dark, and its null star
    // cost does the same for the star dot.
    EXPECT_EQ(tree->GetValue(RedDotSystem::HeroLevelUp(1)), 0);
    EXPECT_EQ(tree->GetValue(RedDotSystem::HeroStarUp(1)), 0);
    EXPECT_EQ(tree->GetValue(RedDotSystem::HeroLevelUp(2)), 1);
    EXPECT_EQ(tree->GetValue(RedDotSystem::HeroStarUp(2)), 1);
    EXPECT_EQ(tree->GetValue(RedDotSystem::HeroLevelUp(3)), 0);
    EXPECT_EQ(tree->GetValue(RedDotSystem::HeroStarUp(3)), 1);
    // Both rules would now answer no. Only the level event follows, so the star dot keeps its old
    // 1, which shows that filling the bag did not run the star rule either.
    Bag({{kGold, 10}, {kStar, 1}});
    GameArchitecture::Interface().SendEvent<Common::HeroUpLevelRedEvent>();
    EXPECT_EQ(tree->GetValue(RedDotSystem::HeroLevelUp(2)), 0);
    EXPECT_EQ(tree->GetValue(RedDotSystem::HeroStarUp(2)), 1) << "only the level rule ran";
}

TEST_F(RedDotHandlersTest, ParentsSumTheirChildrenOnTheNextFrameAndEnergyStandsApart) {
    // Without a login state today's seven-day login reward is open and its dot lit; off, so the sum is the
    // test's.
    RedDotSystem::SentRedDot(RedDotSystem::SevenDayLogin(), false);
    RedDotSystem::SentRedDot(RedDotSystem::SevenDayCelebrationDayTaskReward(3), true);
    RedDotSystem::SentRedDot(RedDotSystem::SevenDayCelebrationDayWelfareReward(3), true);
    RedDotSystem::SentRedDot(RedDotSystem::Energy(), true);
    RedDotSystem::SentRedDot(RedDotSystem::FirstRecharge(), false);
    // The lit day leaves sit three levels below Main, so the frames give their sum time to climb
    // to the root.
    Frames(4);
    EXPECT_EQ(tree->GetValue(RedDotSystem::SevenDayCelebrationDay(3)), 2);
    // The two day leaves add up to 2; an energy dot counted under the root would make it 3.
    EXPECT_EQ(tree->GetValue(RedDotSystem::root()), 2) << "Main体力 is not under Main";
    EXPECT_EQ(tree->GetValue(RedDotSystem::Energy()), 1);
    EXPECT_EQ(tree->GetValue(RedDotSystem::FirstRecharge()), 0);
}

TEST_F(RedDotHandlersTest, FeatureBlocksRegisterInTheOrderOfTheirPlacesNotOfTheirInstalls) {
    auto fresh = std::make_shared<RedDotSystem>();
    std::vector<int> ran;
    // The blocks are added out of order and with 10 twice, to show that sorting keeps duplicates.
    // place is captured by value because the loop variable is gone by the time the handlers run.
    for (int place : {30, 10, 20, 10})
        fresh->AddHandlers(place, [&ran, place](RedDotSystem& dots) {
            dots.RegisterEvent<Common::CardRewardStatusChangeEvent>([&ran, place] { ran.push_back(place); });
        });
    GameArchitecture::Interface().RegisterSystem(fresh);
    fresh->Init();
    // No event is sent: the refresh itself runs the registered handlers once, and that fills ran.
    fresh->InitRefresh();
    EXPECT_EQ(ran, (std::vector<int>{10, 10, 20, 30}));
}

TEST_F(RedDotHandlersTest, InitRegistersOncePerSystemAndARebuiltArchitectureRegistersAgain) {
    Install();
    auto* system = GameArchitecture::Interface().GetSystem<RedDotSystem>();
    ASSERT_NE(system, nullptr);
    // The number counts the handlers kept for the first refresh, so adding or removing a kept
    // handler means updating it here and below.
    EXPECT_EQ(system->InitRefreshAction.size(), 46u) << "the item-change handler is not kept";
    system->Init();
    EXPECT_EQ(system->InitRefreshAction.size(), 46u);
    features->passing = 10;
    system->InitRefresh();
    EXPECT_EQ(tree->GetValue(RedDotSystem::Energy()), 1);
    // The stub still says chapter 10, so a handler that ran again would relight the dot. Putting
    // it out by hand makes a second run visible.
    tree->ChangeValue(RedDotSystem::Energy(), 0);
    system->InitRefresh();
    EXPECT_EQ(tree->GetValue(RedDotSystem::Energy()), 0) << "the second refresh runs nothing";

    // An account switch builds the architecture again: its new system listens.
    GameArchitecture::MakeSureArchitecture();
    // The stub is registered again for the rebuilt architecture, so that the new system's handlers
    // get its answers.
    Install();
    auto* fresh = GameArchitecture::Interface().GetSystem<RedDotSystem>();
    ASSERT_NE(fresh, system);
    EXPECT_EQ(fresh->InitRefreshAction.size(), 46u);
    // The leaf was left at 0 and passing is still 10, so a 1 shows that the new system reacted to
    // the event.
    EXPECT_EQ(After<Common::TodayNotEnterEnergyEvent>(RedDotSystem::Energy()), 1);
}

}  // namespace
}  // namespace App::Runtime::Test
