/*
 * Clicks through the artifact dungeon's list, level, shop and pass screens and checks the texts,
 * colours, shown objects, toasts and bag counts that result. A test first writes a player's
 * chapter, bag and dungeon records into the play server's store and logs in, then opens a view,
 * lets frames run and looks its cells up by path. Some tests change the logged-in model directly,
 * or call a view's static helper without opening it. A second fixture swaps the screens' assets
 * for a small fake catalog to see how an open ends when its atlas cannot load. The payment and
 * audit flags are shared by the whole process, so the main fixture puts them back before each
 * test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "App/Config/ConfigManager.h"
#include "App/Config/Gen/TableClasses.h"
#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Dungeons/ArtifactDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/ArtifactDungeonModel.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonLevelView.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonShopView.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonTokenView.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Assets/FakeAssetProvider.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Platform/Screen.h"
#include "Vell/UI/PrefabLoader.h"
#include "Vell/UI/RecyclingListView.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/EngineTest.h"
#include "tests/Support/RepoFiles.h"
#include "tests/Support/ToastTexts.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Dungeons::Test {
namespace {

using Oru::Core::UI::UIManager;

// The shipped artifact dungeon: dungeon 1 opens at chapter 3 and is paid with trial reels (item 9), one a
// challenge; its shop sells a reel for 500 gold (five a week), item 102 for 10 shards (three) and 40101
// for 50 shards (one); the pass's first node needs 2 vitality and gives 500 gold.
constexpr std::int32_t kReel = 9;
constexpr std::int32_t kGold = 100001;
constexpr const char* kRow = "ArtifactDungeonScrollView/Viewport/Content/1";

class ArtifactDungeonScreensTest : public Progression::Test::SideScreensFixture {
protected:
    // Both flags are written through references to shared state, and the pass button test ends
    // with payment off. Setting them here keeps that from hiding the pass buttons in whichever
    // test runs next.
    void SetUp() override {
        SideScreensFixture::SetUp();
        Common::StaticHelper::IsCanPay() = true;
        Common::StaticHelper::IsAuditPassed() = true;
    }
    // A player past `chapters` chapters with these balances, this week's exchanges and this pass state.
    void Player(std::int32_t chapters, std::vector<std::pair<std::int32_t, std::int64_t>> items,
                std::function<void(::Server::GetArtifactDungeonDataResponse&)> artifact = {}) {
        // The clock is read once here and captured by value, as are the other arguments, so the
        // lambda stays valid after this function has returned and all four marks below agree on
        // one moment.
        const std::int64_t at = now.load();
        prepare = [chapters, items, artifact, at](PlayServer::PlayerStore& store, std::int64_t userId) {
            ::Server::ChapterDataResponse c;
            c.set_passhighestchapter(chapters);
            store.SaveRecord(userId, "chapter", c.SerializeAsString());
            // An empty list grants nothing, which leaves the player without a bag entry for the
            // reel; the chapter test relies on that to see a balance of 0.
            if (!items.empty()) store.Grant(userId, items);
            ::Server::GetArtifactDungeonDataResponse s;
            // These marks put the player in the middle of things: the shop was reset and the day
            // marked just now, and the pass period began a minute ago with seven days to run. None
            // of the dungeon's periodic requests is then due while a test clicks around.
            s.set_recorshopdatetime(at);
            s.set_tokenstatrtime(at - 60);
            s.set_tokenendtime(at + 7 * 86'400);
            s.set_lastlogintime(at);
            // Runs after the defaults, so a test can override a mark as well as add vitality or
            // exchanges.
            if (artifact) artifact(s);
            store.SaveRecord(userId, PlayServer::Records::kArtifactDungeon.key, s.SerializeAsString());
        };
        // The login has to come after prepare is set, since prepare is what fills the store for
        // this user.
        Login();
        // A failed ASSERT leaves only this helper; the calling test goes on to its next line,
        // which is why the tests assert again on the view they open.
        ASSERT_TRUE(Answered());
    }
    template <class V>
    std::shared_ptr<V> Top() const {
        // Null while no such view is open. The tests use that both to wait for a view and to show
        // that one stayed shut.
        return UIManager::Instance()->GetSingletonView<V>();
    }
    template <class V>
    const Vell::ViewsHolder& Cell(const std::shared_ptr<V>& view, const std::string& list, int index) const {
        // The template keyword is required because the type of view depends on V. The index must
        // belong to a row that is laid out at the moment, because the holder is dereferenced
        // straight away; that is why callers run a few frames after opening a list.
        const auto adapter = Find(view, list)->template GetComponent<Vell::RecyclingListView>();
        return *adapter->GetHolderIfVisible(index);
    }
    static Vell::Color ColorAt(const Vell::ViewsHolder& cell, const std::string& path) {
        return Find(cell, path)->GetComponent<Vell::UI::Text>()->color();
    }
    ArtifactDungeonModel* Model() const {
        return GameArchitecture::Interface().GetModel<ArtifactDungeonModel>();
    }
};

TEST_F(ArtifactDungeonScreensTest, APlayerPicksADungeonBuysInItsShopClaimsAPassNodeAndStartsAChallenge) {
    // Two reels cover the challenge, 1000 gold covers one reel purchase, and 5 vitality is past
    // the 2 that the first pass node needs.
    Player(3, {{kReel, 2}, {kGold, 1000}},
           [](::Server::GetArtifactDungeonDataResponse& s) { s.set_costvitality(5); });
    const auto list = Open<ArtifactDungeonView>();
    ASSERT_TRUE(list);
    EXPECT_EQ(TextAt(list, std::string(kRow) + "/Views/Title/Name"), "神器秘境");
    EXPECT_EQ(TextAt(list, std::string(kRow) + "/Views/Currency/num"), "2");
    EXPECT_FALSE(Shown(list, std::string(kRow) + "/Views/Lock"));

    Click(list, kRow);
    // A view opens over several frames, so the test waits for it to appear and then runs two more
    // frames for its list to lay out rows.
    ASSERT_TRUE(Until([this] { return Top<ArtifactDungeonLevelView>() != nullptr; }));
    Frames(2);
    const auto levels = Top<ArtifactDungeonLevelView>();
    EXPECT_EQ(TextAt(levels, "Top/ArtfactName"), "神器秘境");
    EXPECT_EQ(TextAt(levels, "Top/Currency/ItemNum"), "2");
    EXPECT_EQ(TextAt(Cell(levels, "LevelList", 0), "Views/DiffcultDes"), "难度1：简单");

    // The shop: a reel for 500 gold.
    Click(levels, "ShopBtn");
    ASSERT_TRUE(Until([this] { return Top<ArtifactDungeonShopView>() != nullptr; }));
    Frames(2);
    const auto shop = Top<ArtifactDungeonShopView>();
    EXPECT_EQ(TextAt(Cell(shop, "Grid", 0), "Views/exchangeProcess"), "5/5");
    // The exchange goes to the play server, so the new numbers are read only after the reply and
    // two frames. The cell is looked up again each time instead of keeping a reference across the
    // list's refresh.
    Click(Cell(shop, "Grid", 0), "Views/ExChangeBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(TextAt(Cell(shop, "Grid", 0), "Views/exchangeProcess"), "4/5");
    // One reel is added to the two in the bag and 500 of the 1000 gold is gone. The balance on the
    // shop's top bar must follow to 3 without the screen being opened again.
    EXPECT_EQ(Count(kReel), 3);
    EXPECT_EQ(Count(kGold), 500);
    EXPECT_EQ(TextAt(shop, "Top/Currency/CostNum"), "3");

    // The pass: the first node's free reward.
    Click(shop, "ArtifactTokenBtn");
    ASSERT_TRUE(Until([this] { return Top<ArtifactDungeonTokenView>() != nullptr; }));
    Frames(2);
    const auto pass = Top<ArtifactDungeonTokenView>();
    const std::string panel = "Panel/CommonBattleTokenView/";
    // Vitality spent against what the node asks for: 5 of 2, so the count is not capped at the
    // target.
    EXPECT_EQ(TextAt(pass, panel + "ProcessTxt"), "5/2");
    EXPECT_TRUE(Shown(Cell(pass, panel + "List", 0), "Cell1/CanReceive"));
    Click(Cell(pass, panel + "List", 0), "Cell1");
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_TRUE(Shown(Cell(pass, panel + "List", 0), "Cell1/Received"));
    // Node 1, tier 0: the state turns to 1 once the reward is taken. Its 500 gold brings the
    // balance from 500 back to 1000.
    EXPECT_EQ(Model()->RewardState(1, 0), 1);
    EXPECT_EQ(Count(kGold), 1000);
    // The pass lies over the shop and the shop over the levels, so they are closed from the top
    // down. The 30 frames let both go before the level list underneath is clicked.
    Click(pass, "ClosetBtn");
    Click(shop, "BackBtn");
    Frames(30);

    // The challenge: the preparation opens, or without it in the build the battle is asked for at once.
    Click(Cell(levels, "LevelList", 0), "Views/ChallengeBtn");
    auto* battle = GameArchitecture::Interface().GetSystem<ArtifactDungeonBattleSystem>();
    // Null when no view of that name is registered, and that decides what the wait below looks
    // for: the preparation view, or a battle already running. This local hides the fixture's
    // prepare member for the rest of the test.
    const auto* prepare = Oru::Core::UI::UIViewRegistry::FindByName("ArtifactDungeonChallengePrepareView");
    ASSERT_TRUE(Until([&] {
        return prepare ? UIManager::Instance()->GetSingletonView(prepare->type) != nullptr
                       : battle->IsBattle();
    }));
    // Holds on both paths: the chosen level is recorded as soon as the challenge is accepted, even
    // if only the preparation has opened.
    EXPECT_EQ(battle->ArtifactDungeonLevelID, 1);
    // The battle core writes its start at error level; nothing else may have.
    for (const Vell::LogEntry& e : Vell::Log::Entries())
        if (e.level >= Vell::LogLevel::Error) {
            EXPECT_NE(e.text.find("StartNormalBattle"), std::string::npos) << e.text;
        }
    // The entries have been checked one by one above, so they are dropped here instead of staying
    // behind in the shared log.
    Vell::Log::ClearEntries();
}

// The two cases sit on either side of the threshold: after chapter 2 the dungeon is still locked,
// after chapter 3 it is open.
TEST_F(ArtifactDungeonScreensTest, ADungeonOpensAtItsChapterAndALockedOneOnlySaysWhere) {
    const struct {
        std::int32_t chapters;
        bool locked;
    } cases[] = {{2, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chapters);
        Player(c.chapters, {});
        const auto list = Open<ArtifactDungeonView>();
        ASSERT_TRUE(list);
        EXPECT_EQ(Shown(list, std::string(kRow) + "/Views/Lock"), c.locked);
        // No bag entry for the currency reads 0.
        EXPECT_EQ(TextAt(list, std::string(kRow) + "/Views/Currency/num"), "0");
        // Both ways in are tried, the dungeon's row and the pass button. When locked, each answers
        // with its own toast, in click order, and the texts differ only in the closing exclamation
        // mark; when open, both views come up.
        Click(list, kRow);
        Click(list, "TokenBtn");
        Frames(3);
        if (c.locked) {
            EXPECT_EQ(TextAt(list, std::string(kRow) + "/Views/Lock/locktip"), "通关第3章开启");
            EXPECT_EQ(Oru::Test::ToastTexts(),
                      (std::vector<std::string>{"通关第3章解锁", "通关第3章解锁！"}));
            // The toasts alone would not prove the lock: a screen could show one and still open
            // the next view.
            EXPECT_FALSE(Top<ArtifactDungeonLevelView>());
            EXPECT_FALSE(Top<ArtifactDungeonTokenView>());
        } else {
            EXPECT_TRUE(Top<ArtifactDungeonLevelView>());
            EXPECT_TRUE(Top<ArtifactDungeonTokenView>());
        }
        // Each case needs a new login, so the fixture is taken down and set up by hand. The SetUp
        // after the last case gives the framework's own TearDown something to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(ArtifactDungeonScreensTest, LevelsPastTheOpenOneAreLockedAndAMissingEntryLocksThemAll) {
    // The passing level is itself open: with 2, levels 1 and 2 can be challenged and level 3
    // cannot. With no entry for the dungeon, even level 1 is locked.
    const struct {
        bool entry;
        std::int32_t passing;
        std::vector<bool> open;
    } cases[] = {{true, 2, {true, true, false}}, {false, 0, {false, false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passing);
        // The model is changed after the login has filled it and before the view opens, so the
        // rows are built from the changed map.
        Player(3, {{kReel, 1}});
        if (c.entry)
            Model()->ArtifactDungeonPassingLevel[1] = c.passing;
        else
            Model()->ArtifactDungeonPassingLevel.clear();
        auto p = std::make_shared<ArtifactDungeonLevelViewParams>();
        p->DungeonCfg = Oru::App::Config::ConfigManager::Tables()->ArtifactDungeon()->GetOrDefault(1);
        const auto levels = Open<ArtifactDungeonLevelView>(p);
        ASSERT_TRUE(levels);
        for (int i = 0; i < static_cast<int>(c.open.size()); ++i) {
            // A row shows either the challenge button with the power, or the lock with its own
            // button, never a mix; all four objects are checked so that none is left over from the
            // other state.
            const auto& row = Cell(levels, "LevelList", i);
            EXPECT_EQ(Shown(row, "Views/ChallengeBtn"), c.open[i]) << i;
            EXPECT_EQ(Shown(row, "Views/Power"), c.open[i]) << i;
            EXPECT_EQ(Shown(row, "Views/Lock"), !c.open[i]) << i;
            EXPECT_EQ(Shown(row, "Views/LockBtn"), !c.open[i]) << i;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ArtifactDungeonScreensTest, TheRewardStripShowsFirstPassRewardsThenEachDropOnce) {
    // The strip is built from the config tables, so the player needs no items, only the chapter
    // that opens the dungeon.
    Player(3, {});
    auto p = std::make_shared<ArtifactDungeonLevelViewParams>();
    p->DungeonCfg = Oru::App::Config::ConfigManager::Tables()->ArtifactDungeon()->GetOrDefault(1);
    const auto levels = Open<ArtifactDungeonLevelView>(p);
    ASSERT_TRUE(levels);
    // Level 1: first pass 2 x50 and 12 x5; drops 1 and 12 by range, 102 at random. Shard 12 is both a first
    // reward and a drop, so it shows twice; the drops list it once.
    const auto rewards = Find(Cell(levels, "LevelList", 0), "Views/Rewards")->transform();
    const struct {
        const char* num;  // none for a drop
    } cells[] = {{"50"}, {"5"}, {nullptr}, {nullptr}, {nullptr}};
    int active = 0;
    for (int i = 0; i < rewards->childCount(); ++i)
        active += rewards->GetChild(i)->gameObject()->activeSelf();
    // Two first pass rewards and three drops. The sum runs over all children, so a spare cell left
    // active beyond the fifth would be noticed too, while the loop below looks at just the first
    // five.
    EXPECT_EQ(active, 5);
    for (int i = 0; i < 5; ++i) {
        const auto cell = rewards->GetChild(i);
        const auto num = cell->Find("num")->gameObject();
        // The amount and the first reward mark go together: a first pass cell has both, a drop has
        // neither, as its quantity is not fixed.
        EXPECT_EQ(num->activeSelf(), cells[i].num != nullptr) << i;
        EXPECT_EQ(cell->Find("FirstReward")->gameObject()->activeSelf(), cells[i].num != nullptr) << i;
        if (cells[i].num) {
            EXPECT_EQ(num->GetComponent<Vell::UI::Text>()->text(), cells[i].num) << i;
        }
    }
    const auto ids = ArtifactDungeonLevelView::RewardCells(
        *Oru::App::Config::ConfigManager::Tables()->ArtifactDungeonLevel()->GetOrDefault(1));
    std::vector<std::int32_t> order;
    for (const auto& r : ids) order.push_back(r.ItemId);
    // The same strip as item ids: first pass 2 and 12, range drops, then the random one. The drop
    // listed as 1 comes out as kGold, so the ids here are the bag's and not always the table's.
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 12, kGold, 12, 102}));
}

TEST_F(ArtifactDungeonScreensTest, AChallengeWithoutItsCostToastsAndSendsNothing) {
    // An empty bag, so the one reel a challenge costs is missing.
    Player(3, {});
    auto p = std::make_shared<ArtifactDungeonLevelViewParams>();
    p->DungeonCfg = Oru::App::Config::ConfigManager::Tables()->ArtifactDungeon()->GetOrDefault(1);
    const auto levels = Open<ArtifactDungeonLevelView>(p);
    ASSERT_TRUE(levels);
    Click(Cell(levels, "LevelList", 0), "Views/ChallengeBtn");
    // Long enough for a battle or a preparation to have begun if the click had got through. The
    // level id must still be 0, so the refusal has to come before the level is recorded.
    Frames(30);
    EXPECT_EQ(Oru::Test::ToastTexts(), (std::vector<std::string>{"试炼卷轴不足，无法进行挑战！"}));
    auto* battle = GameArchitecture::Interface().GetSystem<ArtifactDungeonBattleSystem>();
    EXPECT_EQ(battle->ArtifactDungeonLevelID, 0);
    EXPECT_FALSE(battle->IsBattle());
}

TEST_F(ArtifactDungeonScreensTest, AnExchangeCellShowsWhatIsLeftAndWhatIsAffordable) {
    // The balances sit at the edges: 400 gold is short of 500, and 10 shards are exactly the price
    // of item 102, which counts as affordable.
    Player(3, {{kGold, 400}, {12, 10}}, [](::Server::GetArtifactDungeonDataResponse& s) {
        auto add = [&s](std::int32_t id, std::int32_t n) {
            auto* e = s.add_artifactdungeonshopexchangestate();
            e->set_id(id);
            e->set_exchangedcount(n);
        };
        // Two of three exchanges used leaves 1/3, and one of one leaves 0/1. The reel has no entry
        // at all and must read as unused, 5/5.
        add(102, 2);
        add(103, 1);
    });
    auto p = std::make_shared<ArtifacrDungeonShopViewParams>();
    p->ArtifactDungeonID = 1;
    const auto shop = Open<ArtifactDungeonShopView>(p);
    ASSERT_TRUE(shop);
    const Vell::Color white = Vell::Color::white(), red{1, 0, 0, 1};
    const struct {
        const char* left;
        Vell::Color leftColor;
        const char* cost;
        Vell::Color costColor;
        const char* count;
    } cells[] = {
        {"5/5", white, "500", red, "X1"},  // 400 gold cannot pay 500
        {"1/3", white, "10", white, "X1"},
        {"0/1", red, "50", red, "X1"},
    };
    // The two colours are independent: what is left turns red only at 0, the cost when the bag
    // cannot pay it. The first row is white and red, the last red twice.
    for (int i = 0; i < 3; ++i) {
        const auto& cell = Cell(shop, "Grid", i);
        EXPECT_EQ(TextAt(cell, "Views/exchangeProcess"), cells[i].left) << i;
        EXPECT_EQ(ColorAt(cell, "Views/exchangeProcess"), cells[i].leftColor) << i;
        EXPECT_EQ(TextAt(cell, "Views/ExChangeBtn/num"), cells[i].cost) << i;
        EXPECT_EQ(ColorAt(cell, "Views/ExChangeBtn/num"), cells[i].costColor) << i;
        EXPECT_EQ(TextAt(cell, "Views/count"), cells[i].count) << i;
    }
    EXPECT_EQ(TextAt(Cell(shop, "Grid", 0), "Views/name"), "试炼卷轴");
    // Used up and unaffordable: the material is checked first.
    Click(Cell(shop, "Grid", 2), "Views/ExChangeBtn");
    // Exchanges are left here, so the only thing that can stop this one is the gold. Both refusals
    // come from the client, without waiting for a reply.
    Click(Cell(shop, "Grid", 0), "Views/ExChangeBtn");
    Frames(3);
    EXPECT_EQ(Oru::Test::ToastTexts(), (std::vector<std::string>{"材料不足！", "材料不足！"}));
}

TEST_F(ArtifactDungeonScreensTest, TheShopCountsDownToMondayMidnight) {
    using Vell::Lang::DateTime;
    // The countdown runs to the next Monday at 00:00. Sunday 23:30 leaves 30 minutes; ten minutes
    // into Monday a whole week less ten minutes remains, 6 days 23 hours 50 minutes; Wednesday
    // noon is 4 days 12 hours before Monday the 20th.
    const struct {
        int day, hour, minute;  // 2023-11-12 is a Sunday
        const char* text;
    } cases[] = {
        {12, 23, 30, "0天0小时30分"},
        {13, 0, 10, "6天23小时50分"},
        {15, 12, 0, "4天12小时0分"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArtifactDungeonShopView::ResetText(DateTime(2023, 11, c.day, c.hour, c.minute, 0)), c.text)
            << c.day << " " << c.hour << ":" << c.minute;
}

TEST_F(ArtifactDungeonScreensTest, PassNodesFollowTheRewardRowsAndLockUnboughtTiers) {
    Player(3, {});
    ArtifactDungeonModel& m = *Model();
    // The state is written into the model and the nodes are built from it by a static function, so
    // no screen has to be open.
    m.CostVitality = 5;
    m.Token32IsUnlock = true;
    m.Token68IsUnlock = false;
    // A bit mask with one bit a tier: bit 0 set means that node 1's free reward is taken and the
    // other two are not.
    m.ArtifactDungeonTokenState[1] = 0b01;
    const auto nodes = ArtifactDungeonTokenView::Nodes(m);
    ASSERT_EQ(nodes.size(), 3u);
    // States by tier: 1 taken, 0 not taken, -1 tier not bought. Node 1 reads 1, 0, -1 from its
    // mask. Node 3 still shows 0 although 10 vitality is not reached; IsTarget alone tells the two
    // apart.
    const struct {
        const char* name;
        bool target;  // 2, 5 and 10 vitality against 5 spent
        std::vector<std::int32_t> states;
    } rows[] = {{"1", true, {1, 0, -1}}, {"2", true, {0, 0, -1}}, {"3", false, {0, 0, -1}}};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i].ID, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(nodes[i].NodeName, rows[i].name);
        EXPECT_EQ(nodes[i].IsTarget, rows[i].target) << i;
        EXPECT_EQ(nodes[i].ItemState, rows[i].states) << i;
        // Each node lists its three rewards in tier order, the index a claim has to name.
        EXPECT_EQ(nodes[i].ItemRewardIndex, (std::vector<std::int32_t>{0, 1, 2}));
        ASSERT_EQ(nodes[i].Items.size(), 3u);
    }
    EXPECT_EQ(nodes[0].Items[0].Id, kGold);
    EXPECT_EQ(nodes[0].Items[0].Num, 500);
}

TEST_F(ArtifactDungeonScreensTest, TheBattlePassButtonsFollowThePaymentAndReviewFlags) {
    Player(3, {});
    // The list and level screens need both flags, the shop needs payment alone. The second case
    // shows the difference: payment on and audit not passed hides two buttons and leaves the
    // shop's.
    const struct {
        bool pay, audit;
        bool list, shop;
    } cases[] = {{true, true, true, true}, {true, false, false, true}, {false, true, false, false}};
    auto levelParam = std::make_shared<ArtifactDungeonLevelViewParams>();
    levelParam->DungeonCfg = Oru::App::Config::ConfigManager::Tables()->ArtifactDungeon()->GetOrDefault(1);
    auto shopParam = std::make_shared<ArtifacrDungeonShopViewParams>();
    shopParam->ArtifactDungeonID = 1;
    for (const auto& c : cases) {
        // The flags are set before the views open, so each case starts from newly built screens.
        Common::StaticHelper::IsCanPay() = c.pay;
        Common::StaticHelper::IsAuditPassed() = c.audit;
        const auto list = Open<ArtifactDungeonView>();
        const auto levels = Open<ArtifactDungeonLevelView>(levelParam);
        const auto shop = Open<ArtifactDungeonShopView>(shopParam);
        EXPECT_EQ(Shown(list, "TokenBtn"), c.list) << c.pay << c.audit;
        EXPECT_EQ(Shown(levels, "TokenBtn"), c.list) << c.pay << c.audit;
        EXPECT_EQ(Shown(shop, "ArtifactTokenBtn"), c.shop) << c.pay << c.audit;
        // Closed from the top down, in reverse order of opening, and given three frames to go, so
        // that the next case's Open does not meet a view left from this one.
        for (const auto& v : std::vector<std::shared_ptr<Oru::Core::UI::UIView>>{shop, levels, list})
            v->Close(true);
        Frames(3);
    }
}

TEST_F(ArtifactDungeonScreensTest, IdleFramesWithTheScreensOpenAllocateNothing) {
    Player(3, {{kReel, 1}});
    auto levelParam = std::make_shared<ArtifactDungeonLevelViewParams>();
    levelParam->DungeonCfg = Oru::App::Config::ConfigManager::Tables()->ArtifactDungeon()->GetOrDefault(1);
    auto shopParam = std::make_shared<ArtifacrDungeonShopViewParams>();
    shopParam->ArtifactDungeonID = 1;
    // All four screens are opened over one another and stay open, so one measurement covers the
    // per-frame work of each of them.
    ASSERT_TRUE(Open<ArtifactDungeonView>());
    ASSERT_TRUE(Open<ArtifactDungeonLevelView>(levelParam));
    ASSERT_TRUE(Open<ArtifactDungeonShopView>(shopParam));
    ASSERT_TRUE(Open<ArtifactDungeonTokenView>());
    // Opening and the first layout do allocate, so they must be finished before the count starts.
    ASSERT_TRUE(Settled());
    Frames(2);
    using Progression::Test::ThreadAllocations;
    // Runs 120 steps and counts those that allocated, so a single allocation in any one frame
    // fails the test.
    EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
}

// The list screen over a catalog whose atlas fails to load.
class ArtifactDungeonAtlasTest : public Vell::Test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This fixture does not build on the side screens one, so it sets the screen size itself.
        Vell::Screen::SetSize(1080, 2160);
        std::vector<Vell::FakeAssetProvider::Item> items;
        for (const char* name : {"UIMask", "UIToast", "Dungeons/ArtifactDungeonView"}) {
            const std::string file = std::string(name);
            Vell::FakeAssetProvider::Item item;
            // The key is the file name without its folder: Dungeons/ArtifactDungeonView becomes
            // ArtifactDungeonView. For a name without a slash, rfind gives npos, and npos + 1
            // wraps to 0, so the whole name is kept.
            item.key = file.substr(file.rfind('/') + 1);
            item.object = Vell::PrefabLoader::Load(
                nlohmann::json::parse(std::ifstream(Oru::Test::Root() / "assets/ui" / (file + ".json"))),
                item.key);
            item.kind = "prefab";
            items.push_back(item);
        }
        Vell::FakeAssetProvider::Item atlas;
        atlas.key = "ArtifactDungeonViewAtlas";
        atlas.kind = "atlas";
        // The catalog knows the atlas, but each load of it ends in an error, which is a different
        // case from an unknown key.
        atlas.mode = Vell::FakeAssetProvider::Mode::Fail;
        atlas.error = "gone";
        items.push_back(atlas);
        Vell::FakeAssetProvider::Install(std::move(items));
    }
};

// Each frame's poll asks again; only an atlas that keeps failing ends the open.
TEST_F(ArtifactDungeonAtlasTest, AnAtlasThatKeepsFailingToLoadEndsTheOpenWithALogRatherThanWaitingForever) {
    // Opened through the manager and not through a helper that waits, because the task itself is
    // what is tested.
    auto task = UIManager::Instance()->OpenView(typeid(ArtifactDungeonView));
    // Frames are stepped by hand and at most 30 of them, half a second of game time, so an open
    // that never ends fails the next check instead of hanging the run.
    for (int i = 0; i < 30 && !task.IsCompleted(); ++i) Vell::Engine::Step(1.0f / 60.0f);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsSucceeded());
    // A failed open must not leave a half-built view registered, or a later lookup would take it
    // for an open one.
    EXPECT_EQ(UIManager::Instance()->GetSingletonView<ArtifactDungeonView>(), nullptr);
    EXPECT_TRUE(
        Vell::Log::Contains(Vell::LogLevel::Error, "\"ArtifactDungeonViewAtlas\" failed to load 3 times"));
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
