/*
 * Feeds oversized, repeated, negative and unknown-id server replies to the artifact, god-war and
 * lava dungeon models, then compares the state they hold with what is expected. The fixture writes
 * small config tables, installs them, builds an architecture holding the three models and hands
 * their pointers to the tests. The first test walks a table of cases, putting the models back to
 * an empty state and clearing the log before each one, so a case depends only on its own replies.
 * The second test goes without the log and checks that ids and levels absent from the tables are
 * stored as sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Config/TableWriter.h"
#include "App/Runtime/Common/ReplyLists.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "App/Runtime/Dungeons/DungeonReplyChecks.h"
#include "App/Runtime/Dungeons/GodWarDungeonModel.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"
#include "Oru/Core/Architecture/Architecture.h"
#include "Vell/Core/Log.h"
#include "tests/Config/TableLoaders.h"
#include "tests/Support/EngineTest.h"

namespace App::Runtime::Dungeons::Test {
namespace {

// Must stay above kLimit, or the list cases would no longer reach the bound. The expected warnings
// spell out both 100000 and 10000 as text, so a change to this number or to kReplyListLimit means
// changing those strings too.
constexpr int kHuge = 100'000;
constexpr int kLimit = Common::kReplyListLimit;
// 2^60 fits in 64 bits with either sign, so the cases can send it and its negative without
// overflow and expect them to be pulled back to kLastTime and kFirstTime.
constexpr std::int64_t kFarFuture = std::int64_t{1} << 60;
constexpr std::int64_t kFirstTime = ReplyChecks::kEarliestTime, kLastTime = ReplyChecks::kLatestTime;

class BadReplyArchitecture : public Oru::Core::Architecture::Architecture<BadReplyArchitecture> {
protected:
    void Init() override {
        RegisterModel(std::make_shared<ArtifactDungeonModel>());
        RegisterModel(std::make_shared<GodWarDungeonModel>());
        RegisterModel(std::make_shared<LavaSecretDungeonModel>());
    }
};

// Artifact dungeons 1 (levels 101-103, shop items 11 and 12) and 2 (level
// 201, item 21), token rows 1-3; tower floors 34, 35 and 44, enhancements
// 1-3, fund rows 1-3; lava floors 101-103, floor rewards 1 and 2, fund rows 1-3.
class DungeonBadReplyTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tables are installed before the architecture is built, so the rows are already in
        // place when the models are registered.
        LoadTables();
        BadReplyArchitecture::Interface();
        BadReplyArchitecture::MakeSureArchitecture();
        auto& arch = BadReplyArchitecture::Interface();
        artifact = arch.GetModel<ArtifactDungeonModel>();
        godWar = arch.GetModel<GodWarDungeonModel>();
        lava = arch.GetModel<LavaSecretDungeonModel>();
    }

    static void LoadTables() {
        std::vector<cfg::ArtifactDungeonCfg> dungeons(2);
        dungeons[0].ID = 1;
        dungeons[1].ID = 2;
        std::vector<cfg::ArtifactDungeonLevelCfg> levels(4);
        // Pairs of level id and dungeon id. The lowest level of each dungeon, 101 and 201, is what
        // the passing-level map is expected to hold when a reply names neither dungeon.
        const std::pair<std::int32_t, std::int32_t> ids[] = {{101, 1}, {102, 1}, {103, 1}, {201, 2}};
        for (std::size_t i = 0; i < levels.size(); ++i) {
            levels[i].ID = ids[i].first;
            levels[i].DungeonID = ids[i].second;
        }
        std::vector<cfg::ArtifactDungeonShopCfg> shops(2);
        shops[0].ID = 1;
        shops[1].ID = 2;
        // The first number is an index into shops, not a shop ID: {1, 21} puts item 21 into the
        // shop whose ID is 2.
        for (const auto& [shop, item] :
             std::vector<std::pair<std::size_t, std::int32_t>>{{0, 11}, {0, 12}, {1, 21}}) {
            auto& e = shops[shop].ExchangeItem.emplace_back();
            e.Id = item;
            e.ExchangeCount = 5;
        }
        std::vector<cfg::ArtifactDungeonTokenRewardCfg> tokenRows(3);
        std::vector<cfg::GodWarEnhanceCfg> enhances(3);
        std::vector<cfg::GodWarGrowthFundRewardCfg> towerFund(3);
        std::vector<cfg::LavaSecretGrowthFundRewardCfg> lavaFund(3);
        std::vector<cfg::LavaSecretDungeonCfg> lavaFloors(3);
        for (std::size_t i = 0; i < 3; ++i) {
            const auto n = static_cast<std::int32_t>(i);
            tokenRows[i].ID = n + 1;
            enhances[i].Id = n + 1;
            towerFund[i].Id = n + 1;
            lavaFund[i].Id = n + 1;
            lavaFloors[i].ID = 101 + n;
            lavaFloors[i].DungeonID = 1 + n;
        }
        std::vector<cfg::GodWarDungeonCfg> floors(3);
        // The ids leave gaps on purpose for the cases: 12, 45, 77 and 9999 are used as floors that
        // have no row.
        const std::int32_t floorIds[] = {34, 35, 44};
        for (std::size_t i = 0; i < 3; ++i) floors[i].ID = floorIds[i];
        std::vector<cfg::LavaSecretLevelRewardCfg> lavaRewards(2);
        lavaRewards[0].Id = 1;
        lavaRewards[1].Id = 2;
        // The rows are serialised with WriteTable and read back through Tables::Load, so the
        // models see loaded tables rather than these structs. The key is the block name that
        // belongs to each table.
        std::map<std::string, cfg::Bytes> blocks = {
            {cfg::ArtifactDungeon::kBlockName, cfg::WriteTable(dungeons)},
            {cfg::ArtifactDungeonLevel::kBlockName, cfg::WriteTable(levels)},
            {cfg::ArtifactDungeonShop::kBlockName, cfg::WriteTable(shops)},
            {cfg::ArtifactDungeonTokenReward::kBlockName, cfg::WriteTable(tokenRows)},
            {cfg::GodWarDungeon::kBlockName, cfg::WriteTable(floors)},
            {cfg::GodWarEnhance::kBlockName, cfg::WriteTable(enhances)},
            {cfg::GodWarGrowthFundReward::kBlockName, cfg::WriteTable(towerFund)},
            {cfg::LavaSecretDungeon::kBlockName, cfg::WriteTable(lavaFloors)},
            {cfg::LavaSecretLevelReward::kBlockName, cfg::WriteTable(lavaRewards)},
            {cfg::LavaSecretGrowthFundReward::kBlockName, cfg::WriteTable(lavaFund)}};
        auto tables = std::make_shared<cfg::Tables>();
        tables->Load(ConfigTest::LoaderOf(std::move(blocks)));
        // The tables are set on ConfigManager itself, not on the fixture, so each SetUp installs a
        // fresh set over whatever was there before.
        Oru::App::Config::ConfigManager::SetTables(tables);
    }

    // Plain pointers to models that were registered as shared pointers. The fixture neither
    // creates nor deletes them and refetches them in each SetUp.
    ArtifactDungeonModel* artifact = nullptr;
    GodWarDungeonModel* godWar = nullptr;
    LavaSecretDungeonModel* lava = nullptr;
};

using Ids = std::vector<std::int32_t>;
using Masks = std::map<std::int32_t, std::int32_t>;

::App::EnhanceDataInfo Enhance(std::int32_t id, std::int32_t level, std::int32_t slot) {
    ::App::EnhanceDataInfo e;
    // The arguments run id, level, slot, the same order as the braces of the expected EnhanceData
    // values, so Enhance(2, 1, 1) is matched by {2, 1, 1}.
    e.set_id(id);
    e.set_level(level);
    e.set_slot(slot);
    return e;
}

// Takes the list type as a parameter because the tower and lava replies both carry key and value
// pairs. It appends without looking for the key, which lets a case send the same key twice.
template <class List>
void AddPair(List* list, std::int32_t key, std::int32_t value) {
    auto* p = list->Add();
    p->set_key(key);
    p->set_value(value);
}

// One row of the table test: apply sends the reply, expect checks the model afterwards. A null
// logged means the log is not checked at all; it does not assert that no warning was written.
struct Case {
    const char* name;
    std::function<void()> apply;
    std::function<void()> expect;
    const char* logged;  // a fragment of the warning
};

TEST_F(DungeonBadReplyTest, EveryDamagedReplyIsKeptAsSentWithinItsBounds) {
    auto& A = *artifact;
    auto& G = *godWar;
    auto& L = *lava;
    // The three login helpers let a case fill in just the fields it cares about; the rest keep
    // their protobuf defaults. They and the cases capture by reference, which holds because the
    // cases run inside this same test body.
    auto artifactLogin = [&](auto fill) {
        ::Server::GetArtifactDungeonDataResponse r;
        fill(r);
        A.InitArtifactDungeonData(r);
    };
    auto towerLogin = [&](auto fill) {
        ::Server::GetGodWarDungeonDataResponse r;
        // The tower's login data sits in a nested message, so fill receives that message here,
        // while the other two helpers pass the reply itself.
        fill(*r.mutable_godwardungeondata());
        G.LoadData(&r);
    };
    auto lavaLogin = [&](auto fill) {
        ::Server::GetLavaSecretDungeonDataResponse r;
        fill(r);
        L.LoadData(&r);
    };
    const std::vector<Case> cases = {
        // The artifact dungeons.
        {"artifact: 100,000 dungeon states",
         [&] {
             artifactLogin([](auto& r) {
                 for (int i = 0; i < kHuge; ++i) {
                     auto* s = r.add_artifactdungeonlevelstate();
                     // Ids from 1000 up match no dungeon row, so none of the states read may move
                     // a dungeon off its first level, although each one claims level 102.
                     s->set_dungeonid(1000 + i);
                     s->set_passhighlevelid(102);
                 }
             });
         },
         [&] {
             EXPECT_EQ(A.ArtifactDungeonPassingLevel, (Masks{{1, 101}, {2, 201}}));
         },
         "the first 10000 read"},
        {"artifact: a dungeon twice, and one unknown",
         [&] {
             artifactLogin([](auto& r) {
                 // Dungeon 1 comes twice and the later state wins, giving 102. The count of 2 in
                 // the warning is one repeat plus one unknown dungeon, 9.
                 for (auto [d, passed] : std::vector<std::pair<int, int>>{{1, 101}, {1, 102}, {9, 101}}) {
                     auto* s = r.add_artifactdungeonlevelstate();
                     s->set_dungeonid(d);
                     s->set_passhighlevelid(passed);
                 }
             });
         },
         [&] { EXPECT_EQ(A.GetArtifactDungeonPassingLevel(1), 102); },
         "2 of the dungeon states unknown or repeated"},
        {"artifact: first-pass bits past the dungeon's three levels",
         [&] {
             artifactLogin([](auto& r) {
                 auto* s = r.add_artifactdungeonlevelstate();
                 s->set_dungeonid(1);
                 // -1 sets all 32 bits while the dungeon has three levels. The mask is expected
                 // back whole, not cut down to its low three bits.
                 s->set_firstrewardstate(-1);
             });
         },
         [&] { EXPECT_EQ(A.ArtifactDungeonLevelFirstRewardState.at(1), -1); }, nullptr},
        {"artifact: negative vitality and times past either end of the calendar",
         [&] {
             artifactLogin([](auto& r) {
                 // Amounts and times are treated differently: the negative vitality is stored as
                 // it came, while the two times are moved to the nearest end of the permitted
                 // range.
                 r.set_costvitality(-5);
                 r.set_lastlogintime(kFarFuture);
                 r.set_tokenendtime(-kFarFuture);
             });
         },
         [&] {
             EXPECT_EQ(A.CostVitality, -5);
             EXPECT_EQ(A.LastLoginTime, kLastTime);
             EXPECT_EQ(A.TokenEndTime_L, kFirstTime);
         },
         "pinned"},
        {"artifact: a token mask with bits past its three tracks",
         [&] {
             artifactLogin([](auto& r) {
                 auto* s = r.add_artifactdungeontokenrewardstate();
                 s->set_rewardid(2);
                 s->set_rewardstate(-1);
             });
         },
         [&] { EXPECT_EQ(A.ArtifactDungeonTokenState.at(2), -1); }, nullptr},
        {"artifact: 100,000 stored pick lists",
         [&] {
             artifactLogin([](auto& r) {
                 for (int i = 0; i < kHuge; ++i) {
                     auto* p = r.add_cheatspreparedatas();
                     // The level ids are all different and have no rows, so the map size equals
                     // the number of lists read. It also shows that a pick list is stored without
                     // its level being in the table.
                     p->set_dungeonlevelid(1000 + i);
                     p->add_spreparedatas(1);
                 }
             });
         },
         [&] { EXPECT_EQ(A.CheatsPrepare.size(), static_cast<std::size_t>(kLimit)); },
         "100000 stored cheats lists, the first 10000 read"},
        {"artifact: a long pick list under a later level, and a key twice",
         [&] {
             artifactLogin([](auto& r) {
                 auto* later = r.add_skillpreparedatas();
                 later->set_dungeonlevelid(102);
                 // A hundred picks is far below the list bound, so the whole list must survive.
                 for (int i = 0; i < 100; ++i) later->add_spreparedatas(i);
                 // Both lists are for level 101 and the first one stays, so the result is {1}.
                 // This is the reverse of a repeated dungeon state, where the later one wins.
                 for (const int id : {1, 2}) {
                     auto* p = r.add_skillpreparedatas();
                     p->set_dungeonlevelid(101);
                     p->add_spreparedatas(id);
                 }
             });
         },
         [&] {
             EXPECT_EQ(A.SkillPrepare.at(102).size(), 100u);
             EXPECT_EQ(A.SkillPrepare.at(101), Ids{1});
         },
         "a second stored skills list for level 101"},
        {"artifact: a won level that has no row",
         [&] {
             ::Server::ArtifactDungeonChallengeResultResponse r;
             // A level without a row makes the model ignore the reply's vitality as well: 50 is
             // sent, yet CostVitality stays at the 0 left by the empty login.
             r.set_artifactdungeonlevelid(999);
             r.set_costvitality(50);
             A.UpdateArtifactDungeonLevelState(r);
         },
         [&] { EXPECT_EQ(A.CostVitality, 0); }, "level 999, which has no row"},
        {"artifact: a won level with negative vitality",
         [&] {
             ::Server::ArtifactDungeonChallengeResultResponse r;
             // Level 101 has a row, so the reply is taken and its negative vitality is stored
             // unchanged.
             r.set_artifactdungeonlevelid(101);
             r.set_costvitality(-1);
             A.UpdateArtifactDungeonLevelState(r);
         },
         [&] { EXPECT_EQ(A.CostVitality, -1); }, nullptr},
        {"artifact: a shop refresh of 100,000 unknown items",
         [&] {
             ::Server::RefreshArtifactDungeonShopResponse r;
             r.set_recorshopdatetime(-1);
             for (int i = 0; i < kHuge; ++i) {
                 auto* e = r.add_artifactdungeonshopexchangestate();
                 // None of these ids is a shop item, so a refresh must end with just the table's
                 // items, each at 0. A single exchange behaves differently and does add an unknown
                 // item, as the next case shows.
                 e->set_id(5000 + i);
                 e->set_exchangedcount(1);
             }
             A.RefreshArtifactDungeonShop(r);
         },
         [&] {
             EXPECT_EQ(A.ExchangeShopItemState, (Masks{{11, 0}, {12, 0}, {21, 0}}));
         },
         "100000 exchange states, the first 10000 read"},
        {"artifact: an exchange of an unknown item",
         [&] {
             ::Server::ExchnageArtifactDungeonShopItemResponse r;
             // No count is set, so it arrives as 0. The check uses at(), which throws for a
             // missing key, so it proves that item 77 was added and not merely read as 0.
             r.mutable_artifactdungeonshopexchangestate()->set_id(77);
             A.RefreshArtifactDungeonShopExchangeItem(r);
         },
         [&] { EXPECT_EQ(A.ExchangeShopItemState.at(77), 0); }, nullptr},
        {"artifact: an exchange of a new item once the counts are at their bound",
         [&] {
             A.ExchangeShopItemState.clear();
             // Fills the map by hand with keys 1000 to 10999, exactly the bound. Item 78 is not
             // among them, so storing it would need one entry too many.
             for (int i = 0; i < kLimit; ++i) A.ExchangeShopItemState[1000 + i] = 0;
             ::Server::ExchnageArtifactDungeonShopItemResponse r;
             r.mutable_artifactdungeonshopexchangestate()->set_id(78);
             A.RefreshArtifactDungeonShopExchangeItem(r);
         },
         [&] {
             EXPECT_FALSE(A.ExchangeShopItemState.contains(78));
             // Cleared after the check so that the planted counts do not stay behind for later
             // cases.
             A.ExchangeShopItemState.clear();
         },
         "item 78 not added"},
        {"artifact: an exchange count below 0, kept as sent",
         [&] {
             ::Server::ExchnageArtifactDungeonShopItemResponse r;
             r.mutable_artifactdungeonshopexchangestate()->set_id(11);
             r.mutable_artifactdungeonshopexchangestate()->set_exchangedcount(-3);
             A.RefreshArtifactDungeonShopExchangeItem(r);
         },
         [&] { EXPECT_EQ(A.GetShopItemExchangedCount(11), -3); }, nullptr},
        {"artifact: a claim of a token row there is not",
         [&] {
             ::Server::ReceiveArtifactDungeonTokenRewardResponse r;
             // Row 50 is not in the token table and must not gain an entry. The tower's growth
             // fund takes the opposite line and keeps a claim for an unknown row.
             r.set_artifactdungeontokenrewardid(50);
             r.set_artifactdungeontokenrewardstate(1);
             A.UpdateArtifactDungeonTokenRewardState(r);
         },
         [&] { EXPECT_FALSE(A.ArtifactDungeonTokenState.contains(50)); }, "token row 50"},
        {"artifact: a claim-all of 100,000 states",
         [&] {
             ::Server::QuickReceiveArtifactDungeonTokenRewardResponse r;
             for (int i = 0; i < kHuge; ++i) {
                 auto* s = r.add_artifactdungeontokenrewardstate();
                 // Index 0 gives row 1, indexes 1 and 2 give unknown rows 101 and 102, index 3
                 // gives row 1 again. Row 1 ends with mask 1, the unknown rows are left out, and
                 // rows 2 and 3 keep their 0.
                 s->set_rewardid(i % 3 == 0 ? 1 : 100 + i);
                 s->set_rewardstate(1);
             }
             A.UpdateArtifactDungeonTokenRewardStates(r);
         },
         [&] {
             EXPECT_EQ(A.ArtifactDungeonTokenState, (Masks{{1, 1}, {2, 0}, {3, 0}}));
         },
         "left out"},
        {"artifact: a purchase of tier 3",
         [&] {
             ::Server::BuyArtifactDungeonTokonRewardResponse r;
             // An index of 3 must unlock neither tier. The check relies on the empty login before
             // the case having left both flags false.
             r.set_artifactdungeontokenrewardindex(3);
             A.BuyArtifactDungeonTokonReward(r);
         },
         [&] { EXPECT_FALSE(A.Token32IsUnlock || A.Token68IsUnlock); }, "token tier 3"},
        {"artifact: a token period ending past any calendar",
         [&] {
             ::Server::UpdateArtifactDungeonTokenDataResponse r;
             r.set_tokenstatrtime(1);
             r.set_tokenendtime(kFarFuture);
             A.UpdateArtifactDungeonTokenData(r);
         },
         [&] { EXPECT_EQ(A.TokenEndTime_L, kLastTime); }, "the token's end"},
        {"artifact: a day mark before 1970", [&] { A.SetLoginTime(-86'400); },
         [&] { EXPECT_EQ(A.LastLoginTime, -86'400); }, nullptr},

        // The god-war tower.
        {"god-war: 100,000 enhancements, repeated and unknown",
         [&] {
             towerLogin([](auto& d) {
                 // Ids cycle through 1 to 5, and 4 and 5 have no row. The first entry of an id is
                 // kept, with slots 0 to 4; index 5 brings id 1 again with slot 5 and is dropped.
                 // Unknown ids stay.
                 for (int i = 0; i < kHuge; ++i) *d.add_haveenhances() = Enhance(1 + i % 5, 1, i);
             });
         },
         [&] {
             EXPECT_EQ(G.HaveEnhances,
                       (std::vector<EnhanceData>{{1, 1, 0}, {2, 1, 1}, {3, 1, 2}, {4, 1, 3}, {5, 1, 4}}));
         },
         "100000 enhancements, the first 10000 read"},
        {"god-war: negative points, a far-off day, floors without rows",
         [&] {
             towerLogin([](auto& d) {
                 // Only the time is pulled into range. The points and both floor numbers are
                 // stored as sent, though neither 9999 nor -1 has a row.
                 d.set_enhancepoint(-4);
                 d.set_lastlogintime(-kFarFuture);
                 d.set_passhighestlevel(9999);
                 d.set_currlevel(-1);
             });
         },
         [&] {
             EXPECT_EQ(G.EnhancePoint, -4) << "kept as sent";
             EXPECT_EQ(G.LastLoginTime, kFirstTime);
             EXPECT_EQ(G.PassHighestLevel, 9999) << "kept as sent";
             EXPECT_EQ(G.CurrLevel, -1);
         },
         "the day start"},
        {"god-war: an offer of 100,000 ids, repeated and unknown",
         [&] {
             towerLogin([](auto& d) {
                 // Even indexes give id 2, odd ones an unknown id, so position 1 holds 1001. The
                 // pool keeps repeats, and so fills right up to the bound. The extra id added
                 // afterwards makes the length 100001, the number in the warning.
                 for (int i = 0; i < kHuge; ++i) d.add_enhancepool(i % 2 == 0 ? 2 : 1000 + i);
                 d.add_enhancepool(1);
             });
         },
         [&] {
             EXPECT_EQ(G.EnhancePool.size(), static_cast<std::size_t>(kLimit));
             EXPECT_EQ(G.EnhancePool[1], 1001) << "ids the table lacks are kept";
         },
         "offered enhancements: a list of 100001"},
        {"god-war: 100,000 stored cheats",
         [&] {
             towerLogin([](auto& d) {
                 for (int i = 0; i < kHuge; ++i) d.add_cheats(i);
             });
         },
         [&] { EXPECT_EQ(G.Cheats.size(), static_cast<std::size_t>(kLimit)); },
         "stored cheats: a list of 100000"},
        {"god-war: a stored-skills reply of 100,000",
         [&] {
             ::Server::ChangeGodWarDungeonSkillsResponse r;
             // The same bound applies when the list arrives in a change reply instead of the login
             // data.
             for (int i = 0; i < kHuge; ++i) r.add_skills(i);
             G.ApplySkills(r);
         },
         [&] { EXPECT_EQ(G.Skills.size(), static_cast<std::size_t>(kLimit)); },
         "stored skills: a list of 100000"},
        {"god-war: fund masks past two tracks, a row twice, a row unknown",
         [&] {
             towerLogin([](auto& d) {
                 // Row 1 comes twice and the first mask, 7, stays; the later 0 does not overwrite
                 // it. Row 8 has no table row but is kept.
                 AddPair(d.mutable_growthfundrewardstate(), 1, 0x7);
                 AddPair(d.mutable_growthfundrewardstate(), 1, 0);
                 AddPair(d.mutable_growthfundrewardstate(), 8, 1);
             });
         },
         [&] {
             EXPECT_EQ(G.GrowthFundRewardState, (Masks{{1, 7}, {8, 1}}));
         },
         nullptr},
        {"god-war: a fund claim of a row there is not",
         [&] {
             ::Server::ReceiveGodwarDungeonGrowthFundRewardResponse r;
             // The whole map is compared, so it must be empty after Reset. Fund rows are not
             // filled in with zeros beforehand, as the artifact token rows are.
             r.set_growthrewardid(40);
             r.set_growthrewardstate(1);
             G.UpdateTokenRewardState(r);
         },
         [&] {
             EXPECT_EQ(G.GrowthFundRewardState, (Masks{{40, 1}}));
         },
         nullptr},
        {"god-war: a fund claim of a new row once the masks are at their bound",
         [&] {
             for (int i = 0; i < kLimit; ++i) G.GrowthFundRewardState[1000 + i] = 0;
             ::Server::ReceiveGodwarDungeonGrowthFundRewardResponse r;
             r.set_growthrewardid(40);
             r.set_growthrewardstate(1);
             G.UpdateTokenRewardState(r);
             // The same reply is sent again with only the row changed, so the state is still 1.
             // Row 1000 is already held, which shows that a full map refuses new keys but still
             // updates existing ones.
             r.set_growthrewardid(1000);
             G.UpdateTokenRewardState(r);
         },
         [&] {
             EXPECT_FALSE(G.GrowthFundRewardState.contains(40));
             EXPECT_EQ(G.GrowthFundRewardState.at(1000), 1) << "a held row still takes its claim";
         },
         "row 40 not added"},
        {"god-war: a choice reply with a repeated id and negative points",
         [&] {
             ::Server::SelectEnhanceResponse r;
             // The two lists follow different rules in one reply: enhancement 2 is held once, with
             // its first level and slot, while the offered pool keeps both 3s.
             r.set_enhancepoint(-1);
             *r.add_haveenhances() = Enhance(2, 1, 1);
             *r.add_haveenhances() = Enhance(2, 5, 0);
             r.add_enhancepool(3);
             r.add_enhancepool(3);
             G.ApplySelectEnhance(r);
         },
         [&] {
             EXPECT_EQ(G.EnhancePoint, -1);
             EXPECT_EQ(G.HaveEnhances, (std::vector<EnhanceData>{{2, 1, 1}}));
             EXPECT_EQ(G.EnhancePool, (Ids{3, 3}));
         },
         "repeat an id"},
        {"god-war: a new day far in the future on a floor without a row",
         [&] {
             ::Server::GodWarDungeonTimeChangeResponse r;
             // The time is pulled back to kLastTime, but floor 12, which has no row, is still
             // taken from the reply.
             r.set_lastlogintime(kFarFuture);
             r.set_currlevel(12);
             G.ApplyNewDay(r);
         },
         [&] {
             EXPECT_EQ(G.LastLoginTime, kLastTime);
             EXPECT_EQ(G.CurrLevel, 12);
         },
         "the day start"},
        // The lava dungeon.
        {"lava: 100,000 stored skills",
         [&] {
             lavaLogin([](auto& r) {
                 // The same id throughout: reaching the full bound shows that skills are cut by
                 // length and not stripped of repeats.
                 for (int i = 0; i < kHuge; ++i) r.add_skills(7);
             });
         },
         [&] { EXPECT_EQ(L.Skills.size(), static_cast<std::size_t>(kLimit)); },
         "stored skills: a list of 100000"},
        {"lava: a stored-cheats reply of 100,000",
         [&] {
             ::Server::ChangeLavaSecretDungeonCheatsResponse r;
             for (int i = 0; i < kHuge; ++i) r.add_cheats(i);
             L.ApplyCheats(r);
         },
         [&] { EXPECT_EQ(L.Cheats.size(), static_cast<std::size_t>(kLimit)); },
         "stored cheats: a list of 100000"},
        {"lava: a claim-all of 100,000 states",
         [&] {
             ::Server::QuickReceiveLavaSecretDungeonGrowthFundRewardResponse r;
             // Keys cycle through 1 to 4, so the first 10000 pairs already cover all four. Key 4
             // has no fund row and is kept, and the masks keep all their bits.
             for (int i = 0; i < kHuge; ++i) AddPair(r.mutable_tokenrewardstates(), 1 + i % 4, -1);
             L.UpdateTokenRewardStates(r);
         },
         [&] {
             EXPECT_EQ(L.GrowthFundRewardState, (Masks{{1, -1}, {2, -1}, {3, -1}, {4, -1}}));
         },
         "100000 growth-fund states, the first 10000 read"},
        {"lava: a claim whose mask has bits past two tracks",
         [&] {
             ::Server::ReceiveLavaSecretDungeonGrowthFundRewardResponse r;
             r.set_growthrewardid(2);
             // 0x10 is the fifth bit, beyond the two tracks, and is stored unchanged.
             r.set_growthrewardstate(0x10);
             L.UpdateTokenRewardState(r);
         },
         [&] {
             EXPECT_EQ(L.GrowthFundRewardState, (Masks{{2, 0x10}}));
         },
         nullptr},
    };
    for (const Case& c : cases) {
        // Adds the case name to failure messages. The checks are the non-fatal EXPECT kind, so a
        // failed case does not stop the ones after it.
        SCOPED_TRACE(c.name);
        // An empty login reply serves as the reset for the artifact model, and several cases rely
        // on the zeros and first levels it leaves.
        A.InitArtifactDungeonData(::Server::GetArtifactDungeonDataResponse());
        G.Reset();
        L.Reset();
        // Cleared after the resets and before apply, so a matching warning can only come from the
        // reply under test.
        Vell::Log::ClearEntries();
        // An exception from apply is recorded as a failure and the loop goes on; expect is called
        // outside this guard.
        EXPECT_NO_THROW(c.apply());
        c.expect();
        if (c.logged) {
            EXPECT_TRUE(Vell::Log::Contains(Vell::LogLevel::Warning, c.logged));
        }
    }
}

// Floors and rewards the client's tables lack are the server's progress all the same.
TEST_F(DungeonBadReplyTest, FloorsEnhancementsAndRewardsWithoutRowsAreKeptAsSent) {
    auto& G = *godWar;
    ::Server::GodWarDungeonBattleResultResponse past;
    // 45 lies one past the highest floor in the table, 44, and must not be lowered to it.
    past.set_passhighestlevel(45);
    past.set_currlevel(44);
    G.UpdateBattleResultData(&past);
    EXPECT_EQ(G.PassHighestLevel, 45);
    ::Server::GetGodWarDungeonDataResponse tower;
    *tower.mutable_godwardungeondata()->add_haveenhances() = Enhance(1, -2, -1);
    G.LoadData(&tower);
    EXPECT_EQ(G.HaveEnhances, (std::vector<EnhanceData>{{1, -2, -1}}));
    // Added to the same message, which is then loaded a second time. Floor 77 has no row and 34
    // comes twice; both the order and the repeat are kept.
    for (const int f : {34, 77, 34, 35}) tower.mutable_godwardungeondata()->add_receivedrewardlevels(f);
    G.LoadData(&tower);
    EXPECT_EQ(G.ReceivedRewardLevels, (Ids{34, 77, 34, 35}));
    ::Server::GiveUpEnhanceResponse gaveUp;
    // Even an id of 0 stays in the pool, in the place where it was sent.
    gaveUp.add_enhancepool(0);
    gaveUp.add_enhancepool(1);
    G.ApplyGiveUpEnhance(gaveUp);
    EXPECT_EQ(G.EnhancePool, (Ids{0, 1}));

    auto& L = *lava;
    ::Server::GetLavaSecretDungeonDataResponse login;
    // Floor numbers far above the table and below zero are both stored, with no move to the
    // nearest known floor.
    login.set_currlevel(500);
    login.set_passhighestlevel(-3);
    for (const int id : {2, 9, 2, 1}) login.add_receivedrewards(id);
    L.LoadData(&login);
    EXPECT_EQ(L.CurrLevel, 500);
    EXPECT_EQ(L.PassHighestLevel, -3);
    EXPECT_EQ(L.ReceivedRewards, (Ids{2, 9, 2, 1}));

    ::Server::LavaSecretDungeonChallengeResponse won;
    // Follows the login above on the same model, so the current floor drops from 500 to 102. The
    // reply replaces the stored value even when it is lower, and 104 is kept although the last
    // lava row is 103.
    won.set_currlevel(102);
    won.set_passhighestlevel(104);
    L.UpdateBattleResultData(&won);
    EXPECT_EQ(L.CurrLevel, 102);
    EXPECT_EQ(L.PassHighestLevel, 104);
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
