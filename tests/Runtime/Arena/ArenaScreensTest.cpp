#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "App/Runtime/Arena/ArenaBattleSystem.h"
#include "App/Runtime/Arena/ArenaModel.h"
#include "App/Runtime/Arena/ArenaSystem.h"
#include "App/Runtime/Arena/Views/ArenaChallengeViews.h"
#include "App/Runtime/Arena/Views/ArenaRecordViews.h"
#include "App/Runtime/Arena/Views/ArenaView.h"
#include "App/Runtime/Arena/Views/ArenaViewTexts.h"
#include "App/Runtime/BattleModes/ProgressionHooks.h"
#include "App/Runtime/BattleScreens/BattleScreens.h"
#include "App/Runtime/BattleScreens/BattleView.h"
#include "App/Runtime/Common/GameArchitecture.h"
#include "App/Runtime/Common/Views/CommonButtomView.h"
#include "App/Runtime/Dungeons/Views/ArtifactDungeonChallengePrepareView.h"
#include "Oru/App/Api/UserApi.h"
#include "Oru/App/Net/ApiManager.h"
#include "Oru/Core/UI/UIManager.h"
#include "Oru/Core/UI/UIViewRegistry.h"
#include "Oru/Core/Utils/TimeUtil.h"
#include "Vell/Core/Engine.h"
#include "Vell/Core/Log.h"
#include "Vell/Core/Time.h"
#include "Vell/UI/RectTransform.h"
#include "tests/Runtime/Progression/SideScreensFixture.h"
#include "tests/Runtime/Progression/ThreadAllocations.h"
#include "tools/playserver/PlayerStore.h"
#include "tools/playserver/Records.h"

namespace App::Runtime::Arena::Test {
namespace {

using Progression::Test::SideScreensFixture;
using Vell::Lang::DateTime;

TEST(ArenaScreenTexts, ARecordReadsItsTimeByWholeDaysBetweenDates) {
    const DateTime now(2026, 3, 12, 0, 30, 0);
    const std::vector<std::tuple<DateTime, std::string>> cases = {
        {DateTime(2026, 3, 12, 0, 5, 0), "0:5"},
        {DateTime(2026, 3, 12, 9, 5, 0), "9:5"},
        // A minute before midnight is another day, however close.
        {DateTime(2026, 3, 11, 23, 59, 0), "昨天"},
        {DateTime(2026, 3, 10, 0, 0, 0), "前天"},
        {DateTime(2026, 3, 9, 23, 0, 0), "两天前"},
        {DateTime(2025, 12, 1, 8, 0, 0), "两天前"},
    };
    for (const auto& [record, text] : cases)
        EXPECT_EQ(ArenaRecordTimeText(record, now), text) << record.Day();
}

TEST(ArenaScreenTexts, TheCountdownsRunToTheNextSettlementUnpadded) {
    // 2026-03-15 is a Sunday.
    const std::vector<std::tuple<DateTime, std::string, std::string>> cases = {
        {DateTime(2026, 3, 15, 21, 0, 0), "1:0:0", "1:0:0"},
        {DateTime(2026, 3, 15, 23, 0, 0), "23:0:0", "167:0:0"},
        {DateTime(2026, 3, 15, 22, 0, 0), "0:0:0", "0:0:0"},
        {DateTime(2026, 3, 16, 21, 58, 55), "0:1:5", "144:1:5"},
        {DateTime(2026, 3, 14, 22, 0, 1), "23:59:59", "23:59:59"},
    };
    for (const auto& [now, day, week] : cases) {
        EXPECT_EQ(ArenaDayCountdownText(now), day) << now.Day() << " " << now.Hour();
        EXPECT_EQ(ArenaWeekCountdownText(now), week) << now.Day() << " " << now.Hour();
    }
}

TEST(ArenaScreenTexts, ThePointsChangeShowsItsSignOnceInFullWidthParentheses) {
    const std::vector<std::tuple<std::int32_t, std::string>> cases = {
        {12, "积分：1012（+12）"}, {-12, "积分：1012（-12）"}, {0, "积分：1012（0）"}};
    for (const auto& [offset, text] : cases) EXPECT_EQ(ArenaRankChangeText("1012", offset), text);
}

TEST(ArenaScreenTexts, ARankRangeReadsAsOneRankABoundedSpanOrAnOpenEnd) {
    const std::vector<std::tuple<std::int32_t, std::optional<std::int32_t>, std::string>> cases = {
        {1, 1, "1"}, {4, 10, "4~10"}, {51, std::nullopt, "51+"}};
    for (const auto& [min, max, text] : cases) {
        cfg::RangeValue range;
        range.Min = min;
        range.Max = max;
        EXPECT_EQ(ArenaRankRangeText(range), text);
    }
}

TEST(ArenaScreenTexts, AnOwnRankShowsOnlyInsideTheRangesBeforeTheLast) {
    const std::vector<std::tuple<std::int32_t, std::string>> cases = {
        {0, "未上榜"}, {-3, "未上榜"}, {1, "1"}, {10, "10"}, {11, "未上榜"}, {40, "未上榜"}};
    for (const auto& [rank, text] : cases) EXPECT_EQ(ArenaSelfRankText(rank, 11), text) << rank;
}

::App::LeaderboardRankItem Entry(std::int64_t id, std::int32_t rank, std::int64_t value) {
    ::App::LeaderboardRankItem e;
    e.set_id(id);
    e.set_rank(rank);
    e.set_rankvalue(value);
    e.set_name("P" + std::to_string(id));
    return e;
}

TEST(ArenaScreenParts, ThePodiumTakesRanksOneToThreeInRankOrder) {
    const auto rows = ArenaExcellentRows(
        {Entry(1, 3, 900), Entry(2, 0, 5000), Entry(3, 1, 1200), Entry(4, 4, 800), Entry(5, 2, 1000)});
    std::vector<std::string> got;
    for (const auto& r : rows) got.push_back(std::to_string(r.Data.rank()) + ":" + r.ShowValue);
    EXPECT_EQ(got, (std::vector<std::string>{"1:1200", "2:1000", "3:900"}));
}

// The shipped screens over the play server, from the arena's unlock to a duel and a rank reward.
class ArenaScreensTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        fakeModes = false;
        // Past the arena's unlock, no challenge token yet, gems for one.
        prepare = [](PlayServer::PlayerStore& store, std::int64_t userId) {
            ::Server::ChapterDataResponse chapters;
            chapters.set_passhighestchapter(3);
            store.Save(userId, PlayServer::Records::kChapters, chapters);
            store.Grant(userId, {{2, 100}});
        };
        Login();
        BattleScreens::InstallBattleScreens();
        // A duel takes the screens and gives them back; the tab bar, whose dungeon page this
        // build lacks, stands in with the change's callback.
        BattleModes::Hooks().closeAllViews = [](bool) {
            Oru::Core::UI::UIManager::Instance()->CloseAllView(nullptr, true);
        };
        BattleModes::Hooks().openCommonView = []() -> Vell::Task<void> { co_return; };
        BattleModes::Hooks().openMainView = [] {};
        tabs = GameArchitecture::Interface().RegisterEvent<Common::CommonButtonViewChangeEvent>(
            [this](const Common::CommonButtonViewChangeEvent& e) {
                tabChanges.push_back(e.ViewType);
                if (e.CallBack) e.CallBack();
            });
        // Battle frames pass engine time far faster than replies come: no request may time out meanwhile.
        Oru::App::ApiManager::Settings().timeoutSeconds = 1e6;
        Oru::App::ApiManager::Settings().connectTimeoutSeconds = 1e6;
        arena = GameArchitecture::Interface().GetSystem<ArenaSystem>();
        model = GameArchitecture::Interface().GetModel<ArenaModel>();
    }
    // The battle's own progress lines are logged at error level: they are no screen's fault.
    void TearDown() override {
        std::vector<std::string> faults;
        for (const Vell::LogEntry& e : Vell::Log::Entries()) {
            const bool battleLine = e.text.rfind("cs ", 0) == 0 || e.text.rfind("Round Ended", 0) == 0 ||
                                    e.text.rfind("UPDATA Round", 0) == 0 ||
                                    e.text.rfind("Logic Finish Battle", 0) == 0 ||
                                    e.text.find("Clearn Up All Memory") != std::string::npos ||
                                    e.text.find("has no skill") != std::string::npos;
            if (!battleLine &&
                (e.level >= Vell::LogLevel::Error || e.text.find("not found") != std::string::npos))
                faults.push_back(e.text);
        }
        for (const std::string& f : faults) ADD_FAILURE() << f;
        Vell::Log::ClearEntries();
        SideScreensFixture::TearDown();
    }
    template <class T>
    std::shared_ptr<T> OnScreen() {
        if (!IsOpen<T>()) return nullptr;
        return std::dynamic_pointer_cast<T>(
            Oru::Core::UI::UIManager::Instance()->GetSingletonView(typeid(T)));
    }
    template <class T>
    std::shared_ptr<T> WaitFor(int frames = 600) {
        // The server's clock follows the frames, a second per 30 of them, and what was sent in a
        // second is answered before the next: on a loaded machine the frames would otherwise outrun
        // a reply's engine-clock wait (the duel's result) and show the screen without it.
        for (int i = 0; i < frames && !OnScreen<T>(); ++i) {
            Vell::Engine::Step(0.034f);
            if (++frame_ % 30 == 0) {
                ++now;
                if (!Answered()) return nullptr;
            }
        }
        // What is left waits for a reply, on the wall clock's guard.
        Until([this] { return OnScreen<T>() != nullptr; });
        // Its show has run.
        Frames(2);
        return OnScreen<T>();
    }
    static Vell::Ref<Vell::Transform> Row(const std::shared_ptr<ArenaView>& v, int i) {
        const auto root = Find(v, "Frame/BattlePlayersRoot");
        return root.IsAlive() && i < root->transform()->childCount() ? root->transform()->GetChild(i)
                                                                     : Vell::Ref<Vell::Transform>();
    }
    static int ShownRows(const std::shared_ptr<ArenaView>& v) {
        const auto root = Find(v, "Frame/BattlePlayersRoot");
        int n = 0;
        for (int i = 0; root.IsAlive() && i < root->transform()->childCount(); ++i)
            n += root->transform()->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    static void ChallengeRow(const std::shared_ptr<ArenaView>& v, int i) {
        const auto row = Row(v, i);
        ASSERT_TRUE(row.IsAlive());
        row->Find("ChallengeBtn")->gameObject()->GetComponent<Vell::Button>()->onClick.Invoke();
    }

    ArenaSystem* arena = nullptr;
    ArenaModel* model = nullptr;
    int frame_ = 0;
    Oru::Core::EventSystems::UnregisterHandle tabs;
    std::vector<Common::ViewType> tabChanges;
};

TEST_F(ArenaScreensTest, FromTheArenaADuelIsFoughtItsRankChangeShownAndARankRewardClaimed) {
    ASSERT_TRUE(arena && model);
    ASSERT_TRUE(arena->OpenArenaView());
    auto view = WaitFor<ArenaView>();
    ASSERT_TRUE(view);
    // Three robots to challenge, the week's buff, the own row unranked.
    EXPECT_EQ(ShownRows(view), 3);
    EXPECT_EQ(TextAt(view, "Frame/TipGme/TipTxt"), ArenaWeeklyBuffText(model->WeeklyBuffId));
    EXPECT_TRUE(Shown(view, "Frame/TipGme"));
    EXPECT_EQ(TextAt(view, "Frame/SelfContentItem/Name"), model->SelfRankItem.name());
    // The own row's button prepares the arena's loadout and opens the summary over the arena.
    // Wait for it: a summary opening late would land over the duel.
    Click(view, "Frame/SelfContentItem/ChallengeBtn");
    auto loadout = WaitFor<Dungeons::ArtifactDungeonChallengePrepareView>();
    ASSERT_TRUE(loadout);
    EXPECT_FALSE(Shown(loadout, "Panel/ChallengeBtn"));
    loadout->Close();
    Frames(2);
    ASSERT_FALSE(OnScreen<Dungeons::ArtifactDungeonChallengePrepareView>());

    // No token: the challenge offers one for gems, and the purchase closes the offer.
    ASSERT_EQ(Count(8), 0);
    ChallengeRow(view, 0);
    auto tip = WaitFor<ArenaCostTipView>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(TextAt(tip, "Panel/CostTxt"), "是否花费<color=#5ADA2A>20钻石</color>购买1个挑战令");
    Click(tip, "Panel/CertainBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_EQ(Count(8), 1);
    EXPECT_EQ(Count(2), 80);
    EXPECT_FALSE(OnScreen<ArenaCostTipView>());

    // The challenge: the splash shows both sides, then the duel's screen its arena bar.
    const std::string opponent =
        TextAt(view, "Frame/BattlePlayersRoot/" + Row(view, 0)->gameObject()->name() + "/Name");
    ChallengeRow(view, 0);
    auto splash = WaitFor<ArenaMatchView>(5);
    ASSERT_TRUE(splash);
    EXPECT_EQ(TextAt(splash, "Player2/Name"), opponent);
    auto* duel = GameArchitecture::Interface().GetSystem<ArenaBattleSystem>();
    ASSERT_TRUE(duel);
    auto battle = WaitFor<BattleScreens::BattleView>();
    ASSERT_TRUE(battle);
    EXPECT_FALSE(OnScreen<ArenaMatchView>());
    EXPECT_TRUE(Shown(battle, "Top/ArenaProgressArea"));
    EXPECT_FALSE(Shown(battle, "Top/BattleProgressArea"));
    EXPECT_EQ(TextAt(battle, "Top/ArenaProgressArea/Player2/Name"), opponent);
    EXPECT_EQ(Count(8), 0);

    // The duel runs to its end, the result shows the points and their change.
    Vell::Time::fixedDeltaTime = 0.034f;
    auto result = WaitFor<ArenaBattleResultView>(2000);
    ASSERT_TRUE(result);
    const auto p = std::dynamic_pointer_cast<const ArenaBattleResultViewParams>(result->Param);
    ASSERT_TRUE(p);
    EXPECT_NE(p->RankValueOffset1, 0);
    EXPECT_EQ(TextAt(result, "Player1/Rank"), ArenaRankChangeText(p->RankValue1, p->RankValueOffset1));
    EXPECT_EQ(TextAt(result, "Player1/Rank").rfind("积分：", 0), 0u);
    EXPECT_EQ(TextAt(result, "Player2/Name"), opponent);

    // Closing it leaves the duel, once, back to the arena.
    result->Close();
    result->Close();
    Frames(3);
    view = WaitFor<ArenaView>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(duel->IsRunning());
    EXPECT_FALSE(OnScreen<BattleScreens::BattleView>());
    EXPECT_EQ(tabChanges, std::vector<Common::ViewType>{Common::ViewType::Dungeon});
    // Warm, the arena's idle frames allocate nothing.
    // Reopening the arena asks for the board and then its players' rows: wait for the chain.
    Frames(300);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(Progression::Test::ThreadAllocations::AllocatingSteps(120), 0) << "idle frames that allocated";

    // The records: nobody has attacked the player.
    Click(view, "NotificationBtn");
    ASSERT_TRUE(Answered());
    auto records = WaitFor<ArenaNotifactionView>();
    ASSERT_TRUE(records);
    EXPECT_TRUE(Shown(records, "Panel/NotNotifaction"));
    EXPECT_EQ(TextAt(records, "Panel/ChallengeToken/ChallengeTokenCount"), "0/10");
    records->Close();
    Frames(2);

    // The day is settled by the rank held then; the reward is claimed and applied.
    const auto login =
        Oru::App::Api::UserApi::Instance().GetFromLoginData<::Server::GetPlayerArenaInfoDataResponse>();
    ASSERT_TRUE(login);
    now = login->dayrewardrecordtime() + 1;
    arena->UpdateDayReward();
    ASSERT_TRUE(Answered());
    ASSERT_FALSE(model->DayRewards.empty());
    Click(view, "RewardBtn");
    auto rewards = WaitFor<ArenaRewardView>();
    ASSERT_TRUE(rewards);
    EXPECT_EQ(TextAt(rewards, "Panel/Title"), "每日奖励预览");
    EXPECT_EQ(TextAt(rewards, "Panel/SelfItem/SelfRank"), ArenaSelfRankText(model->LastDayRank, 11));
    EXPECT_TRUE(Shown(rewards, "Panel/SelfItem/ReceivedBtn"));
    const std::int64_t before = Count(model->DayRewards.front().Id);
    const std::int64_t paid = model->DayRewards.front().Num;
    Click(rewards, "Panel/SelfItem/ReceivedBtn");
    ASSERT_TRUE(Answered());
    Frames(2);
    EXPECT_TRUE(model->IsReceivedDailyReward);
    EXPECT_EQ(Count(model->DayRewards.front().Id), before + paid);
    EXPECT_FALSE(Shown(rewards, "Panel/SelfItem"));
    const auto list = Find(rewards, "Panel/List")->GetComponent<Vell::RectTransform>();
    EXPECT_EQ(list->sizeDelta().y, ArenaRewardView::kListHeightClaimed);
    // The weekly tab: the rank ranges as the design data gives them.
    Click(rewards, "Panel/WeekRewardBtn");
    EXPECT_EQ(TextAt(rewards, "Panel/Title"), "每周奖励预览");
    EXPECT_TRUE(Shown(rewards, "Panel/WeekRewardBtn/WeekSelect"));
    EXPECT_FALSE(Shown(rewards, "Panel/DayRewardBtn/DaySelect"));
}

// The splash alone over the shipped screens, its reply in the test's hand.
class ArenaSplashTest : public SideScreensFixture {
protected:
    void SetUp() override {
        SideScreensFixture::SetUp();
        Login();
    }
};

// The callback decides whether the reply admitted a duel; the splash only runs
// it once both have come, the reply however late.
TEST_F(ArenaSplashTest, TheCallbackRunsOnlyOnceBothTheAnimationAndTheReplyHaveCome) {
    struct Case {
        const char* name;
        bool replyFirst;
        int waitFrames;
    };
    for (const Case& c : {Case{"reply first", true, 0}, Case{"animation first", false, 0},
                          Case{"a reply 40 s late", false, 1200}}) {
        SCOPED_TRACE(c.name);
        auto state = std::make_shared<std::pair<bool, int>>(false, 0);
        auto p = std::make_shared<ArenaMatchViewParams>();
        p->Name1 = "我";
        p->Name2 = "木人";
        p->WaitAct = [state] { return state->first; };
        p->Callback = [state] { ++state->second; };
        auto splash = Open<ArenaMatchView>(p);
        ASSERT_TRUE(splash);
        EXPECT_EQ(TextAt(splash, "Player2/Name"), "木人");
        if (c.replyFirst) state->first = true;
        // Most of the animation's 1.2 s: nothing starts, whichever came first.
        Frames(30, 0.03f);
        EXPECT_EQ(state->second, 0);
        Frames(30, 0.03f);
        EXPECT_EQ(state->second, c.replyFirst ? 1 : 0);
        // The login's own requests are answered first, so that only the splash waits.
        if (c.waitFrames > 0) {
            ASSERT_TRUE(Answered());
        }
        Frames(c.waitFrames, 1.0f / 30);
        EXPECT_EQ(state->second, c.replyFirst ? 1 : 0);
        EXPECT_EQ(IsOpen<ArenaMatchView>(), !c.replyFirst);
        state->first = true;
        Frames(3);
        EXPECT_EQ(state->second, 1);
        EXPECT_FALSE(IsOpen<ArenaMatchView>());
    }
}

class ArenaViewTest : public ArenaSplashTest {
protected:
    static void TapHead(const std::shared_ptr<ArenaView>& v, int row) {
        const auto root = Find(v, "Frame/BattlePlayersRoot");
        ASSERT_TRUE(root.IsAlive() && row < root->transform()->childCount());
        root->transform()
            ->GetChild(row)
            ->Find("HeadBtn")
            ->gameObject()
            ->GetComponent<Vell::Button>()
            ->onClick.Invoke();
    }
    static bool CardOpen() {
        const auto* entry = Oru::Core::UI::UIViewRegistry::FindByName("IndividuationView");
        return entry && Oru::Core::UI::UIManager::Instance()->GetSingletonView(entry->type);
    }
};

TEST_F(ArenaViewTest, ARobotsHeadOpensNoCardAndAWeekWithoutABuffShowsNoTip) {
    auto* model = GameArchitecture::Interface().GetModel<ArenaModel>();
    ASSERT_TRUE(model);
    model->WeeklyBuffId = 0;
    model->SetChallengePlayerRankItems(
        std::vector<::App::LeaderboardRankItem>{Entry(501, 4, 900), Entry(502, 5, 800)});
    // Both loadouts kept, so no request is needed for either card.
    for (const bool robot : {true, false}) {
        ::App::ArenaPlayerBattleInfoData d;
        d.set_id(robot ? 501 : 502);
        d.set_isrobot(robot);
        d.set_userid(robot ? 0 : 77);
        d.set_name(robot ? "木人" : "剑客");
        ASSERT_TRUE(model->UpdateChallengePlayerBattleData(d));
    }
    auto view = Open<ArenaView>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(Shown(view, "Frame/TipGme"));
    TapHead(view, 0);
    Frames(3);
    EXPECT_FALSE(CardOpen());
    TapHead(view, 1);
    Until([] { return CardOpen(); });
    EXPECT_TRUE(CardOpen());
}

TEST_F(ArenaViewTest, TheRankRewardsReopenOnTheDailyTabWithItsOwnCountdown) {
    using Oru::Core::Utils::TimeUtil;
    auto rewards = Open<ArenaRewardView>();
    ASSERT_TRUE(rewards);
    Click(rewards, "Panel/WeekRewardBtn");
    Frames(1);
    ASSERT_EQ(TextAt(rewards, "Panel/Title"), "每周奖励预览");
    ASSERT_NE(TextAt(rewards, "Panel/TimeTxt"), ArenaDayCountdownText(TimeUtil::LocalNow()));
    // Asked for again while open (a second tap, a jump): shown anew within a second of the weekly text.
    const std::string before = ArenaDayCountdownText(TimeUtil::LocalNow());
    rewards = Open<ArenaRewardView>();
    ASSERT_TRUE(rewards);
    const std::string after = ArenaDayCountdownText(TimeUtil::LocalNow());
    EXPECT_EQ(TextAt(rewards, "Panel/Title"), "每日奖励预览");
    const std::string shown = TextAt(rewards, "Panel/TimeTxt");
    EXPECT_TRUE(shown == before || shown == after) << shown << " is not " << before;
}

}  // namespace
}  // namespace App::Runtime::Arena::Test
