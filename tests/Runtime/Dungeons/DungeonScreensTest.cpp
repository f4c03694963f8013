/*
 * Plays the dungeon screens as a user would, by clicking and running frames, against a play server
 * with a seeded player. Start comes first in each test: it prepares the player's records, logs in
 * and then installs the recording hooks. From there the screens opened through the hooks are noted
 * in `opened` and the request paths in `sent`, while the requests themselves still go out. The
 * tests read these two lists, the toasts, the models and the visible widgets to see what a click
 * did.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/Protobuf/Server.pb.h"
#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Common/ConstantField.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/StaticHelper.h"
#include "App/Runtime/Common/Views/CommonView.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonApi.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonBattleSystem.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonModel.h"
#include "App/Runtime/Dungeons/LavaSecretDungeonSystem.h"
#include "App/Runtime/Dungeons/Views/DungeonView.h"
#include "App/Runtime/Dungeons/Views/DungeonViewLinks.h"
#include "App/Runtime/Dungeons/Views/LavaSecretDungeonGrowthFundView.h"
#include "App/Runtime/Dungeons/Views/LavaSecretDungeonView.h"
#include "App/Runtime/Dungeons/Views/LavaSecretRewardView.h"
#include "Oru/Core/UI/UIManager.h"
#include "Vell/Core/Log.h"
#include "Vell/UI/Image.h"
#include "Vell/UI/RecyclingListView.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tests/Support/ToastTexts.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Dungeons::Test {
namespace {

// Counted before and after a claim, so the test checks the gain and does not depend on what the
// player starts with.
constexpr std::int32_t kGold = 100001;

using Progression::Test::SideScreensFixture;
using Strings = std::vector<std::string>;
using Oru::Core::UI::UIManager;

// Notes each request's path, then sends it as the game does.
template <class TApi>
class Noting final : public TApi {
public:
    // The list is shared because the API object is handed over to a system, while the test goes on
    // reading the list through its own pointer.
    explicit Noting(std::shared_ptr<Strings> sent) : sent_(std::move(sent)) {}
    // The path is noted before sending, so it is in the list as soon as the click has called Send,
    // without waiting for an answer. The qualified TApi::Send matters: a plain Send would call
    // this override again without end.
    void Send(const Oru::Endpoints::Endpoint& endpoint, const google::protobuf::Message& msg,
              Oru::App::ReplyCallback callback) override {
        sent_->push_back(endpoint.path);
        TApi::Send(endpoint, msg, std::move(callback));
    }

private:
    std::shared_ptr<Strings> sent_;
};

// Matches whole strings, not parts of them.
bool Has(const Strings& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

// The shipped screens and lava floors 1 to 5 over the play server; the
// screens other features build are noted when opened by name.
class DungeonScreensTest : public SideScreensFixture {
protected:
    // The links hold lambdas that capture this fixture, so they are reset before it goes away. The
    // base TearDown runs last and finds the log already filtered.
    void TearDown() override {
        DungeonViewLinks::Instance() = {};
        // The simulation reports every battle start at error level; that line is no fault here.
        const std::vector<Vell::LogEntry> entries = Vell::Log::Entries();
        // The entries were copied first, so the log can be emptied and refilled. Every other entry
        // is written back in its old order with its level, which keeps real errors visible; the
        // match is on the exact text.
        Vell::Log::ClearEntries();
        for (const Vell::LogEntry& e : entries)
            if (e.text != "cs     StartNormalBattle,,CS.BattleState.InBattle")
                Vell::Log::Write(e.level, e.text);
        SideScreensFixture::TearDown();
    }

    // A player past `chapters` chapters whose highest passed lava floor is
    // `highest` (0 for none), fighting `curr`, with the floor rewards `received`.
    void Start(std::int32_t chapters, std::int32_t highest, std::int32_t curr,
               std::vector<std::int32_t> received = {}) {
        // Has to precede the assignment below, which copies the current `prepare` hook and wraps
        // it.
        PassChapters(chapters);
        // Inside the lambda `chapters` is no longer the number but the earlier hook. It is called
        // first, so the chapter progress is kept and the lava record is added to it; assigning
        // without this capture would drop whatever that hook does.
        prepare = [chapters = prepare, highest, curr, received](PlayServer::PlayerStore& store,
                                                                std::int64_t userId) {
            if (chapters) chapters(store, userId);
            ::Server::GetLavaSecretDungeonDataResponse lava;
            // The stored record is the serialized data response itself. For Start(3, 2, 3, {1}) it
            // holds current floor 3, highest passed floor 2 and one received reward, id 1.
            lava.set_currlevel(curr);
            lava.set_passhighestlevel(highest);
            for (const std::int32_t id : received) lava.add_receivedrewards(id);
            store.SaveRecord(userId, PlayServer::Records::kLavaSecretDungeon.key, lava.SerializeAsString());
        };
        // The seeding hook is in place before this call, and the systems and links are adjusted
        // after it.
        Login();
        Dungeons::InstallDungeonLinks();
        auto& links = DungeonViewLinks::Instance();
        // Replaced after InstallDungeonLinks, so that the install can't put its own function back.
        // The name is noted before the attempt to open, so it counts even if no view comes of it,
        // and the caller still gets the real result.
        links.OpenView = [this](const std::string& name, std::shared_ptr<Oru::Core::UI::UIViewParam> param) {
            opened.push_back(name);
            return UIManager::OpenByName(name, std::move(param));
        };
        // Notes the board type and opens nothing: type 5 becomes "board 5".
        links.OpenLeaderboard = [this](std::int32_t type) {
            opened.push_back("board " + std::to_string(type));
        };
        auto& game = GameArchitecture::Interface();
        if (auto* arena = game.GetSystem<Arena::ArenaSystem>()) {
            // Answers true without opening a view. An "ArenaView" entry therefore shows that the
            // arena asked for its screen, not that the screen was built.
            arena->Hooks.OpenView = [this](const std::string& name) {
                opened.push_back(name);
                return true;
            };
        }
        game.GetSystem<LavaSecretDungeonSystem>()->SetApi(
            std::make_unique<Noting<LavaSecretDungeonApi>>(sent));
        // The battle system has an API object of its own and needs the same wrapping. Both objects
        // append to one list, so `sent` keeps the order of requests across the two systems.
        Battle().SetApi(std::make_unique<Noting<LavaSecretDungeonApi>>(sent));
    }

    static LavaSecretDungeonBattleSystem& Battle() {
        return *GameArchitecture::Interface().GetSystem<LavaSecretDungeonBattleSystem>();
    }
    // Returns the live model: a test can change it before opening a view or read what a click
    // wrote into it.
    static LavaSecretDungeonModel& Lava() {
        return *GameArchitecture::Interface().GetModel<LavaSecretDungeonModel>();
    }
    // Gives null when the view is not open, so tests that use the result directly wait for IsOpen
    // first.
    template <class T>
    static std::shared_ptr<T> Top() {
        return IsOpen<T>() ? UIManager::Instance()->GetSingletonView<T>() : nullptr;
    }
    // One holder per item at the item's own index, so rows[0] is floor 1. Tests with a list that
    // may have been refreshed call this again instead of keeping old holders.
    static std::vector<Vell::ViewsHolder*> Rows(const std::shared_ptr<LavaSecretRewardView>& view) {
        const auto list = Find(view, "Panel/RewardList")->GetComponent<LavaSecretRewardListAdapter>();
        std::vector<Vell::ViewsHolder*> rows;
        for (int i = 0; i < list->itemsCount(); ++i) rows.push_back(list->GetHolderIfVisible(i));
        return rows;
    }
    bool Toasted(const std::string& text) const { return Has(Oru::Test::ToastTexts(), text); }

    // Names in the order they were requested. It is not cleared between clicks, so a test that
    // needs a fresh view of it clears it itself.
    Strings opened;
    std::shared_ptr<Strings> sent = std::make_shared<Strings>();
};

constexpr const char* kChallenge = "api/v1/LavaSecretDungeon/Challenge";
constexpr const char* kFloorReward = "api/v1/LavaSecretDungeon/ReceiveReward";

// Three passed chapters are enough for all four entries. The list of opened names grows over the
// cases, but each case waits for a different name, so an earlier one can't satisfy a later one.
TEST_F(DungeonScreensTest, EachUnlockedHubEntryOpensItsMode) {
    Start(3, 0, 1);
    const auto hub = Open<DungeonView>();
    ASSERT_TRUE(hub);
    const struct {
        const char* entry;
        const char* screen;
    } cases[] = {{"Root/ArtifactTitle", "ArtifactDungeonView"},
                 {"Root/GodWarTitle", "GodWarDungeonView"},
                 {"Root/LavaSecretTitle", "LavaSecretDungeonView"},
                 // The arena prepares its loadout and rankings before it opens.
                 {"Root/ArenaTitle", "ArenaView"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        Click(hub, c.entry);
        // Waits instead of checking at once, because an entry may need several frames before it
        // asks for its screen.
        EXPECT_TRUE(Until([&] { return Has(opened, c.screen); }));
    }
    // An entry refused by a lock would have answered with a toast.
    EXPECT_TRUE(Oru::Test::ToastTexts().empty());
}

// With no chapter passed, each refusal is traced to the check that gave it: the widget's lock, the
// handler's own condition or the arena's lock. The differing toast texts tell them apart.
TEST_F(DungeonScreensTest, LockedEntriesAndMismatchedLocksAnswerWithToasts) {
    Start(0, 0, 1);
    const auto hub = Open<DungeonView>();
    ASSERT_TRUE(hub);
    // A locked entry's tap is refused by its lock and reaches no handler.
    Click(hub, "Root/GodWarTitle");
    Frames(2);
    EXPECT_TRUE(Toasted("通关第三章后解锁！"));

    // A button unlocked on another function still meets its handler's own check.
    const auto god = Find(hub, "Root/GodWarTitle")->GetComponent<Common::CanShadowed>();
    // Gives the lock another function's id and opens it, so that the next tap gets past the lock
    // and reaches the handler.
    god->ID = Common::ConstantField::UnlockChapterReward;
    god->DoUnlock();
    Click(hub, "Root/GodWarTitle");
    Frames(2);
    // This wording differs from the lock's toast above, which shows that the handler answered this
    // time.
    EXPECT_TRUE(Toasted("通关第3解锁"));
    // A lava id with no unlock row names chapter -1.
    Find(hub, "Root/LavaSecretTitle")->GetComponent<Common::CanShadowed>()->ID = 999;
    // Called directly, so the entry's lock plays no part and only the handler's check is
    // exercised.
    hub->OnEnterLavaSecret();
    Frames(2);
    EXPECT_TRUE(Toasted("通关第-1解锁"));
    // The arena asks its own lock.
    hub->ArenaBtnOnclick();
    Frames(2);
    EXPECT_TRUE(Toasted("演武场未开启，无法跳转"));
    // Checked once at the end, it covers all four refusals: none of them asked for a screen.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(IsOpen<DungeonView>());
}

// Floors end at 5. With current floor 4 the next card stands for floor 5 and is shown, while the
// one after it would be floor 6 and is hidden; at floor 5 both are hidden.
TEST_F(DungeonScreensTest, FloorCardsNearTheTopHideTheFloorsThatDoNotExist) {
    Start(3, 2, 3);
    const struct {
        std::int32_t curr;
        bool next1, next2;
    } cases[] = {{3, true, true}, {4, true, false}, {5, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curr);
        // Set before the view is opened, and the view is closed after each case, so each pass
        // builds its cards from the new floor.
        Lava().CurrLevel = c.curr;
        const auto view = Open<LavaSecretDungeonView>();
        ASSERT_TRUE(view);
        EXPECT_EQ(TextAt(view, "Panel/Floors/CurrLevel/Level"), "第" + std::to_string(c.curr) + "层");
        EXPECT_EQ(Shown(view, "Panel/Floors/Next1Level"), c.next1);
        EXPECT_EQ(Shown(view, "Panel/Floors/Next2Level"), c.next2);
        view->Close(true);
        Frames(30);
    }
    // Floor 1's first-clear rewards, each cell counted with an "X".
    Lava().CurrLevel = 1;
    const auto view = Open<LavaSecretDungeonView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/Floors/CurrLevel/Rewards/Item/Views/Num"), "X20");
    // Two floors past the current one: 1 + 2 = 3.
    EXPECT_EQ(TextAt(view, "Panel/Floors/Next2Level/Level"), "第3层");
    EXPECT_FALSE(Shown(view, "Panel/Floors/CurrLevel/BossFrame"));
    // The models finish loading before the player leaves.
    Frames(30);
    // Exactly one child means that the model was loaded and that no second one was added beside
    // it.
    EXPECT_EQ(Find(view, "Panel/Floors/CurrLevel/MonsterRes/Parent")->transform()->childCount(), 1)
        << "the floor's monster model";
}

// Here the current floor equals the highest passed one, as no floor follows 5. In the tests with
// an open challenge the current floor is one higher, such as 1 passed and 2 current.
TEST_F(DungeonScreensTest, TheClearedTowerReadsClearedAndItsButtonDoesNothing) {
    Start(3, 5, 5);
    const auto view = Open<LavaSecretDungeonView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/ChallengeBtn/Text"), "已通关");
    Click(view, "Panel/ChallengeBtn");
    // The frames give a delayed reaction time to appear; checking emptiness right after the click
    // would prove little.
    Frames(30);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(sent->empty());
    EXPECT_TRUE(Shown(view, "Panel/Floors/CurrLevel/MonsterRes"));
}

TEST_F(DungeonScreensTest, ChallengeGoesThroughThePreparationOnceOrSkipsItWithTheRequest) {
    Start(3, 1, 2);
    const auto view = Open<LavaSecretDungeonView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(TextAt(view, "Panel/ChallengeBtn/Text"), "挑战");
    // A double tap before the preparation answers prepares twice, the later in the earlier's place:
    // the preparation screen opens once.
    Click(view, "Panel/ChallengeBtn");
    // Comes without a frame in between, so the first preparation has had no chance to finish.
    Click(view, "Panel/ChallengeBtn");
    ASSERT_TRUE(Until([&] { return Has(opened, "ArtifactDungeonChallengePrepareView"); }));
    // Until returns at the first opening. The extra frames let a second one arrive before the
    // count.
    Frames(10);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "ArtifactDungeonChallengePrepareView"), 1);
    EXPECT_FALSE(Shown(view, "Panel/Hero"));
    EXPECT_FALSE(Shown(view, "Panel/Floors/CurrLevel/MonsterRes"));
    EXPECT_TRUE(sent->empty()) << "the preparation screen's own button sends the challenge";

    // Skipping the preparation still sends the challenge before the battle.
    opened.clear();
    // The earlier names were cleared just before, so the later check that no preparation opened
    // concerns only the second round.
    const auto toggle = Find(view, "Panel/SkipEmbattleToggle");
    ASSERT_TRUE(toggle->activeInHierarchy());
    toggle->GetComponent<Vell::Toggle>()->isOn(true);
    // The choice lives in the model, not in the view, so it is still there when the screen is
    // closed and opened again.
    EXPECT_TRUE(Lava().SkipEmbattle);
    view->Close(true);
    Frames(30);
    const auto again = Open<LavaSecretDungeonView>();
    Click(again, "Panel/ChallengeBtn");
    // Waits for the request first and for the running battle afterwards, each with its own limit.
    ASSERT_TRUE(Until([&] { return Has(*sent, kChallenge); }));
    EXPECT_FALSE(Has(opened, "ArtifactDungeonChallengePrepareView"));
    EXPECT_TRUE(Until([&] { return Battle().IsRunning(); }));
}

// The two covers differ: the reward list hides just the hero and leaves the monsters visible,
// while the leaderboard hides both.
TEST_F(DungeonScreensTest, TheHeroAndMonstersHideUnderTheListsAndComeBack) {
    Start(3, 1, 2);
    const auto view = Open<LavaSecretDungeonView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(Shown(view, "Panel/Hero"));
    Click(view, "Panel/RewardBtn");
    ASSERT_TRUE(Until([&] { return IsOpen<LavaSecretRewardView>(); }));
    EXPECT_FALSE(Shown(view, "Panel/Hero"));
    EXPECT_TRUE(Shown(view, "Panel/Floors/CurrLevel/MonsterRes"));
    Top<LavaSecretRewardView>()->Close(true);
    // The hero returns once the list has closed, which takes some frames.
    Frames(30);
    EXPECT_TRUE(Shown(view, "Panel/Hero"));

    Click(view, "Panel/RankBtn");
    EXPECT_EQ(opened.back(), "board 5");
    // The leaderboard link only notes its call here, so the hiding comes from the button's own
    // handling and not from a board that opened.
    EXPECT_FALSE(Shown(view, "Panel/Hero"));
    EXPECT_FALSE(Shown(view, "Panel/Floors/CurrLevel/MonsterRes"));
    EXPECT_FALSE(Shown(view, "Panel/Floors/Next1Level/MonsterRes"));
}

TEST_F(DungeonScreensTest, RewardRowsShowTheirStateAndOnlyAReachedOneClaims) {
    // Floor 2 passed, the first floor's reward taken.
    Start(3, 2, 3, {1});
    const auto view = Open<LavaSecretRewardView>();
    ASSERT_TRUE(view);
    const auto rows = Rows(view);
    // One row for each of the five floors, reached or not; the indexing below relies on it.
    ASSERT_EQ(rows.size(), 5u);
    // The material name tells a greyed button from a normal one, which its text and visibility
    // alone would not.
    const auto material = [&](std::size_t row) {
        return Find(*rows[row], "Views/ReceiveBtn")->GetComponent<Vell::Image>()->materialName();
    };
    // The three states of a row. Floor 1 is claimed, so its button is hidden and the null label
    // skips the text and material checks. Floor 2 is passed but unclaimed: red dot and normal
    // material. Floor 3 lies above the highest passed floor 2: no dot and a grey button.
    const struct {
        std::size_t row;
        const char* desc;
        bool received, dot;
        const char* label;
        const char* grey;
        bool urGlow;  // the first item is gold, of UR quality, on rows 1 and 3
    } cases[] = {{0, "通关第1层", true, false, nullptr, nullptr, false},
                 {1, "通关第2层", false, true, "领取", "Default UI Material", false},
                 {2, "通关第3层", false, false, "未达成", "UIGreyMat", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desc);
        const Vell::ViewsHolder& r = *rows[c.row];
        EXPECT_EQ(TextAt(r, "Views/Desc"), c.desc);
        EXPECT_EQ(Shown(r, "Views/AlreadyReceive"), c.received);
        EXPECT_EQ(Shown(r, "Views/ReceiveBtn"), !c.received);
        EXPECT_EQ(Shown(r, "Views/ReceiveBtn/RedDot"), c.dot);
        EXPECT_EQ(Shown(r, "Views/Rewards/Item/Mask"), c.received);
        if (c.label) {
            EXPECT_EQ(TextAt(r, "Views/ReceiveBtn/Text"), c.label);
            EXPECT_EQ(material(c.row), c.grey);
        }
        EXPECT_EQ(Shown(r, "Views/Rewards/Item/UR"), c.urGlow);
    }

    // Neither the unreached nor the claimed row asks the server.
    Click(*rows[2], "Views/ReceiveBtn");
    // This row's button is hidden, so its handler is invoked directly to show that it refuses by
    // itself and does not rely on being invisible.
    rows[0]->root->Find("Views/ReceiveBtn")->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    Frames(5);
    EXPECT_TRUE(sent->empty());
    Click(*rows[1], "Views/ReceiveBtn");
    // The whole list is compared, so exactly one request may have gone out. No wait is needed,
    // since the path is noted during the click.
    EXPECT_EQ(*sent, Strings{kFloorReward});
}

// From the tab bar to a won reward: the lava dungeon as a player reaches it.
TEST_F(DungeonScreensTest, APlayerGoesFromTheTabToTheBattleTheRewardAndTheFund) {
    // Floor 1 is passed and unclaimed, which makes its reward available, and floor 2 is the one to
    // fight.
    Start(3, 1, 2);
    Common::StaticHelper::IsCanPay() = true;
    Common::StaticHelper::IsAuditPassed() = true;
    const auto frame = Open<Common::CommonView>();
    ASSERT_TRUE(frame);
    Click(frame, "CommonButtomView/Dungeon");
    ASSERT_TRUE(Until([] { return IsOpen<DungeonView>(); }));
    Frames(5);
    Click(Top<DungeonView>(), "Root/LavaSecretTitle");
    ASSERT_TRUE(Until([] { return IsOpen<LavaSecretDungeonView>(); }));
    Frames(5);
    // Kept for the whole test: the reward list and the fund open over this view, and later clicks
    // come back to it.
    const auto lava = Top<LavaSecretDungeonView>();
    EXPECT_EQ(TextAt(lava, "Panel/Floors/CurrLevel/Level"), "第2层");

    // The floor reward of floor 1: 500 gold.
    const std::int64_t gold = Count(kGold);
    Click(lava, "Panel/RewardBtn");
    ASSERT_TRUE(Until([] { return IsOpen<LavaSecretRewardView>(); }));
    Frames(5);
    const auto rewards = Top<LavaSecretRewardView>();
    Click(*Rows(rewards)[0], "Views/ReceiveBtn");
    // Waits for the exact sum, so a reward credited twice would not pass as a success.
    ASSERT_TRUE(Until([&] { return Count(kGold) == gold + 500; }));
    // The rows are fetched again, as the claim may have refreshed the list.
    EXPECT_TRUE(Shown(*Rows(rewards)[0], "Views/AlreadyReceive"));
    Click(rewards, "Panel/ConfirmBtn");
    Frames(30);

    // The fund's first node is reached: its free 20 diamonds are claimed.
    const std::int64_t sticks = Count(2);
    Click(lava, "Panel/TokenBtn");
    ASSERT_TRUE(Until([] { return IsOpen<LavaSecretDungeonGrowthFundView>(); }));
    Frames(5);
    const auto fund = Top<LavaSecretDungeonGrowthFundView>();
    // Names the first cell of the first row, which was cloned from a template. The same cell is
    // checked before the claim, clicked and checked after it.
    const std::string node = "Panel/CommonGrowthFundView/List/Content/Row(Clone)/Cell1";
    EXPECT_FALSE(Shown(fund, node + "/Mask"));
    Click(fund, node);
    ASSERT_TRUE(Until([&] { return Count(2) == sticks + 20; }));
    EXPECT_TRUE(Shown(fund, node + "/Received"));
    // The screen and the model must agree: the first node's free reward now reads as state 1.
    EXPECT_EQ(Lava().RewardState(1, 0), 1);
    Click(fund, "BackBtn");
    Frames(30);

    // The battle button prepares, the preparation screen sends the challenge and the battle starts.
    Click(lava, "Panel/ChallengeBtn");
    ASSERT_TRUE(Until([&] { return Has(opened, "ArtifactDungeonChallengePrepareView"); }));
    // Stands in for the preparation screen's button, as that screen is only noted by name here.
    Battle().PreEnterBattle();
    // Both must hold within one wait; the order of the two is not checked here.
    EXPECT_TRUE(Until([&] { return Has(*sent, kChallenge) && Battle().IsRunning(); }));
    EXPECT_TRUE(Answered());
}

// The hub and the lava screen stay open below the list, so the measurement covers their frame
// updates along with the list's.
TEST_F(DungeonScreensTest, IdleFramesWithTheDungeonScreensOpenAllocateNothing) {
    Start(3, 1, 2);
    using Progression::Test::ThreadAllocations;
    ASSERT_TRUE(Open<DungeonView>());
    ASSERT_TRUE(Open<LavaSecretDungeonView>());
    for (const bool fund : {false, true}) {
        SCOPED_TRACE(fund ? "the fund" : "the floor rewards");
        // Both branches are cast to the base view pointer, because the conditional operator needs
        // one common type.
        const std::shared_ptr<Oru::Core::UI::UIView> list =
            fund ? std::shared_ptr<Oru::Core::UI::UIView>(Open<LavaSecretDungeonGrowthFundView>())
                 : std::shared_ptr<Oru::Core::UI::UIView>(Open<LavaSecretRewardView>());
        ASSERT_TRUE(list);
        // Loading and opening effects allocate legitimately, so they get 300 frames to run out
        // before anything is measured.
        Frames(300);
        // A reply arriving during the measurement would allocate and be blamed on the idle frames.
        ASSERT_TRUE(Answered());
        // Counts the steps that allocated, out of 120; a single one is enough to fail.
        EXPECT_EQ(ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";
        // Closes the floor rewards before the second pass, so the fund is measured without them.
        list->Close(true);
        Frames(30);
    }
}

}  // namespace
}  // namespace App::Runtime::Dungeons::Test
